#include "toolkit/core/TApplication.h"

#include <algorithm>

#include "toolkit/core/ApplicationTitle.h"
#include "toolkit/core/MessageBox.h"
#include "toolkit/core/TForm.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"

namespace tk {

TApplication::TApplication(platform::Platform& platform, std::shared_ptr<gfx::FontEngine> fontEngine,
                           std::string executablePath, ResourceTable resources)
    : TComponent(nullptr),
      platform_(platform),
      fonts_(std::move(fontEngine)),
      resources_(resources),
      title_(defaultApplicationTitle(executablePath)),
      executableName_(executablePath.substr(executablePath.find_last_of('/') + 1)) {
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

void TApplication::Terminate() { posted_.push_back(Posted::Quit); }

void TApplication::handleMessage() {
    paintAll();
    if (!posted_.empty()) {
        posted_.pop_front();  // the quit request, delivered to no window
        terminated_ = true;
        return;
    }
    platform_.waitForEvents(nextTimerWait());
    runDueTimers();
}

void TApplication::processMessages() {
    paintAll();
    platform_.waitForEvents(std::chrono::milliseconds(0));
    runDueTimers();
    paintAll();
}

void TApplication::paintAll() {
    for (TForm* form : forms_) form->paintPending();
}

void TApplication::ShowMessage(const std::string& text) { showMessageBox(*this, title_, text); }

void TApplication::ShowException(const std::exception& error) {
    showMessageBox(*this, "Application Error", error.what());
}

TApplication::TimerId TApplication::setTimer(std::chrono::milliseconds interval, std::function<void()> callback) {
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
    return std::chrono::ceil<std::chrono::milliseconds>(soonest - now);
}

void TApplication::runDueTimers() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<TimerId> due;
    for (Timer& t : timers_)
        if (t.due <= now) {
            due.push_back(t.id);
            t.due = now + t.interval;
        }
    // A callback may kill timers, so each is looked up again before it runs.
    for (TimerId id : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
        if (it != timers_.end()) {
            auto callback = it->callback;
            callback();
        }
    }
}

void TApplication::registerForm(TForm& form) { forms_.push_back(&form); }

void TApplication::unregisterForm(TForm& form) {
    std::erase(forms_, &form);
    std::erase(modalStack_, &form);
    if (mainForm_ == &form) mainForm_ = nullptr;
}

TApplication::ModalScope::ModalScope(TApplication& app, TForm& form) : app_(app) {
    for (TForm* other : app.forms_)
        if (other != &form && other->inputEnabled()) {
            other->setInputEnabled(false);
            disabled_.push_back(other);
        }
    app.modalStack_.push_back(&form);
}

TApplication::ModalScope::~ModalScope() {
    app_.modalStack_.pop_back();
    for (TForm* form : disabled_) form->setInputEnabled(true);
}

int runGuarded(TApplication& application, const std::function<void()>& steps) {
    try {
        steps();
        return 0;
    } catch (const platform::WindowSystemError&) {
        throw;
    } catch (const std::exception& error) {
        application.ShowException(error);
        return 1;
    }
}

}  // namespace tk
