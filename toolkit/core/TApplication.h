#pragma once

// The application object: the title, the icon, the forms, the event loop and the
// program's one event queue. One turn of the loop paints what is dirty, then takes one
// entry from the queue (waiting for the window system when it is empty) and delivers it:
// a window-system event to the form of its window, a due timer to its callback, the quit
// request to nobody. Destroying it is the shutdown: windows hidden, owned forms destroyed.

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/ClickCounter.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/ResourceTable.h"
#include "toolkit/core/TComponent.h"
#include "toolkit/graphics/FontCache.h"
#include "toolkit/platform/Platform.h"

namespace tk {

class TForm;

class TApplication : public TComponent {
public:
    // The title comes from the platform's executable path; the font engine is the window
    // system's, chosen by whoever creates the application.
    TApplication(platform::Platform& platform, std::shared_ptr<gfx::FontEngine> fontEngine,
                 ResourceTable resources);
    ~TApplication() override;

    const std::string& Title() const { return title_; }  // Windows-1252
    const std::string& ExecutableName() const { return executableName_; }
    // The program's desktop entry by name (platform::WindowOptions::applicationId); the
    // program's entry gives it, a program without one leaves it empty.
    const std::string& applicationId() const { return applicationId_; }
    void setApplicationId(std::string id) { applicationId_ = std::move(id); }
    const platform::Icon* Icon() const { return icon_.width ? &icon_ : nullptr; }
    void setIcon(platform::Icon icon) { icon_ = std::move(icon); }

    platform::Platform& platform() const { return platform_; }
    const ResourceTable& resources() const { return resources_; }
    // The fonts of every control of this application's forms.
    gfx::FontCache& fonts() { return fonts_; }

    // Reads the application icon; a broken one is an error of the start-up, reported like any other.
    void Initialize();

    // Creates a form owned by the application; the first one becomes the main form and
    // gets its (hidden) window at once.
    template <class F>
    void CreateForm(F*& reference) {
        F& form = create<F>();
        reference = &form;
        if (!mainForm_) {
            mainForm_ = &form;
            form.createWindow();
        }
    }

    TForm* MainForm() const { return mainForm_; }
    void Run();
    // Posts a quit request and returns; the loop ends when it takes it.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // One turn of the loop: paint, then take one entry from the queue, waiting for the
    // window system when the queue is empty.
    void handleMessage();
    // Delivers everything pending without waiting, up to a quit request (tests use it).
    void processMessages();

    // A modal box with an "OK" button, captioned with the title.
    void ShowMessage(const std::string& text);
    // The box for an error that escaped the program's start-up.
    void ShowException(const std::exception& error);

    // Timers come due in the loop's wait and run in the queue's order, never from a thread.
    using TimerId = int;
    TimerId setTimer(std::chrono::milliseconds interval, std::function<void()> callback);
    void killTimer(TimerId id);

    // Bookkeeping for forms, their windows and modal boxes.
    platform::WindowId newWindowId() { return nextWindowId_++; }
    EventQueue& eventQueue() { return queue_; }
    void registerForm(TForm& form);
    void unregisterForm(TForm& form);
    TForm* modalForm() const { return modalStack_.empty() ? nullptr : modalStack_.back(); }
    class ModalScope {
    public:
        ModalScope(TApplication& app, TForm& form);
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        TApplication& app_;
        std::vector<TForm*> disabled_;
    };
    ModalScope beginModal(TForm& form) { return ModalScope(*this, form); }

private:
    struct Timer {
        TimerId id;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
        std::function<void()> callback;
    };

    void paintAll();
    void deliver(QueuedEvent& next);
    void deliverToForm(platform::Event& event);
    std::optional<std::chrono::milliseconds> nextTimerWait() const;
    void queueDueTimers();
    void runTimer(TimerId id);

    platform::Platform& platform_;
    gfx::FontCache fonts_;
    ResourceTable resources_;
    std::string title_;
    std::string executableName_;
    std::string applicationId_;
    platform::Icon icon_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    EventQueue queue_;
    ClickCounter clicks_;
    platform::WindowId nextWindowId_ = 1;
    std::vector<TForm*> forms_;
    std::vector<TForm*> modalStack_;
    std::vector<Timer> timers_;
    TimerId nextTimerId_ = 1;
};

// Runs the program's start-up steps; an error that escapes them is shown in the
// "Application Error" box and makes the exit code 1.
int runGuarded(TApplication& application, const std::function<void()>& steps);

}  // namespace tk
