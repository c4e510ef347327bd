#pragma once

// An in-memory window system for tests: the test sets the desktop and the density,
// queues input, and reads back what each window put on its screen. Queued input is
// reported one item per waitForEvents call by default, in order, as a real event loop
// would take it; setItemsPerWait lets a test play a window system that reports several at
// once. Waiting with nothing queued and no timeout is a test that forgot an event: it
// throws instead of hanging.
//
// Time is simulated: the clock stands still until a wait with nothing queued pretends to
// sleep its timeout, or a test moves it on, so timers and a caret's blinking are tested
// without sleeping. A test may also play a host that never blocks: reportQueuedInput()
// hands every queued item to the program at once, as a browser's callbacks would, and the
// test steps the program with TApplication::pump.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/PresentPlan.h"

namespace tk::platform::headless {

struct FrameExtents {
    int left = 4;
    int right = 4;
    int top = 23;
    int bottom = 4;
};

class HeadlessPlatform;

class SimulatedClock final : public Clock {
public:
    TimePoint now() const override { return now_; }
    void advance(std::chrono::milliseconds by) { now_ += by; }

private:
    // Far from the epoch, so that nothing mistakes the start for an unset time.
    TimePoint now_ = TimePoint{} + std::chrono::hours(24);
};

class HeadlessWindow : public Window {
public:
    HeadlessWindow(HeadlessPlatform& platform, const WindowOptions& options, EventSink& events);
    ~HeadlessWindow() override;

    void setCaption(const std::string& utf8) override {
        if (!gone_) caption_ = utf8;
    }
    void moveTo(gfx::Point outerTopLeft) override;
    void place(const Placement& intent) override;
    std::optional<gfx::Rect> outerBounds() const override;
    gfx::Size clientSize() const override;
    void show() override;
    void hide() override;
    void setInputEnabled(bool on) override { inputEnabled_ = on; }
    using Window::present;
    void present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) override;
    void setBackground(gfx::Rgb colour) override { background_ = colour; }
    void requestClipboardText() override;
    std::optional<int> pixelsPerInch() const override { return ppi_; }
    void setOuterBounds(gfx::Rect outer) override;

    const std::string& caption() const { return caption_; }
    const WindowOptions& options() const { return options_; }
    bool visible() const { return visible_; }
    bool inputEnabled() const { return inputEnabled_; }
    int showCount() const { return showCount_; }
    // The placement the program last asked for, whether or not the window system carried it out.
    const std::optional<Placement>& placementAsked() const { return placementAsked_; }
    // What the window shows, in client coordinates; 0xFF00FF where nothing was presented
    // and no background was set.
    gfx::Rgb pixel(int x, int y) const { return screen_.pixel(x, y); }
    const gfx::Canvas& screen() const { return screen_; }
    // Resizes the frame as a user dragging its border would.
    void resizeClient(gfx::Size client);
    // The window reaches a monitor of another density, as a system with one per monitor reports
    // it: from now on the window answers `ppi`, and DensityChanged proposes `suggestedOuter`.
    void changeDensity(int ppi, std::optional<gfx::Rect> suggestedOuter = std::nullopt);
    // The frame told late, as a window manager slow to answer tells it (setFramesLearntLate):
    // an ordinary window keeps its outer size and its client shrinks, a dialog keeps its
    // client and its outer box grows. Only the first frame counts, as on X11.
    void learnFrame(FrameExtents frame);

    // Reports an event of this window at once, whatever the window's state: a test that
    // plays a window system which ignores what it was told.
    void report(EventData event) { events_.push({options_.id, std::move(event)}); }
    // Destroyed by someone else: off the screen, and every later call on it does nothing.
    bool gone() const { return gone_; }

    // A screen reader's view (HeadlessPlatform::serveScreenReader): the last description the
    // program published, and every change it reported since the test last took them.
    bool servesAccessibility() const override;
    void publishAccessibility(const AccessibleTree& tree,
                              const std::vector<AccessibleChange>& changes) override;
    const AccessibleTree& accessibleTree() const { return accessibleTree_; }
    std::vector<AccessibleChange> takeAccessibleChanges() { return std::exchange(accessibleChanges_, {}); }

private:
    friend class HeadlessPlatform;  // destroyFromOutside marks the window gone
    HeadlessPlatform& platform_;
    WindowOptions options_;
    EventSink& events_;
    FrameExtents frame_;
    bool frameKnown_;
    std::string caption_;
    gfx::Rect outer_;
    bool visible_ = false;
    bool gone_ = false;
    bool inputEnabled_ = true;
    int showCount_ = 0;
    std::optional<int> ppi_;  // none: the platform's
    std::optional<Placement> placementAsked_;
    std::optional<gfx::Rgb> background_;
    // The pixels last presented, kept as the real backends keep them, and what shows of them.
    gfx::Canvas kept_;
    ShownFrame shown_;
    gfx::Canvas screen_;
    AccessibleTree accessibleTree_;
    std::vector<AccessibleChange> accessibleChanges_;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(gfx::Size desktop = {1024, 768}, int pixelsPerInch = 96);

    void setExecutablePath(std::string path) { executablePath_ = std::move(path); }
    void setPathSeparator(char separator) { pathSeparator_ = separator; }
    void setDesktopSize(gfx::Size size) { desktop_ = size; }
    void setPixelsPerInch(int ppi) { ppi_ = ppi; }
    void setFrameExtents(FrameExtents frame) { frame_ = frame; }
    // Plays a window system that shows windows before it knows their frames: they start
    // without one until HeadlessWindow::learnFrame.
    void setFramesLearntLate(bool on) { framesLearntLate_ = on; }
    bool framesLearntLate() const { return framesLearntLate_; }
    // Plays a window system that places windows itself and tells no client where they are,
    // how large their frames are or how large the desktop is (a Wayland compositor): moveTo
    // and place change nothing, outerBounds and desktopSize answer nothing.
    void setPlacedByWindowSystem(bool on) { placedByWindowSystem_ = on; }
    bool placedByWindowSystem() const { return placedByWindowSystem_; }
    FrameExtents frameExtents(bool dialog) const;
    // How many queued items one waitForEvents reports (at least 1).
    void setItemsPerWait(int n) { itemsPerWait_ = std::max(1, n); }

    std::string executablePath() const override { return executablePath_; }
    char pathSeparator() const override { return pathSeparator_; }
    std::optional<gfx::Size> desktopSize() const override;
    int pixelsPerInch() const override { return ppi_; }
    std::unique_ptr<Window> createWindow(const WindowOptions&, EventSink&) override;
    void waitForEvents(std::optional<std::chrono::milliseconds> timeout) override;
    const Clock& clock() const override { return clock_; }
    // Lets simulated time pass, as if the program had been busy or the user slow: presses
    // after it come that much later.
    void advanceTime(std::chrono::milliseconds by) {
        clock_.advance(by);
        pressClock_ += static_cast<std::uint32_t>(by.count());
    }
    // Plays the window system going away: every later waitForEvents raises WindowSystemError.
    void loseWindowSystem() { lost_ = true; }
    // Reports every queued item at once without waiting: input as a host that never blocks
    // receives it.
    void reportQueuedInput();
    void setClipboardText(const std::string& utf8) override { clipboard_ = utf8; }
    // What is on the clipboard now, as another program would read it.
    const std::optional<std::string>& clipboardText() const { return clipboard_; }
    // Plays a clipboard owner that is slow to answer: requests wait until the test answers
    // them (or, with nothing, as an owner that never answers would be given up on).
    void holdClipboardAnswers(bool hold) { holdClipboardAnswers_ = hold; }
    void answerClipboardRequests(bool withText = true);
    std::size_t clipboardRequestsWaiting() const { return clipboardRequests_.size(); }

    // Every live window, oldest first.
    const std::vector<HeadlessWindow*>& windows() const { return windows_; }
    // The newest visible window: where keys go.
    HeadlessWindow* activeWindow() const;

    // Input, queued. A null window means the window active when the event is taken. Each
    // press happens well after the one before, so that only doubleClick makes a double click.
    // Pointer moves are reported only while a button is held, as every backend reports them.
    void mouseDown(HeadlessWindow* w, gfx::Point p, MouseButton b = MouseButton::Left, unsigned mods = 0);
    void mouseUp(HeadlessWindow* w, gfx::Point p, MouseButton b = MouseButton::Left, unsigned mods = 0);
    void mouseMove(HeadlessWindow* w, gfx::Point p, unsigned mods = 0);
    void click(HeadlessWindow* w, gfx::Point p, MouseButton b = MouseButton::Left, unsigned mods = 0);
    // A left press at once after the one before: with it, the second press of a double click.
    void pressAgain(HeadlessWindow* w, gfx::Point p);
    // Two clicks at once, as quick as a double click can be.
    void doubleClick(HeadlessWindow* w, gfx::Point p);
    void keyDown(Key key, unsigned mods = 0, std::string text = {});
    void keyUp(Key key, unsigned mods = 0);
    void pressKey(Key key, unsigned mods = 0, std::string text = {});
    // Each UTF-8 character as a key press that types it.
    void type(const std::string& utf8);
    // The close button of the window's frame.
    void requestClose(HeadlessWindow* w);
    // Another client destroying the window: it leaves the screen and reports CloseRequested.
    void destroyFromOutside(HeadlessWindow* w);
    // A screen reader attached to every window, or none (the default: a window serves none).
    void serveScreenReader(bool on) { screenReader_ = on; }
    bool screenReaderServed() const { return screenReader_; }
    // A reader acts on a node of the window's tree, queued as input.
    void accessibleAction(HeadlessWindow* w, AccessibleId node,
                          AccessibleActionKind kind = AccessibleActionKind::Press);
    // Runs `action` when taken, from inside the event loop (to look at a modal box).
    void call(std::function<void()> action);

    std::size_t pendingEvents() const { return queue_.size(); }
    // Time that waitForEvents pretended to wait, for timer tests.
    std::chrono::milliseconds waitedFor() const { return waited_; }

private:
    friend class HeadlessWindow;
    void windowShown(HeadlessWindow& w);
    void windowHidden(HeadlessWindow& w);
    void windowDestroyed(HeadlessWindow& w);
    void queueInput(HeadlessWindow* target, EventData event, bool evenWhenDisabled = false);
    void queuePress(HeadlessWindow* w, gfx::Point p, MouseButton b, unsigned mods, std::uint32_t time);

    // As the system of this build spells it.
#if defined(_WIN32)
    std::string executablePath_ = "C:\\Programmi\\Corvalina\\Corvalina.exe";
    char pathSeparator_ = '\\';
#else
    std::string executablePath_ = "/usr/local/bin/Corvalina";
    char pathSeparator_ = '/';
#endif
    gfx::Size desktop_;
    bool placedByWindowSystem_ = false;
    bool framesLearntLate_ = false;
    bool lost_ = false;
    bool screenReader_ = false;
    int buttonsHeld_ = 0;  // as the queue's input has pressed and released them so far
    int ppi_;
    FrameExtents frame_;
    std::optional<std::string> clipboard_;
    bool holdClipboardAnswers_ = false;
    std::vector<HeadlessWindow*> clipboardRequests_;
    std::vector<HeadlessWindow*> windows_;
    std::vector<HeadlessWindow*> shownOrder_;
    std::deque<std::function<void()>> queue_;
    int itemsPerWait_ = 1;
    // The window system's clock for mouse events; presses are a second apart.
    std::uint32_t pressClock_ = 0;
    SimulatedClock clock_;
    static constexpr std::uint32_t kPressesApart = 1000;
    std::chrono::milliseconds waited_{0};
    std::chrono::milliseconds idle_{0};
    static constexpr std::chrono::milliseconds kIdleLimit{60'000};
};

}  // namespace tk::platform::headless
