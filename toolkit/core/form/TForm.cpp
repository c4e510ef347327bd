/*
 * Runs a live form: opens its window, turns the window's events into calls on scroll bars and
 * controls, and marks what must be redrawn. Events enter through handleEvent, which may drop or
 * hold input before dispatching it. A pointer event is offered to the scroll bars first, then to
 * the control hit or captured; a key goes to the focused control before the form acts on Tab,
 * Enter or Escape. Positions pass from client to content (client plus scroll offset) to control
 * coordinates. Changes only mark the surface dirty, and paintPending draws them once createWindow
 * has run.
 */
#include "toolkit/core/form/TForm.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TButton.h"
#include "toolkit/core/controls/TMemo.h"
#include "toolkit/unicode/Win1252.h"

namespace tk {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
    SetVisible(false);
    // The lookup follows the owner chain, so a form whose owners do not lead to an application
    // throws out of its constructor.
    Application().registerForm(*this);
}

TForm::~TForm() {
    Application().unregisterForm(*this);
    // The window goes while the form's other members still exist; left to member order, the
    // surface and the accessibility, declared after it, would be destroyed first.
    window_.reset();
}

TApplication& TForm::Application() const {
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* app = dynamic_cast<TApplication*>(c)) return *app;
    throw std::logic_error("form '" + Name() + "' is not owned by the application");
}

// --- focus -------------------------------------------------------------------------

void TForm::SetActiveControl(TWinControl* control) {
    if (control == activeControl_) return;
    // A control that cannot take the focus leaves the present one in place, while null passes and
    // clears it.
    if (control && !control->CanFocus()) return;
    TWinControl* previous = activeControl_;
    // Switched before either control is told, so that both see the new ActiveControl() from within
    // focusChanged().
    activeControl_ = control;
    if (previous) previous->focusChanged();
    if (control) control->focusChanged();
}

void TForm::selectNext(bool forward) {
    std::vector<TWinControl*> cycle;
    for (TControl* c : Controls())
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->TabStop() && w->CanFocus()) cycle.push_back(w);
    if (cycle.empty()) return;
    // Stable, so controls with equal tab orders keep their order in Controls().
    std::stable_sort(cycle.begin(), cycle.end(), [](const TWinControl* a, const TWinControl* b) {
        return a->TabOrder() < b->TabOrder();
    });
    const auto at = std::find(cycle.begin(), cycle.end(), activeControl_);
    const auto n = static_cast<std::ptrdiff_t>(cycle.size());
    // A focused control outside the cycle, such as one without a tab stop, counts as no focus.
    // Stepping back adds n - 1 instead of subtracting 1, which keeps the remainder from going
    // negative: with three controls, back from index 0 is (0 + 2) % 3 = 2, the last.
    std::ptrdiff_t next;
    if (at == cycle.end())
        next = forward ? 0 : n - 1;
    else
        next = ((at - cycle.begin()) + (forward ? 1 : n - 1)) % n;
    SetActiveControl(cycle[static_cast<std::size_t>(next)]);
}

void TForm::focusFirstIfNone() {
    if (!activeControl_) selectNext(true);
}

void TForm::childVisibilityChanged(TControl& child) {
    if (!child.Visible() || !child.Enabled()) {
        // The window itself keeps the focus until a click or Tab gives it to a control.
        if (&child == activeControl_) SetActiveControl(nullptr);
        // Without this, a control hidden or disabled during a drag would still get the moves and
        // the release.
        if (&child == captured_) captured_ = nullptr;
    }
    updateScrollRange();
}

// --- showing and closing -----------------------------------------------------------

void TForm::createWindow() {
    if (window_) return;
    TApplication& app = Application();
    platform::WindowOptions options;
    options.caption = unicode::win1252ToUtf8(Caption());
    options.applicationTitle = unicode::win1252ToUtf8(app.Title());
    options.executableName = app.ExecutableName();
    options.applicationId = app.applicationId();
    options.outerBounds = BoundsRect();
    options.dialog = isDialog_;
    options.dialogClientSize = dialogClientSize_;
    options.icon = app.Icon();
    if (isDialog_ && app.MainForm() && app.MainForm() != this)
        options.transientFor = app.MainForm()->window();
    // The id is stored before the window is created, so an event queued during creation can
    // already be matched to this form.
    options.id = windowId_ = app.newWindowId();
    window_ = app.platform().createWindow(options, app.eventQueue());
    // A system with a density per monitor may open the window at another than the platform's.
    if (designed_ && windowPixelsPerInch() != pixelsPerInch_) scaleToDensity(windowPixelsPerInch());
    // With the frame never told, a dialog's outer box is its client and a window's as designed.
    takeBoundsFromWindow(isDialog_ ? gfx::Size{Width(), Height()} : window_->clientSize());
    surface_.setClientSize(window_->clientSize());
    // Needs the client size set just above: the bars are updated from it and the canvas is then
    // fitted to the bars.
    updateScrollRange();
    surface_.invalidateAll();
}

// Only notes the wish; createWindow reads both values, so this has to come before the first Show.
void TForm::makeDialog(gfx::Size clientSize) {
    isDialog_ = true;
    dialogClientSize_ = clientSize;
}

void TForm::Show() {
    createWindow();
    // Placed on the first showing only; a form hidden and shown again keeps its position.
    if (!shownOnce_) {
        place();
        shownOnce_ = true;
    }
    SetVisible(true);
    window_->show();
    focusFirstIfNone();
}

void TForm::Hide() {
    SetVisible(false);
    if (window_) window_->hide();
}

void TForm::Close() {
    TApplication& app = Application();
    // Tested first, so that a main form shown modally is cancelled and does not end the program.
    // Only the result is set here; this branch does not hide the form.
    if (app.modalForm() == this)
        modalResult_ = mrCancel;
    else if (app.MainForm() == this)
        app.Terminate();
    else
        Hide();
}

int TForm::ShowModal() {
    // Empty means still open, which keeps that state apart from every result number, mrNone
    // included.
    std::optional<int> result;
    ShowModal([&result](int r) { result = r; });
    Application().runUntil([&result] { return result.has_value(); });
    // A quit request taken meanwhile closed the box as cancelled.
    return result.value_or(mrCancel);
}

void TForm::ShowModal(std::function<void(int)> closed) {
    // Clears the result of an earlier showing, or a reopened form would start out with its old
    // answer.
    modalResult_ = mrNone;
    Application().beginModal(*this, std::move(closed));
    Show();
}

void TForm::setInputEnabled(bool on) {
    inputEnabled_ = on;
    // handleEvent drops input from now on, so the release that would end this capture would not
    // get through.
    if (!on) captured_ = nullptr;
    if (window_) window_->setInputEnabled(on);
}

void TForm::captionChanged() {
    if (window_) window_->setCaption(unicode::win1252ToUtf8(Caption()));
}

// --- input -------------------------------------------------------------------------

void TForm::requestClipboardText(std::function<void(const std::optional<std::string>&)> answer) {
    // One request at a time: a second one made before the answer arrives is ignored and its
    // callback is not called.
    if (!window_ || pasteAnswer_) return;
    pasteAnswer_ = std::move(answer);
    window_->requestClipboardText();
}

void TForm::clipboardAnswered(const std::optional<std::string>& utf8) {
    // Emptied before the call, so that the answer may itself ask for the clipboard again.
    auto answer = std::exchange(pasteAnswer_, {});
    if (!answer) return;
    answer(utf8);
    // A paste among the input that waited waits for its own answer with the rest behind it.
    while (!pasteAnswer_ && !inputAfterPaste_.empty()) {
        // Taken off the queue before it is handled, as handling it may start another paste. If
        // "a", a paste key and "b" waited, the loop replays "a" and the paste, then stops with "b"
        // queued for the second answer.
        const platform::EventData next = std::move(inputAfterPaste_.front());
        inputAfterPaste_.pop_front();
        handleEvent(next);
    }
}

namespace {

// Resizing, activation, closing and the clipboard's answer are not input: they must get through
// while the form is disabled or waiting, and holding back the answer would make the wait endless.
bool isInput(const platform::EventData& event) {
    return std::holds_alternative<platform::MousePressed>(event) ||
           std::holds_alternative<platform::MouseReleased>(event) ||
           std::holds_alternative<platform::MouseMoved>(event) ||
           std::holds_alternative<platform::KeyPressed>(event) ||
           std::holds_alternative<platform::KeyReleased>(event) ||
           std::holds_alternative<platform::AccessibleAction>(event);
}

}  // namespace

void TForm::handleEvent(const platform::EventData& event) {
    if (isInput(event)) {
        // Input the window system queued before a modal box disabled the window is dropped
        // here, whatever the backend did with it.
        if (!inputEnabled_) return;
        if (pasteAnswer_) {
            inputAfterPaste_.push_back(event);
            return;
        }
    }
    // The branch is chosen at compile time for each event type, since each handler takes its own;
    // a type without a branch is silently ignored.
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, platform::MousePressed>)
                mouseDown(e);
            else if constexpr (std::is_same_v<E, platform::MouseReleased>)
                mouseUp(e);
            else if constexpr (std::is_same_v<E, platform::MouseMoved>)
                mouseMove(e);
            else if constexpr (std::is_same_v<E, platform::KeyPressed>)
                keyDown(e);
            else if constexpr (std::is_same_v<E, platform::KeyReleased>)
                keyUp(e);
            else if constexpr (std::is_same_v<E, platform::ClientResized>)
                clientResized(e.size);
            else if constexpr (std::is_same_v<E, platform::Activated>)
                activated();
            else if constexpr (std::is_same_v<E, platform::Deactivated>)
                deactivated();
            else if constexpr (std::is_same_v<E, platform::CloseRequested>)
                Close();
            else if constexpr (std::is_same_v<E, platform::FrameChanged>)
                frameChanged();
            else if constexpr (std::is_same_v<E, platform::ClipboardTextArrived>)
                clipboardAnswered(e.utf8);
            else if constexpr (std::is_same_v<E, platform::AppearanceChanged>)
                surface_.invalidateAll();
            else if constexpr (std::is_same_v<E, platform::DensityChanged>)
                densityChanged(e);
            else if constexpr (std::is_same_v<E, platform::AccessibleAction>)
                accessibleAction(e);
        },
        event);
}

gfx::Point TForm::toContent(gfx::Point client) const {
    const gfx::Point offset = scrollBars_.offset();
    return {client.x + offset.x, client.y + offset.y};
}

// With the content scrolled down by 40, a click at client y 10 is content y 50, and y 20 in a
// control whose Top is 30. For a captured control the result may lie outside its bounds.
MouseEvent TForm::toControl(const MouseEvent& e, const TControl& c) const {
    MouseEvent local = e;
    const gfx::Point p = toContent(e.position);
    local.position = {p.x - c.Left(), p.y - c.Top()};
    return local;
}

TControl* TForm::controlAt(gfx::Point contentPoint) const {
    // Windowed controls lie above the graphic ones; later siblings above earlier ones.
    for (bool windowed : {true, false}) {
        const auto& controls = Controls();
        // Walks backwards, the reverse of paint's order, so the control drawn last is hit first. A
        // disabled control is returned too and so shields those beneath it.
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if ((*it)->isWindowed() == windowed && (*it)->Visible() &&
                (*it)->BoundsRect().contains(contentPoint))
                return *it;
    }
    return nullptr;
}

bool TForm::barsTook(BarInput input) {
    if (input == BarInput::Scrolled) surface_.invalidateAll();
    return input != BarInput::NotTheirs;
}

void TForm::accessibleAction(const platform::AccessibleAction& action) {
    TControl* target = FormAccessibility::control(*this, action.node);
    if (!target || !target->Visible() || !target->Enabled()) return;
    auto* windowed = dynamic_cast<TWinControl*>(target);
    switch (action.kind) {
        case platform::AccessibleActionKind::Focus:
            // Graphic controls are passed over; SetActiveControl checks CanFocus() itself.
            if (windowed) SetActiveControl(windowed);
            break;
        case platform::AccessibleActionKind::ReplaceText:
            // As typed over a selection of those characters: a read-only box stays as it is.
            if (auto* memo = dynamic_cast<TMemo*>(target))
                memo->replaceForReader(action.start, action.end, action.text);
            break;
        case platform::AccessibleActionKind::Press:
            // As a click: only buttons press, and the press takes the focus first.
            if (!dynamic_cast<TButton*>(target)) return;
            // Relies on TButton being a TWinControl, so that the cast above gave a pointer.
            if (windowed->CanFocus()) SetActiveControl(windowed);
            target->Click();
            break;
    }
}

void TForm::mouseDown(const MouseEvent& e) {
    if (barsTook(scrollBars_.mouseDown(e))) return;
    // A control scrolled partly out of view still has bounds beyond the viewport; this keeps a
    // press there from reaching it.
    if (!scrollBars_.viewport().contains(e.position)) return;
    TControl* target = controlAt(toContent(e.position));
    if (!target || !target->Enabled()) return;
    if (auto* w = dynamic_cast<TWinControl*>(target); w && w->CanFocus()) SetActiveControl(w);
    // Captured before the call, so that a control hidden by its own handler is released again by
    // childVisibilityChanged.
    captured_ = target;
    target->mouseDown(toControl(e, *target));
}

void TForm::mouseMove(const MouseEvent& e) {
    if (barsTook(scrollBars_.mouseMove(e))) return;
    // Moves reach a control only between its press and release; there is no hovering.
    if (captured_) captured_->mouseMove(toControl(e, *captured_));
}

void TForm::mouseUp(const MouseEvent& e) {
    if (barsTook(scrollBars_.mouseUp())) return;
    if (TControl* target = captured_) {
        // Cleared first, because the click may hide the control or open a modal form.
        captured_ = nullptr;
        target->mouseUp(toControl(e, *target));
    }
}

void TForm::keyDown(const KeyEvent& e) {
    // The focused control has first claim, so it can keep Tab, Enter or Escape for itself.
    if (activeControl_ && activeControl_->wantsKey(e)) {
        activeControl_->keyDown(e);
        return;
    }
    // Shift is left out of the test because it chooses the direction.
    const bool plain = (e.modifiers & (platform::Ctrl | platform::Alt)) == 0;
    if (e.key == platform::Key::Tab && plain) {
        selectNext((e.modifiers & platform::Shift) == 0);
    } else if (e.key == platform::Key::Enter && e.modifiers == platform::NoModifier) {
        if (defaultButton && defaultButton->Visible() && defaultButton->Enabled()) defaultButton->Click();
    } else if (e.key == platform::Key::Escape && e.modifiers == platform::NoModifier) {
        if (cancelButton && cancelButton->Visible() && cancelButton->Enabled()) cancelButton->Click();
    }
}

void TForm::keyUp(const KeyEvent& e) {
    // Goes to whichever control is focused now: after Tab, the release reaches the newly focused
    // control, not the one that saw the press.
    if (activeControl_) activeControl_->keyUp(e);
}

void TForm::clientResized(gfx::Size size) {
    // Read before it is overwritten, as takeBoundsFromWindow needs the old size.
    const gfx::Size before = surface_.clientSize();
    if (size == before) return;
    surface_.setClientSize(size);
    if (window_) takeBoundsFromWindow(before);
    updateScrollRange();
    surface_.invalidateAll();
}

void TForm::activated() {
    // Set before the control is told, so that it finds WindowActive() already true.
    windowActive_ = true;
    if (activeControl_) activeControl_->focusChanged();
    if (inputEnabled_) focusFirstIfNone();
}

void TForm::deactivated() {
    windowActive_ = false;
    if (activeControl_) activeControl_->focusChanged();
}

// --- scrolling and painting --------------------------------------------------------

void TForm::updateScrollRange() {
    // Grows to the furthest right and bottom edges among visible controls: one ending at 300
    // across and another at 220 down give 300 by 220.
    gfx::Size range;
    for (const TControl* c : Controls()) {
        if (!c->Visible()) continue;
        range.width = std::max(range.width, c->BoundsRect().right());
        range.height = std::max(range.height, c->BoundsRect().bottom());
    }
    if (scrollBars_.update(surface_.clientSize(), range)) surface_.invalidateAll();
    // Comes after the bars' update, because the canvas is sized from the bars as they now stand.
    surface_.fit(scrollBars_);
}

void TForm::invalidateArea(gfx::Rect area) {
    // The reverse of toContent: with a scroll of 40, an area at content y 100 is dirty at client y
    // 60.
    const gfx::Point offset = scrollBars_.offset();
    surface_.invalidate(area.translated(-offset.x, -offset.y));
}

void TForm::paintPending() {
    // What is dirty stays marked until there is a window to show it.
    if (!window_) return;
    surface_.paintPending(*window_, *this);
    accessibility_.publish(*this, *window_);
}

void TForm::paint(gfx::Canvas& canvas) const {
    const gfx::Rect view = surface_.contentArea(scrollBars_);
    {
        // Ends with the inner block, so that the scroll bars below are not clipped to the
        // content's view.
        gfx::ClipScope viewScope(canvas, {0, 0}, view);
        canvas.fillRect(view, colorToRgb(Color()));
        const gfx::Point offset = scrollBars_.offset();
        // Labels and images first, in creation order; buttons and text boxes above them.
        for (bool windowed : {false, true}) {
            for (const TControl* c : Controls()) {
                if (c->isWindowed() != windowed || !c->Visible()) continue;
                // Moves the origin to the control's scrolled corner and clips to its size, so each
                // control paints from (0, 0) and cannot draw over its neighbours.
                gfx::ClipScope controlScope(canvas, {c->Left() - offset.x, c->Top() - offset.y},
                                            {0, 0, c->Width(), c->Height()});
                c->paint(canvas);
            }
        }
    }
    scrollBars_.paint(canvas, surface_.farOrigin());
}

}  // namespace tk
