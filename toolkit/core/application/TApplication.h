#pragma once

// The application object: the title, the icon, the forms, the event loop and the
// program's one event queue. The loop's step, pump(), never blocks: it delivers what is
// queued, one entry at a time, in order (a window-system event to the form of its window,
// a due timer to its callback, the quit request to nobody), then paints what is dirty. A
// host that may block (a desktop) runs it in Run(), waiting for the window system between
// steps; a host that must never block (a browser's main thread) calls it itself whenever
// input arrived or the wake-up it returned has come. Destroying the application is the
// shutdown: windows hidden, owned forms destroyed.

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/application/ClickCounter.h"
#include "toolkit/core/application/EventQueue.h"
#include "toolkit/core/application/ResourceTable.h"
#include "toolkit/core/object/TComponent.h"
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
    // Shows the main form and returns: the start of Run() for a host that steps the loop
    // itself with pump().
    void Start();
    // Shows the main form and runs the loop until the quit request has been taken.
    void Run();
    // Posts a quit request and returns; the loop ends when it takes it. A modal box open
    // then closes as cancelled first.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The loop's one step; it never waits. Takes the timers due at `now`, delivers what is
    // queued up to a quit request (or until the innermost blocking loop may return), and
    // paints. Returns when the program next needs a step of its own: the soonest timer's
    // time, or nothing when only new input can change anything.
    std::optional<platform::TimePoint> pump(platform::TimePoint now);
    // Steps and waits for the window system in turn until `done` holds or the quit request
    // has been taken. Only a host that may block calls it; Run() and the blocking modal
    // boxes are built on it.
    void runUntil(const std::function<bool()>& done);

    // One turn of a blocking loop: waits when nothing is queued, then steps (tests use it).
    void handleMessage();
    // Delivers everything pending without waiting, up to a quit request (tests use it).
    void processMessages();

    // A modal box with an "OK" button, captioned with the title. Inside a blocking loop it
    // returns when the box has closed; a host that steps the loop itself gets it back at
    // once, and `closed` runs when the box has gone.
    void ShowMessage(const std::string& text, std::function<void()> closed = {});
    // The box for an error that escaped the program's start-up.
    void ShowException(const std::exception& error, std::function<void()> closed = {});

    // Timers come due in the loop's wait and run in the queue's order, never from a thread.
    using TimerId = int;
    TimerId setTimer(std::chrono::milliseconds interval, std::function<void()> callback);
    void killTimer(TimerId id);

    // Bookkeeping for forms, their windows and modal boxes.
    platform::WindowId newWindowId() { return nextWindowId_++; }
    EventQueue& eventQueue() { return queue_; }
    void registerForm(TForm& form);
    void unregisterForm(TForm& form);
    TForm* modalForm() const { return modals_.empty() ? nullptr : modals_.back().form; }
    // Makes `form` modal: every other form stops taking input until the form's modal result
    // is set; then the others take input again, the form hides and `closed` gets the result.
    void beginModal(TForm& form, std::function<void(int)> closed);

private:
    struct Timer {
        TimerId id;
        std::chrono::milliseconds interval;
        platform::TimePoint due;
        std::function<void()> callback;
    };
    struct ModalSession {
        TForm* form;
        std::vector<TForm*> disabled;
        std::function<void(int)> closed;
    };

    const platform::Clock& clock() const { return platform_.clock(); }
    void showMessageBox(const std::string& caption, const std::string& text, std::function<void()> closed);
    void paintAll();
    void deliver(QueuedEvent& next);
    void deliverToForm(platform::Event& event);
    void endClosedModals();
    bool innermostLoopDone() const;
    // How long a blocking loop may wait for the window system before `wake`.
    std::optional<std::chrono::milliseconds> timeoutUntil(std::optional<platform::TimePoint> wake) const;
    std::optional<platform::TimePoint> nextTimerDue() const;
    void queueDueTimers(platform::TimePoint now);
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
    std::vector<ModalSession> modals_;
    // What each blocking loop on the stack waits for, innermost last.
    std::vector<const std::function<bool()>*> blockingLoops_;
    std::vector<Timer> timers_;
    TimerId nextTimerId_ = 1;
};

// Runs the program's start-up steps on a host that may block; an error that escapes them
// is shown in the "Application Error" box, and once that has closed the exit code is 1.
int runGuarded(TApplication& application, const std::function<void()>& steps);

}  // namespace tk
