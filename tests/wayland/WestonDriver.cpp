/*
 * Runs the program under test as a client of weston and works it with pointer and keys as a person
 * would. start() has to succeed first: it launches the program and records the main window's
 * surface and box, on which the other methods rely. Clicks and crops use the recorded box, which
 * outerBox() refreshes after the window has moved or changed size. A message is recognised as a
 * toplevel of the same process with another surface.
 */
#include "tests/wayland/WestonDriver.h"

#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "tests/e2e/harness/XSession.h"

namespace e2e {

std::vector<Closing> WestonDriver::waysToClose(bool messageOpen) {
    // An open message has the keyboard, so Alt+F4 would not reach the main window.
    if (messageOpen) return {Closing::FrameClose};
    return {Closing::FrameClose, Closing::AltF4};
}

WestonDriver::~WestonDriver() {
    program_.reset();
}

::testing::AssertionResult WestonDriver::start(
    const std::map<std::string, std::optional<std::string>>& environment, const std::string& stderrPath) {
    // The old run ends before the new one is launched; the assignment below alone would start the
    // new one first.
    program_.reset();
    LaunchOptions launch;
    launch.stderrPath = stderrPath;
    launch.environment = weston_.clientEnvironment();
    launch.environment["DISPLAY"] = std::nullopt;
    launch.environment["CORVALINA_PLATFORM"] = std::nullopt;
    // Laid over last, so a test can replace the settings above.
    for (const auto& [name, value] : environment) launch.environment[name] = value;
    program_ = std::make_unique<ChildProcess>(CORVALINA_EXECUTABLE, std::vector<std::string>{}, launch);
    std::optional<ShownToplevel> shown;
    const bool appeared = waitUntil(
        [&] {
            for (const ShownToplevel& t : weston_.toplevels())
                if (t.pid == program_->pid()) shown = t;
            return shown.has_value();
        },
        std::chrono::seconds(20));
    if (!appeared) return ::testing::AssertionFailure() << "the main window did not show";
    weston_.waitForRepaint();
    mainSurface_ = shown->surface;
    mainBox_ = shown->box;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WestonDriver::start(int dotsPerInch) {
    // The scale is fixed when weston starts: at scale 2 only 192 is accepted.
    if (dotsPerInch != 96 * weston_.scale())
        return ::testing::AssertionFailure()
               << "this weston shows " << 96 * weston_.scale() << " dots per inch";
    // The type is spelled out because a bare {} would choose the int overload, this very method.
    return start(std::map<std::string, std::optional<std::string>>{});
}

std::optional<ShownToplevel> WestonDriver::toplevel(int surface) {
    // Surface ids are unique only within one client, so the process is compared too.
    for (const ShownToplevel& t : weston_.toplevels())
        if (t.pid == program_->pid() && t.surface == surface) return t;
    return std::nullopt;
}

Box WestonDriver::clientBox() const {
    // The side width also counts at the bottom. With a side of 4 and a top of 30 at scale 1, a
    // 400x300 window would leave 392x266.
    const int side = kWindowFrame.side * weston_.scale(), top = kWindowFrame.top * weston_.scale();
    return {mainBox_.left + side, mainBox_.top + top, mainBox_.width - 2 * side,
            mainBox_.height - top - side};
}

void WestonDriver::click(const Box& control) {
    // Controls are placed from the client area's corner: one of 80x24 at 10,20 is clicked 50 right
    // of it and 32 below.
    const Box client = clientBox();
    weston_.click(client.left + control.left + control.width / 2,
                  client.top + control.top + control.height / 2);
}

void WestonDriver::key(const std::string& chord) {
    weston_.key(chord);
}

Screenshot WestonDriver::clientArea() {
    // Cut from a picture of the whole screen, so a message lying over the window shows in it.
    return weston_.screen().crop(clientBox());
}

Screenshot WestonDriver::desktop() {
    return weston_.screen();
}

Box WestonDriver::outerBox() {
    // Once the window is gone, its last known box is returned.
    if (const auto shown = toplevel(mainSurface_)) mainBox_ = shown->box;
    return mainBox_;
}

std::optional<Box> WestonDriver::waitForMessage() {
    std::optional<Box> found;
    waitUntil(
        [&] {
            for (const ShownToplevel& t : weston_.toplevels())
                if (t.pid == program_->pid() && t.surface != mainSurface_) found = t.box;
            return found.has_value();
        },
        std::chrono::seconds(10));
    if (found) {
        weston_.waitForRepaint();
        // The compositor hands it the keys as it maps it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return found;
}

bool WestonDriver::messageOpen() {
    // Looks once, without waiting as waitForMessage() does.
    for (const ShownToplevel& t : weston_.toplevels())
        if (t.pid == program_->pid() && t.surface != mainSurface_) return true;
    return false;
}

void WestonDriver::close(Closing how) {
    switch (how) {
        case Closing::FrameClose:
            // The close button at the caption's right end.
            weston_.click(mainBox_.left + mainBox_.width - (kWindowFrame.side + 10) * weston_.scale(),
                          mainBox_.top + (kWindowFrame.side + 9) * weston_.scale());
            return;
        case Closing::AltF4:
            weston_.key("alt+F4");
            return;
        // waysToClose() offers neither of these; asking for one throws.
        case Closing::TaskbarEntry:
        case Closing::EndOfSession:
            break;
    }
    throw std::logic_error(std::string("weston has no way to close by ") + nameOf(how));
}

std::optional<int> WestonDriver::waitForExit() {
    return program_->waitForExit(std::chrono::seconds(10));
}

}  // namespace e2e
