#pragma once

// The real Corvalina executable on a private Xvfb, for the tests that only X11 has: its
// hostile surroundings, window managers, properties, locales and fonts. The trick itself, the
// same on every system, is TrickSuite's.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/ProgramDriver.h"
#include "tests/e2e/TrickPages.h"
#include "tests/e2e/XvfbDriver.h"

namespace e2e {

class CorvalinaOnXvfb : public ::testing::Test {
protected:
    // Starts everything and waits for the main window; whatever ran before stops first.
    void start(const StartOptions& options = {}) { ASSERT_TRUE(x11_.start(options)); }

    XSession& session() { return x11_.session(); }
    ChildProcess& program() { return x11_.program(); }
    SilentWindowManager& silentWindowManager() { return x11_.silentWindowManager(); }
    ::Window mainWindow() const { return x11_.mainWindow(); }

    const std::string& display() const { return x11_.display(); }
    void killServer() { x11_.killServer(); }

    void click(const Box& control) { x11_.click(control); }
    // Waits until the program has finished painting.
    bool waitUntilSettled() { return settledClientArea(x11_).has_value(); }
    // Saves the main window's client area as a PNG named after the test and `label`.
    Screenshot shot(const std::string& label) {
        Screenshot picture = x11_.clientArea();
        save(picture, label);
        return picture;
    }
    static bool shows(const Screenshot& picture, const Page& page) { return e2e::shows(picture, page); }
    // Waits until the main window shows `page`; saves a screenshot of it.
    ::testing::AssertionResult waitForPage(const Page& page) { return e2e::waitForPage(x11_, page); }
    // Clicks Inizia and Avanza to reach the page after `advances` presses.
    ::testing::AssertionResult advance(int advances) { return e2e::advance(x11_, advances); }

    // The information message once it shows.
    std::optional<::Window> waitForMessage() { return x11_.waitForMessageWindow(); }
    bool waitForMessageGone(::Window message) { return x11_.waitForMessageGone(message); }
    std::optional<int> waitForExit() { return x11_.waitForExit(); }

    static std::string screenshotPath(const std::string& label) { return e2e::screenshotPath(label); }

    XvfbDriver x11_;
};

}  // namespace e2e
