#pragma once

// The real Corvalina executable on a private Xvfb, used as a person would use it. The
// fixture knows where the controls sit in the client area and what each page of the trick
// shows, so tests can click by control name and recognise pages in screenshots.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/SilentWindowManager.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace e2e {

// Control boxes in client coordinates at 96 dots per inch.
namespace controls {
constexpr Box label1{221, 175, 93, 13};
constexpr Box label2{183, 200, 170, 13};
constexpr Box label3{96, 8, 345, 52};
constexpr Box memo1{139, 64, 273, 73};
constexpr Box memo2{176, 160, 185, 65};
constexpr Box memo3{175, 80, 185, 49};
constexpr Box button1{456, 304, 75, 25};  // "Avanza --->"
constexpr Box button2{231, 304, 75, 25};  // "Inizia"
constexpr Box button3{456, 16, 75, 25};   // "Informazioni"
// Parts of the client area that only one control can ever cover.
constexpr Box memo1FirstLine{139, 64, 273, 14};
constexpr Box memo2FirstLine{176, 160, 185, 8};
}  // namespace controls

// A page of the trick as the screen shows it: boxes where something is drawn and boxes
// that must hold nothing but the window's colour.
struct Page {
    const char* name;
    std::vector<Box> drawn;
    std::vector<Box> plain;
};

const Page& titlePage();
const Page& page1();
const Page& page2();
const Page& page3();
// The pages in the order the trick shows them.
const Page& pageAfter(int advances);

struct StartOptions {
    int desktopWidth = 1024;
    int desktopHeight = 768;
    bool windowManager = false;        // openbox
    bool silentWindowManager = false;  // one that never answers (SilentWindowManager.h)
    std::string resources;             // RESOURCE_MANAGER before the program starts
    std::string executable;            // the built one (or CORVALINA_E2E_EXECUTABLE) when empty
    std::string stderrPath;            // the program's standard error goes here when not empty
    int depth = 24;                    // of the screen
    std::vector<std::string> serverArguments;  // for Xvfb, such as {"-cc", "0"} for its visual
    // The program starts without these descriptors, and with these variables on top of the
    // test's own.
    std::vector<int> closedDescriptors;
    std::map<std::string, std::string> environment;
    std::vector<std::string> keysyms;  // put on the keyboard before the program starts
    // The keyboard's groups (setxkbmap layouts), the last one active, before the program starts.
    std::vector<std::string> keyboardLayouts;
};

class CorvalinaOnXvfb : public ::testing::Test {
protected:
    // Starts everything and waits for the main window; whatever ran before stops first.
    void start(const StartOptions& options = {});

    XSession& session() { return *session_; }
    ChildProcess& program() { return *program_; }
    SilentWindowManager& silentWindowManager() { return *silentWindowManager_; }
    ::Window mainWindow() const { return main_; }

    const std::string& display() const;
    void killServer();

    void click(const Box& control);
    // Waits until two screenshots in a row are the same: the program has finished painting.
    bool waitUntilSettled();
    // Saves the main window's client area as a PNG named after the test and `label`.
    Screenshot shot(const std::string& label);
    bool shows(const Screenshot& picture, const Page& page) const;
    // Waits until the main window shows `page`; saves a screenshot of it.
    ::testing::AssertionResult waitForPage(const Page& page);
    // Clicks Inizia and Avanza to reach the page after `advances` presses.
    ::testing::AssertionResult advance(int advances);

    // The information message once it shows.
    std::optional<::Window> waitForMessage();
    bool waitForMessageGone(::Window message);
    std::optional<int> waitForExit() { return program_->waitForExit(std::chrono::seconds(10)); }

    std::string screenshotPath(const std::string& label) const;

private:
    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<WindowManager> windowManager_;
    std::unique_ptr<SilentWindowManager> silentWindowManager_;
    std::unique_ptr<XSession> session_;
    std::unique_ptr<ChildProcess> program_;
    ::Window main_ = None;
};

}  // namespace e2e
