/*
 * Drives the program from one queue that window events, due timers and the quit request all pass
 * through. Run shows the main form and repeats handleMessage until deliver meets the quit request
 * and sets terminated_. Forms register themselves here, which is how painting, event delivery and
 * modal disabling find them. Timers are only looked at between the wait and the taking of an
 * entry, so callbacks run on the loop's own thread.
 */
#include "toolkit/core/TApplication.h"

#include <algorithm>

#include "toolkit/core/ApplicationTitle.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/TForm.h"
#include "toolkit/graphics/Win1252.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"

namespace tk {

TApplication::TApplication(platform::Platform& platform, std::shared_ptr<gfx::FontEngine> fontEngine,
                           ResourceTable resources)
    : TComponent(nullptr), platform_(platform), fonts_(std::move(fontEngine)), resources_(resources) {
    const std::string executablePath = platform_.executablePath();
    const char separator = platform_.pathSeparator();
    title_ = defaultApplicationTitle(executablePath, separator);
    // Through the title's code page, so that a name that is not UTF-8 reads alike in both.
    executableName_ = gfx::win1252ToUtf8(gfx::utf8ToWin1252(fileNameOf(executablePath, separator)));
}

void TApplication::Initialize() {
    // Without a MAINICON resource the icon stays as it was; a decoding error goes on to the
    // caller.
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

void TApplication::Run() {
    if (!mainForm_) return;
    mainForm_->Show();
    while (!terminated_) handleMessage();
}

void TApplication::Terminate() {
    queue_.postQuit();
}

void TApplication::handleMessage() {
    paintAll();
    // With no timer set, the wait gets no time limit.
    if (queue_.empty()) platform_.waitForEvents(nextTimerWait());
    // Comes after the wait, so a timer whose due time ended the wait is queued in the same turn.
    queueDueTimers();
    if (auto next = queue_.take()) deliver(*next);
}

// Entries that handlers add while the queue is drained are delivered too, but due timers are
// collected just once. Whatever is still queued behind a quit request stays there.
void TApplication::processMessages() {
    paintAll();
    if (queue_.empty()) platform_.waitForEvents(std::chrono::milliseconds(0));
    queueDueTimers();
    while (auto next = queue_.take()) {
        deliver(*next);
        if (std::holds_alternative<QuitRequest>(*next)) break;
    }
    paintAll();
}

void TApplication::deliver(QueuedEvent& next) {
    if (auto* event = std::get_if<platform::Event>(&next))
        deliverToForm(*event);
    else if (const auto* timer = std::get_if<TimerDue>(&next))
        runTimer(timer->timer);
    else
        terminated_ = true;  // the quit request, delivered to no window
}

void TApplication::deliverToForm(platform::Event& event) {
    const auto form = std::find_if(forms_.begin(), forms_.end(),
                                   [&](const TForm* f) { return f->windowId() == event.window; });
    // The window may have gone while its event waited in the queue.
    if (form == forms_.end()) return;
    // The count is filled in before the form sees the press, from one counter shared by all
    // windows.
    if (auto* press = std::get_if<platform::MousePressed>(&event.data))
        press->clickCount = clicks_.count(event.window, *press);
    (*form)->handleEvent(event.data);
}

void TApplication::paintAll() {
    for (TForm* form : forms_) form->paintPending();
}

void TApplication::ShowMessage(const std::string& text) {
    showMessageBox(*this, title_, text);
}

void TApplication::ShowException(const std::exception& error) {
    showMessageBox(*this, "Application Error", error.what());
}

TApplication::TimerId TApplication::setTimer(std::chrono::milliseconds interval,
                                             std::function<void()> callback) {
    const TimerId id = nextTimerId_++;
    timers_.push_back({id, interval, std::chrono::steady_clock::now() + interval, std::move(callback)});
    return id;
}

void TApplication::killTimer(TimerId id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

std::optional<std::chrono::milliseconds> TApplication::nextTimerWait() const {
    if (timers_.empty()) return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    auto soonest = timers_.front().due;
    for (const Timer& t : timers_) soonest = std::min(soonest, t.due);
    if (soonest <= now) return std::chrono::milliseconds(0);
    // Rounded up, because a remaining 0.4 ms cut to 0 would make the loop spin until the timer is
    // due.
    return std::chrono::ceil<std::chrono::milliseconds>(soonest - now);
}

void TApplication::queueDueTimers() {
    const auto now = std::chrono::steady_clock::now();
    for (Timer& t : timers_)
        if (t.due <= now) {
            queue_.pushTimer({t.id});
            // Counted from now, so missed intervals are not made up: due at 100 with interval 50,
            // seen at 230, the timer is queued once and is next due at 280.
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

// Clears each place that holds the form's address, so that neither the loop nor modalForm reaches
// a form that is gone.
void TApplication::unregisterForm(TForm& form) {
    std::erase(forms_, &form);
    std::erase(modalStack_, &form);
    if (mainForm_ == &form) mainForm_ = nullptr;
}

// Records only the forms it disabled itself. A nested scope therefore leaves alone those an outer
// scope had already disabled, and they stay disabled when the inner one ends.
TApplication::ModalScope::ModalScope(TApplication& app, TForm& form) : app_(app) {
    for (TForm* other : app.forms_)
        if (other != &form && other->inputEnabled()) {
            other->setInputEnabled(false);
            disabled_.push_back(other);
        }
    app.modalStack_.push_back(&form);
}

TApplication::ModalScope::~ModalScope() {
    // Removes the newest entry, so scopes must end in the reverse of the order in which they
    // began.
    app_.modalStack_.pop_back();
    for (TForm* form : disabled_) form->setInputEnabled(true);
}

int runGuarded(TApplication& application, const std::function<void()>& steps) {
    try {
        steps();
        return 0;
    } catch (const platform::WindowSystemError&) {
        // Passed on to the caller, since the error box would itself need the window system.
        throw;
    } catch (const std::exception& error) {
        application.ShowException(error);
        return 1;
    }
}

}  // namespace tk
