#pragma once

// The real Corvalina as a person uses it, whatever system it runs on: start it, click its
// controls, press keys, look at its client area, find the information box, close it and learn
// its exit code. A driver does each the way its system has; where systems truly differ
// (frames, fonts, timings, the ways to close a window) the driver says so, and the tests of
// the trick are written once over it.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/e2e/TrickPages.h"
#include "tests/e2e/harness/Screenshot.h"

namespace e2e {

// What a person does, outside the client area, to end the program.
enum class Closing {
    FrameClose,    // the frame's close button, or the close a window manager sends for it
    AltF4,         // the keys, to the active window
    TaskbarEntry,  // Close in the menu of the program's taskbar entry
    EndOfSession,  // the user logs off
};

const char* nameOf(Closing how);

class ProgramDriver {
public:
    virtual ~ProgramDriver() = default;

    // Starts the program on a 1024×768 desktop of `dotsPerInch` and waits for its main window;
    // whatever this driver started before ends first.
    virtual ::testing::AssertionResult start(int dotsPerInch) = 0;
    // A click in the middle of `control`, a box in client coordinates.
    virtual void click(const Box& control) = 0;
    // Presses and releases keys named like xdotool's: "Return", "shift+Tab", "alt+F4".
    virtual void key(const std::string& chord) = 0;
    virtual Screenshot clientArea() = 0;
    // Everything on the desktop, for a failure's evidence.
    virtual Screenshot desktop() = 0;
    // The main window on the desktop, its frame included.
    virtual Box outerBox() = 0;
    // The information box's outer box on the desktop once it shows.
    virtual std::optional<Box> waitForMessage() = 0;
    // `how` must be one of waysToClose() of the driver's class.
    virtual void close(Closing how) = 0;
    // The exit code, when the program ends within the time its system may take.
    virtual std::optional<int> waitForExit() = 0;
    // Two looks at the client area this far apart that agree: the program has finished painting.
    virtual std::chrono::milliseconds paintingPause() const = 0;
    // Whether the program's window goes where it asks; a Wayland compositor places it itself.
    virtual bool placesItsWindow() const { return true; }
};

// A picture's path named after the running test and `label`, in this test program's folder.
std::string screenshotPath(const std::string& label);
void save(const Screenshot& picture, const std::string& label);

// Waits until the client area shows `page`, and keeps a picture of it; when it does not, the
// failure names the picture of the desktop it keeps instead.
::testing::AssertionResult waitForPage(ProgramDriver& program, const Page& page);
// Clicks Inizia, then Avanza, to reach the page after `advances` presses.
::testing::AssertionResult advance(ProgramDriver& program, int advances);
// The client area once the program has finished painting; empty when it never did.
std::optional<Screenshot> settledClientArea(ProgramDriver& program);

}  // namespace e2e
