/*
 * Simulates a window system in memory, with windows that keep their own pixels and a platform that
 * holds the queue, the clock and the clipboard. Input is queued as closures that choose and check
 * their target only when taken, so a window may close or lose its turn between queuing and
 * delivery. Waiting takes items from that queue, or moves simulated time on when it is empty. The
 * platform lists windows by bare pointer and each window removes itself on destruction, so the
 * platform must outlive its windows.
 */
#include "toolkit/platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <variant>

#include "toolkit/unicode/Utf8.h"

namespace tk::platform::headless {

namespace {

constexpr gfx::Rgb kNeverPresented = 0xFF00FF;

// `rect` of `from` onto `to`, its top-left corner at `at`.
void copyPixels(const gfx::Canvas& from, gfx::Rect rect, gfx::Canvas& to, gfx::Point at) {
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            to.setPixel({at.x + x, at.y + y}, from.pixel(rect.left + x, rect.top + y));
}

}  // namespace

// --- windows ---------------------------------------------------------------------------

HeadlessWindow::HeadlessWindow(HeadlessPlatform& platform, const WindowOptions& options, EventSink& events)
    : platform_(platform),
      options_(options),
      events_(events),
      frame_(platform.frameExtents(options.dialog)),
      frameKnown_(!platform.framesLearntLate()),
      caption_(options.caption),
      // A dialog opens over its owner, on the same monitor.
      ppi_(options.transientFor ? options.transientFor->pixelsPerInch() : std::nullopt) {
    // A dialog is sized by its client, other windows by their outer box. With the default frame a
    // dialog of 300 x 100 gets 306 x 125 outside.
    if (options.dialog) {
        outer_ = {0, 0, options.dialogClientSize.width + frame_.left + frame_.right,
                  options.dialogClientSize.height + frame_.top + frame_.bottom};
    } else {
        outer_ = options.outerBounds;
    }
    screen_.resize(clientSize());
    screen_.fillRect({0, 0, screen_.width(), screen_.height()}, kNeverPresented);
}

HeadlessWindow::~HeadlessWindow() {
    // Takes the window off the platform's lists, by which queued input later recognises that its
    // target is gone.
    platform_.windowDestroyed(*this);
}

gfx::Size HeadlessWindow::clientSize() const {
    return {std::max(0, outer_.width - frame_.left - frame_.right),
            std::max(0, outer_.height - frame_.top - frame_.bottom)};
}

void HeadlessWindow::moveTo(gfx::Point p) {
    if (gone_ || platform_.placedByWindowSystem()) return;
    outer_.left = p.x;
    outer_.top = p.y;
}

void HeadlessWindow::place(const Placement& intent) {
    if (gone_) return;
    // Recorded before the test below, so the request can be read back even where the window system
    // places windows itself.
    placementAsked_ = intent;
    if (platform_.placedByWindowSystem()) return;
    std::optional<gfx::Rect> owner;
    const auto& live = platform_.windows();
    // The owner may have been destroyed since this window was made, so its pointer is looked up
    // among the live windows before it is followed.
    if (options_.transientFor && std::find(live.begin(), live.end(), options_.transientFor) != live.end())
        owner = options_.transientFor->outerBounds();
    if (const auto at = placedAt(intent, {outer_.width, outer_.height}, platform_.desktopSize(), owner))
        moveTo(*at);
}

std::optional<gfx::Rect> HeadlessWindow::outerBounds() const {
    if (platform_.placedByWindowSystem()) return std::nullopt;
    return outer_;
}

void HeadlessWindow::show() {
    if (visible_ || gone_) return;
    visible_ = true;
    // Counts changes from hidden to visible; showing a visible window again returns above.
    ++showCount_;
    platform_.windowShown(*this);
}

void HeadlessWindow::hide() {
    if (!visible_) return;
    visible_ = false;
    platform_.windowHidden(*this);
}

void HeadlessWindow::present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) {
    if (gone_) return;
    // The plan is made against what shows now, so shown_ is replaced only afterwards. New pixels
    // go into kept_ first, because the screen copies read from there and may need parts stored by
    // earlier presents.
    const PresentPlan plan =
        planPresent(shown_, {screen_.size(), canvas.size(), area, placement, background_});
    if (plan.newKeptSize) kept_.resize(canvas.size());
    copyPixels(canvas, plan.store, kept_, {plan.store.left, plan.store.top});
    shown_ = plan.shown;
    for (const CanvasPlacement::Part& copy : plan.screen.copies)
        copyPixels(kept_, copy.canvas, screen_, copy.client);
    // background_ is dereferenced unchecked: the plan may hold fills only when a background has
    // been set.
    for (const gfx::Rect& fill : plan.screen.fills) screen_.fillRect(fill, *background_);
}

void HeadlessWindow::resizeClient(gfx::Size client) {
    outer_.width = client.width + frame_.left + frame_.right;
    outer_.height = client.height + frame_.top + frame_.bottom;
    screen_.resize(client);
    screen_.fillRect({0, 0, client.width, client.height}, kNeverPresented);
    // Nothing shows until the next present, which fills the background anew.
    shown_.beyond.reset();
    report(ClientResized{client});
}

void HeadlessWindow::setOuterBounds(gfx::Rect outer) {
    if (gone_) return;
    // Where the window system places windows the move does nothing, but the resize still happens.
    // An outer width below the frame's is not kept: 5 asked with borders of 4 and 4 gives a client
    // of 0 and an outer width of 8.
    moveTo({outer.left, outer.top});
    resizeClient({std::max(0, outer.width - frame_.left - frame_.right),
                  std::max(0, outer.height - frame_.top - frame_.bottom)});
}

void HeadlessWindow::learnFrame(FrameExtents frame) {
    if (gone_ || frameKnown_) return;
    frameKnown_ = true;
    // Measured before frame_ changes, to tell afterwards whether the client shrank. An ordinary
    // 640 x 480 window learning the default frame drops to 632 x 453 and reports ClientResized; a
    // dialog's outer box has grown to match, so it reports only FrameChanged.
    const gfx::Size client = clientSize();
    if (options_.dialog) {
        outer_.width = client.width + frame.left + frame.right;
        outer_.height = client.height + frame.top + frame.bottom;
    }
    frame_ = frame;
    if (clientSize() != client) {
        screen_.resize(clientSize());
        report(ClientResized{clientSize()});
    }
    report(FrameChanged{});
}

void HeadlessWindow::changeDensity(int ppi, std::optional<gfx::Rect> suggestedOuter) {
    if (gone_) return;
    ppi_ = ppi;
    // The suggested box is only passed on: the window keeps its size until someone sets new
    // bounds.
    report(DensityChanged{ppi, suggestedOuter});
}

// --- platform --------------------------------------------------------------------------

HeadlessPlatform::HeadlessPlatform(gfx::Size desktop, int pixelsPerInch)
    : desktop_(desktop), ppi_(pixelsPerInch) {}

std::optional<gfx::Size> HeadlessPlatform::desktopSize() const {
    if (placedByWindowSystem_) return std::nullopt;
    return desktop_;
}

FrameExtents HeadlessPlatform::frameExtents(bool dialog) const {
    if (framesLearntLate_) return {0, 0, 0, 0};
    // A fixed dialog frame is one pixel thinner than a sizeable one.
    if (dialog) return {frame_.left - 1, frame_.right - 1, frame_.top - 1, frame_.bottom - 1};
    return frame_;
}

std::unique_ptr<Window> HeadlessPlatform::createWindow(const WindowOptions& options, EventSink& events) {
    auto window = std::make_unique<HeadlessWindow>(*this, options, events);
    // The caller owns the window; this list merely refers to it.
    windows_.push_back(window.get());
    return window;
}

HeadlessWindow* HeadlessPlatform::activeWindow() const {
    return shownOrder_.empty() ? nullptr : shownOrder_.back();
}

void HeadlessPlatform::windowShown(HeadlessWindow& w) {
    // Must come before the push, since activeWindow() is whichever window stands last in
    // shownOrder_.
    if (HeadlessWindow* previous = activeWindow()) previous->report(Deactivated{});
    shownOrder_.push_back(&w);
    w.report(Activated{});
}

void HeadlessPlatform::windowHidden(HeadlessWindow& w) {
    // Read before the erase, which changes the answer. Hiding a window in the background reports
    // nothing; hiding the active one activates the window shown most recently among those left.
    const bool wasActive = activeWindow() == &w;
    std::erase(shownOrder_, &w);
    if (wasActive) {
        w.report(Deactivated{});
        if (HeadlessWindow* next = activeWindow()) next->report(Activated{});
    }
}

void HeadlessPlatform::windowDestroyed(HeadlessWindow& w) {
    std::erase(shownOrder_, &w);
    std::erase(windows_, &w);
    std::erase(clipboardRequests_, &w);
}

void HeadlessPlatform::waitForEvents(std::optional<std::chrono::milliseconds> timeout) {
    if (lost_) throw WindowSystemError("headless platform: the in-memory window system went away");
    if (queue_.empty()) {
        // Timers (a caret's blink) make every wait finite; a program that only waits on
        // them for a simulated minute is waiting for input nobody queued.
        if (!timeout || idle_ + *timeout > kIdleLimit)
            throw std::runtime_error("headless platform: the program waits for input but none is queued");
        // idle_ adds up waits since input was last taken, and the limit applies to the sum: with
        // timeouts of 500 ms, 120 waits reach 60,000 and the next one throws. waited_ keeps the
        // total and is not reset by input.
        idle_ += *timeout;
        waited_ += *timeout;
        clock_.advance(*timeout);
        return;
    }
    idle_ = std::chrono::milliseconds(0);
    for (int i = 0; i < itemsPerWait_ && !queue_.empty(); ++i) {
        // Removed from the queue before it runs, because an item may enter this function again,
        // for instance through a modal loop, and would otherwise be taken twice. The loop also
        // rechecks for an empty queue, which such a nested wait can leave.
        auto next = std::move(queue_.front());
        queue_.pop_front();
        next();
    }
}

void HeadlessWindow::requestClipboardText() {
    if (gone_) return;
    if (platform_.holdClipboardAnswers_)
        platform_.clipboardRequests_.push_back(this);
    else
        report(ClipboardTextArrived{platform_.clipboard_});
}

void HeadlessPlatform::answerClipboardRequests(bool withText) {
    // The list is emptied first, so a request made during the answers waits for the next round.
    for (HeadlessWindow* w : std::exchange(clipboardRequests_, {}))
        w->report(ClipboardTextArrived{withText ? clipboard_ : std::nullopt});
}

void HeadlessPlatform::reportQueuedInput() {
    idle_ = std::chrono::milliseconds(0);
    // Also takes items queued by those it runs, and leaves the simulated clock alone.
    while (!queue_.empty()) {
        auto next = std::move(queue_.front());
        queue_.pop_front();
        next();
    }
}

bool HeadlessWindow::servesAccessibility() const {
    return !gone_ && platform_.screenReaderServed();
}

void HeadlessWindow::publishAccessibility(const AccessibleTree& tree,
                                          const std::vector<AccessibleChange>& changes) {
    accessibleTree_ = tree;
    accessibleChanges_.insert(accessibleChanges_.end(), changes.begin(), changes.end());
}

void HeadlessPlatform::queueInput(HeadlessWindow* target, EventData event, bool evenWhenDisabled) {
    queue_.push_back([this, target, event = std::move(event), evenWhenDisabled] {
        // Buttons are counted before any event is dropped, so a press on a disabled or vanished
        // window still pairs with its release. The floor of 0 absorbs a release without a press.
        if (std::holds_alternative<MousePressed>(event)) ++buttonsHeld_;
        if (std::holds_alternative<MouseReleased>(event)) buttonsHeld_ = std::max(0, buttonsHeld_ - 1);
        if (std::holds_alternative<MouseMoved>(event) && buttonsHeld_ == 0) return;
        HeadlessWindow* w = target ? target : activeWindow();
        // The pointer was captured when the event was queued, so it is looked up before anything
        // is read through it.
        if (!w || std::find(windows_.begin(), windows_.end(), w) == windows_.end()) return;
        if (!evenWhenDisabled && (!w->visible() || !w->inputEnabled())) return;
        w->report(event);
    });
}

void HeadlessPlatform::queuePress(HeadlessWindow* w, gfx::Point p, MouseButton b, unsigned mods,
                                  std::uint32_t time) {
    queueInput(w, MousePressed{{p, b, mods, time}});
}

void HeadlessPlatform::mouseDown(HeadlessWindow* w, gfx::Point p, MouseButton b, unsigned mods) {
    // The clock advances on queuing, not on delivery: the first press is stamped 1000, the second
    // 2000, and a release or move takes the stamp of the latest press.
    queuePress(w, p, b, mods, pressClock_ += kPressesApart);
}

void HeadlessPlatform::mouseUp(HeadlessWindow* w, gfx::Point p, MouseButton b, unsigned mods) {
    queueInput(w, MouseReleased{{p, b, mods, pressClock_}});
}

void HeadlessPlatform::mouseMove(HeadlessWindow* w, gfx::Point p, unsigned mods) {
    queueInput(w, MouseMoved{{p, MouseButton::Left, mods, pressClock_}});
}

void HeadlessPlatform::click(HeadlessWindow* w, gfx::Point p, MouseButton b, unsigned mods) {
    mouseDown(w, p, b, mods);
    mouseUp(w, p, b, mods);
}

void HeadlessPlatform::pressAgain(HeadlessWindow* w, gfx::Point p) {
    // Leaves pressClock_ where it is, so this press has the same time as the one before.
    queuePress(w, p, MouseButton::Left, NoModifier, pressClock_);
}

void HeadlessPlatform::doubleClick(HeadlessWindow* w, gfx::Point p) {
    click(w, p);
    pressAgain(w, p);
    mouseUp(w, p);
}

void HeadlessPlatform::keyDown(Key key, unsigned mods, std::string text) {
    // With no target, the active window is chosen on delivery: if a key press closes a dialog, its
    // release goes to the window active after that.
    queueInput(nullptr, KeyPressed{{key, mods, std::move(text)}});
}

void HeadlessPlatform::keyUp(Key key, unsigned mods) {
    queueInput(nullptr, KeyReleased{{key, mods, {}}});
}

void HeadlessPlatform::pressKey(Key key, unsigned mods, std::string text) {
    keyDown(key, mods, std::move(text));
    keyUp(key, mods);
}

void HeadlessPlatform::type(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        // Steps by whole characters, so the decoder must return at least 1 for the loop to end.
        // Characters other than a space travel as text with Key::None.
        const std::size_t n = unicode::decodeUtf8At(utf8, i).length;
        const std::string ch = utf8.substr(i, n);
        pressKey(ch == " " ? Key::Space : Key::None, NoModifier, ch);
        i += n;
    }
}

void HeadlessPlatform::accessibleAction(HeadlessWindow* w, AccessibleId node, AccessibleActionKind kind) {
    queueInput(w, AccessibleAction{node, kind, 0, 0, {}});
}

void HeadlessPlatform::requestClose(HeadlessWindow* w) {
    // The flag lets the request through to a hidden or disabled window, which other queued input
    // does not reach.
    queueInput(w, CloseRequested{}, true);
}

void HeadlessPlatform::destroyFromOutside(HeadlessWindow* w) {
    queue_.push_back([this, w] {
        // The lookup comes first, as gone_ cannot be read from a destroyed window. Hiding before
        // gone_ is set lets the activation pass on as usual, and CloseRequested follows last.
        if (std::find(windows_.begin(), windows_.end(), w) == windows_.end() || w->gone_) return;
        w->hide();
        w->gone_ = true;
        w->report(CloseRequested{});
    });
}

void HeadlessPlatform::call(std::function<void()> action) {
    // Counts as one item towards itemsPerWait_, in order with the input around it.
    queue_.push_back(std::move(action));
}

}  // namespace tk::platform::headless
