/*
 * Turns queued input, due timers and quit requests into calls on forms and callbacks, then paints.
 * The queue is drained in pump(); Run(), blocking message boxes and runGuarded() reach it through
 * runUntil(), whose nested calls stack their end conditions so that the innermost can stop
 * delivery. Setting a modal result only marks a form, and endClosedModals() does the closing
 * between deliveries. Callbacks may change the timer and modal lists, so runTimer() copies its
 * callback and endClosedModals() removes its session before calling out.
 */
#include "toolkit/core/application/TApplication.h"

#include <algorithm>

#include "toolkit/core/application/ApplicationTitle.h"
#include "toolkit/core/form/MessageBox.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"
#include "toolkit/unicode/Win1252.h"

namespace tk {

TApplication::TApplication(platform::Platform& platform, std::shared_ptr<gfx::FontEngine> fontEngine,
                           ResourceTable resources)
    : TComponent(nullptr), platform_(platform), fonts_(std::move(fontEngine)), resources_(resources) {
    const std::string executablePath = platform_.executablePath();
    const char separator = platform_.pathSeparator();
    title_ = defaultApplicationTitle(executablePath, separator);
    // Through the title's code page, so that a name that is not UTF-8 reads alike in both.
    executableName_ = unicode::win1252ToUtf8(unicode::utf8ToWin1252(fileNameOf(executablePath, separator)));
}

void TApplication::Initialize() {
    // Without this resource icon_ keeps its zero width, and Icon() returns null.
    if (const auto icon = resources_.find("MAINICON")) {
        gfx::Image image = gfx::decodeIco(*icon);
        icon_ = {image.width, image.height, std::move(image.pixels)};
    }
}

TApplication::~TApplication() {
    // Shutdown: every window leaves the screen first, then the owned forms go.
    for (TForm* form : forms_) form->Hide();
    mainForm_ = nullptr;
    // Forms unregister themselves while they go, so they go while this object is whole.
    destroyComponents();
}

void TApplication::Start() {
    if (mainForm_) mainForm_->Show();
}

void TApplication::Run() {
    if (!mainForm_) return;
    Start();
    runUntil([this] { return terminated_; });
}

// Only queues the request: terminated_ stays false until deliver() takes it, so the handler that
// called this runs to its end first.
void TApplication::Terminate() {
    queue_.postQuit();
}

std::optional<platform::TimePoint> TApplication::pump(platform::TimePoint now) {
    queueDueTimers(now);
    // A modal result may have been set since the last step, outside any delivery, so closed boxes
    // are dealt with before new input.
    endClosedModals();
    // The end condition is checked before each entry; once it holds, the remaining entries stay
    // queued for the enclosing loop.
    while (!terminated_ && !innermostLoopDone()) {
        auto next = queue_.take();
        if (!next) break;
        deliver(*next);
        endClosedModals();
    }
    paintAll();
    if (terminated_) return std::nullopt;
    return nextTimerDue();
}

void TApplication::runUntil(const std::function<bool()>& done) {
    // The stack keeps a pointer, so `done` must live until this call returns. Leave pops it on an
    // exception too, which keeps a dangling condition off the stack.
    blockingLoops_.push_back(&done);
    struct Leave {
        std::vector<const std::function<bool()>*>& loops;
        ~Leave() { loops.pop_back(); }
    } leave{blockingLoops_};
    for (;;) {
        const auto wake = pump(clock().now());
        if (done() || terminated_) return;
        if (queue_.empty()) platform_.waitForEvents(timeoutUntil(wake));
    }
}

std::optional<std::chrono::milliseconds> TApplication::timeoutUntil(
    std::optional<platform::TimePoint> wake) const {
    if (!wake) return std::nullopt;
    // Rounding up avoids waking too early: 0.4 ms left waits 1 ms, where rounding down would spin
    // with a zero timeout. A time already past gives 0.
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::ceil<std::chrono::milliseconds>(*wake - clock().now()));
}

bool TApplication::innermostLoopDone() const {
    return !blockingLoops_.empty() && (*blockingLoops_.back())();
}

void TApplication::handleMessage() {
    if (queue_.empty()) platform_.waitForEvents(timeoutUntil(nextTimerDue()));
    pump(clock().now());
}

void TApplication::processMessages() {
    if (queue_.empty()) platform_.waitForEvents(std::chrono::milliseconds(0));
    pump(clock().now());
}

void TApplication::deliver(QueuedEvent& next) {
    if (auto* event = std::get_if<platform::Event>(&next))
        deliverToForm(*event);
    else if (const auto* timer = std::get_if<TimerDue>(&next))
        runTimer(timer->timer);
    else {
        // The quit request, delivered to no window; open modal boxes close as cancelled.
        for (ModalSession& session : modals_) session.form->SetModalResult(mrCancel);
        // Closing the boxes before terminated_ is set lets their callbacks run while the
        // application still counts as running.
        endClosedModals();
        terminated_ = true;
    }
}

void TApplication::deliverToForm(platform::Event& event) {
    const auto form = std::find_if(forms_.begin(), forms_.end(),
                                   [&](const TForm* f) { return f->windowId() == event.window; });
    // The window may have gone while its event waited in the queue.
    if (form == forms_.end()) return;
    // The count is filled in here rather than by the backend, so presses for a window that has
    // gone do not take part in double clicks.
    if (auto* press = std::get_if<platform::MousePressed>(&event.data))
        press->clickCount = clicks_.count(event.window, *press);
    (*form)->handleEvent(event.data);
}

void TApplication::paintAll() {
    for (TForm* form : forms_) form->paintPending();
}

void TApplication::ShowMessage(const std::string& text, std::function<void()> closed) {
    showMessageBox(title_, text, std::move(closed));
}

void TApplication::ShowException(const std::exception& error, std::function<void()> closed) {
    showMessageBox("Application Error", error.what(), std::move(closed));
}

void TApplication::showMessageBox(const std::string& caption, const std::string& text,
                                  std::function<void()> closed) {
    TForm& box = buildMessageBox(*this, caption, text);
    // Shared because, outside a blocking loop, this function returns while the box is still open
    // and the callback still needs the flag.
    auto open = std::make_shared<bool>(true);
    // The box is made for this one showing and goes when it closes.
    box.ShowModal([this, &box, open, closed = std::move(closed)](int) {
        *open = false;
        destroyOwned(box);
        if (closed) closed();
    });
    // With no blocking loop on the stack the host steps the loop itself, so waiting here would
    // block it.
    if (!blockingLoops_.empty()) runUntil([open] { return !*open; });
}

TApplication::TimerId TApplication::setTimer(std::chrono::milliseconds interval,
                                             std::function<void()> callback) {
    const TimerId id = nextTimerId_++;
    timers_.push_back({id, interval, clock().now() + interval, std::move(callback)});
    return id;
}

void TApplication::killTimer(TimerId id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

std::optional<platform::TimePoint> TApplication::nextTimerDue() const {
    if (timers_.empty()) return std::nullopt;
    auto soonest = timers_.front().due;
    for (const Timer& t : timers_) soonest = std::min(soonest, t.due);
    return soonest;
}

// Timers repeat, and missed turns collapse into one: a 100 ms timer due at 100 but pumped at 350
// is queued once and next due at 450.
void TApplication::queueDueTimers(platform::TimePoint now) {
    for (Timer& t : timers_)
        if (t.due <= now) {
            queue_.pushTimer({t.id});
            t.due = now + t.interval;
        }
}

void TApplication::runTimer(TimerId id) {
    // The timer may have been killed while it waited in the queue.
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it == timers_.end()) return;
    auto callback = it->callback;  // the callback may kill its own timer
    callback();
}

void TApplication::registerForm(TForm& form) {
    forms_.push_back(&form);
}

void TApplication::unregisterForm(TForm& form) {
    std::erase(forms_, &form);
    // A form that goes must leave the other sessions' lists, or closing those would re-enable a
    // destroyed form.
    for (ModalSession& session : modals_) std::erase(session.disabled, &form);
    if (const auto gone = std::find_if(modals_.begin(), modals_.end(),
                                       [&](const ModalSession& s) { return s.form == &form; });
        gone != modals_.end()) {
        // If the form was itself modal, the windows it disabled take input again, but its `closed`
        // callback is dropped without running.
        for (TForm* other : gone->disabled) other->setInputEnabled(true);
        modals_.erase(gone);
    }
    if (mainForm_ == &form) mainForm_ = nullptr;
}

void TApplication::beginModal(TForm& form, std::function<void(int)> closed) {
    ModalSession session{&form, {}, std::move(closed)};
    for (TForm* other : forms_)
        if (other != &form && other->inputEnabled()) {
            other->setInputEnabled(false);
            session.disabled.push_back(other);
        }
    modals_.push_back(std::move(session));
}

void TApplication::endClosedModals() {
    // Boxes close from the innermost outwards; an outer one whose result is set waits until those
    // above it have closed.
    while (!modals_.empty() && modals_.back().form->ModalResult() != mrNone) {
        // Removed from the list before any call, so a callback can open another box or destroy
        // this form without disturbing the session in use.
        ModalSession session = std::move(modals_.back());
        modals_.pop_back();
        // The windows below take input again before this one leaves, so that the one
        // activated next can take the focus.
        for (TForm* form : session.disabled) form->setInputEnabled(true);
        session.form->Hide();
        // The result is read before the callback starts, and the form is not touched afterwards,
        // since the callback may destroy it, as message boxes do.
        if (session.closed) session.closed(session.form->ModalResult());
    }
}

int runGuarded(TApplication& application, const std::function<void()>& steps) {
    try {
        steps();
        return 0;
    } catch (const platform::WindowSystemError&) {
        throw;
    } catch (const std::exception& error) {
        bool closed = false;
        application.ShowException(error, [&closed] { closed = true; });
        // Start-up runs outside a blocking loop, where ShowException() returns at once, so this
        // loop keeps the box alive until it closes.
        application.runUntil([&closed] { return closed; });
        return 1;
    }
}

}  // namespace tk
