/*
 * Plays the trick on the real program under Wine: clicks and keys go in through the X display,
 * pictures come back from its root window, and windows are found in the session's list. start()
 * has to succeed first, since it fills main_, from which clicks, captures and closing take their
 * places on the screen. waitForWindow() is the common way to a window and refreshes main_ on each
 * look. The Wine session outlives a driver, so the destructor ends the program and then sets back
 * a changed density.
 */
#include "tests/wine/WineDriver.h"

#include <algorithm>
#include <thread>

#include "tests/e2e/harness/XSession.h"

namespace wine {
namespace {

constexpr const char* kDesktopKey = "HKCU\\Control Panel\\Desktop";

// What LogPixels holds now: the session is one for the whole test program, and changing it
// restarts Wine, so it changes only when a test asks for another density.
int& sessionDensity() {
    // Outlives the single driver, as the session does. It is not read from the registry: 96 is
    // taken as the value the session begins with.
    static int dotsPerInch = 96;
    return dotsPerInch;
}

}  // namespace

std::vector<e2e::Closing> WineDriver::waysToClose(bool messageOpen) {
    using e2e::Closing;
    if (messageOpen) return {Closing::TaskbarEntry, Closing::EndOfSession};
    return {Closing::FrameClose, Closing::AltF4, Closing::TaskbarEntry};
}

WineDriver::~WineDriver() {
    // An exception leaving a destructor would end the whole test program, so it is reported as a
    // failed test instead.
    try {
        stop();
        if (densityChanged_) useDensity(96);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the Wine session could not be set back: " << e.what();
    }
}

void WineDriver::stop() {
    if (program_ && program_->running()) {
        // The handle goes first, then the session ends what still runs. A program that has already
        // exited needs only the reset below.
        program_.reset();
        session().endPrograms();
    }
    program_.reset();
}

void WineDriver::useDensity(int dotsPerInch) {
    if (sessionDensity() == dotsPerInch) return;
    session().setUserValue(kDesktopKey, "LogPixels", std::to_string(dotsPerInch));
    // Noted only after the registry value was set: if that throws, the old density still stands
    // here.
    sessionDensity() = dotsPerInch;
    densityChanged_ = true;
}

::testing::AssertionResult WineDriver::start(const std::string& exe, int dotsPerInch) {
    // The order counts: the old program has to be gone before a change of density restarts Wine,
    // and the new one starts after it.
    stop();
    useDensity(dotsPerInch);
    program_ = session().start(exe);
    const auto main = waitForWindow([](const WineWindow& w) { return w.caption == kCaption; });
    if (!main) return ::testing::AssertionFailure() << "the main window did not show";
    main_ = *main;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WineDriver::start(int dotsPerInch) {
    return start(CORVALINA_WINDOWS_EXE, dotsPerInch);
}

std::optional<WineWindow> WineDriver::waitForWindow(const std::function<bool(const WineWindow&)>& accept) {
    std::optional<WineWindow> found;
    e2e::waitUntil(
        [&] {
            // The loop runs to its end even after a match, so main_ is refreshed wherever it
            // stands in the list; of several matches the last is kept.
            for (const WineWindow& w : session().windows()) {
                // The main window may have moved since it showed: what the system lists now is
                // where its client area is read.
                if (w.handle == main_.handle) main_ = w;
                // Hidden windows and other classes, such as the desktop's taskbar, never reach
                // `accept`.
                if (w.visible && (w.className == "TkWindow" || w.className == "TkDialog") && accept(w))
                    found = w;
            }
            return found.has_value();
        },
        std::chrono::seconds(20));
    return found;
}

std::optional<WineWindow> WineDriver::waitForMessageWindow() {
    return waitForWindow([&](const WineWindow& w) { return w.owner == main_.handle; });
}

void WineDriver::click(const e2e::Box& control) {
    // `control` is relative to the client area. For a button at (231, 304) of 75 by 25 the click
    // lands at (268, 316) from the client's corner.
    x().click(x().root(), main_.client.left + control.left + control.width / 2,
              main_.client.top + control.top + control.height / 2);
}

void WineDriver::key(const std::string& chord) {
    x().key(chord);
}

e2e::Screenshot WineDriver::clientArea() {
    return x().capture(x().root(), main_.client);
}

e2e::Screenshot WineDriver::desktop() {
    return x().capture(x().root());
}

e2e::Box WineDriver::outerBox() {
    // The wait is there for a fresh reading of the window's place; if it is not visible within 20
    // s the box is empty.
    const auto main = waitForWindow([&](const WineWindow& w) { return w.handle == main_.handle; });
    return main ? main->outer : e2e::Box{};
}

std::optional<e2e::Box> WineDriver::waitForMessage() {
    const auto message = waitForMessageWindow();
    if (!message) return std::nullopt;
    return message->outer;
}

void WineDriver::close(e2e::Closing how) {
    switch (how) {
        case e2e::Closing::FrameClose:
            // The rightmost of the caption's three buttons.
            x().click(x().root(), main_.outer.left + main_.outer.width - 15, main_.outer.top + 13);
            return;
        case e2e::Closing::AltF4:
            x().key("alt+F4");
            return;
        case e2e::Closing::TaskbarEntry: {
            // The entry's menu on the desktop's taskbar, and its Close.
            const auto windows = session().windows();
            // `tray` points into `windows`, which is why the list is kept in a variable.
            const auto tray = std::find_if(windows.begin(), windows.end(), [](const WineWindow& w) {
                return w.className == "Shell_TrayWnd";
            });
            if (tray == windows.end()) throw std::runtime_error("the Wine desktop has no taskbar");
            // Button 3 is the right one in X, which opens the entry's menu.
            x().click(x().root(), 140, tray->outer.top + tray->outer.height / 2, 3);
            // Nothing here tells when the menu is open, so it gets a fixed time before the key.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            x().key("c");
            return;
        }
        case e2e::Closing::EndOfSession:
            session().endSession();
            return;
    }
}

std::optional<int> WineDriver::waitForExit() {
    // Needs a start() with no stop() since: program_ is null otherwise.
    return program_->waitForExit(std::chrono::seconds(20));
}

}  // namespace wine
