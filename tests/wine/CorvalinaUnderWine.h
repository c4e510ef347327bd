#pragma once

// The fixture of the tests that only Windows has (its look, its installer, what the system
// keeps of a window), over the Wine driver that also plays the trick (TrickSuite).

#include <functional>
#include <optional>
#include <string>

#include "tests/e2e/ProgramDriver.h"
#include "tests/e2e/TrickPages.h"
#include "tests/wine/WineDriver.h"

namespace wine {

using e2e::Box;
using e2e::Page;
using e2e::Screenshot;
using namespace e2e::controls;

class CorvalinaUnderWine : public ::testing::Test {
protected:
    static WineSession& session() { return WineSession::get(); }
    e2e::XSession& x() { return session().x(); }

    void start(const std::string& exe = CORVALINA_WINDOWS_EXE) { ASSERT_TRUE(windows_.start(exe)); }
    const WineWindow& mainWindow() const { return windows_.mainWindow(); }
    std::optional<WineWindow> waitForWindow(const std::function<bool(const WineWindow&)>& accept) {
        return windows_.waitForWindow(accept);
    }
    std::optional<WineWindow> waitForMessage() { return windows_.waitForMessageWindow(); }
    Screenshot clientArea() { return windows_.clientArea(); }
    // The client area once the program has finished painting, or as it was when it did not.
    Screenshot settledClientArea() {
        return e2e::settledClientArea(windows_).value_or(windows_.clientArea());
    }

    static std::string screenshotPath(const std::string& label) { return e2e::screenshotPath(label); }
    static bool shows(const Screenshot& picture, const Page& page) { return e2e::shows(picture, page); }
    ::testing::AssertionResult waitForPage(const Page& page) { return e2e::waitForPage(windows_, page); }
    ::testing::AssertionResult advance(int advances) { return e2e::advance(windows_, advances); }
    void click(const Box& control) { windows_.click(control); }
    std::optional<int> waitForExit() { return windows_.waitForExit(); }
    void stop() { windows_.stop(); }

    WineDriver windows_;
};

}  // namespace wine
