#pragma once

// The Linux Corvalina on a private Xvfb: the X server, a window manager when asked for, the
// test's own X connection and the program, each started anew by start() and ended with the
// driver.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ProgramDriver.h"
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/SilentWindowManager.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace e2e {

struct StartOptions {
    int desktopWidth = 1024;
    int desktopHeight = 768;
    bool windowManager = false;                // openbox
    bool silentWindowManager = false;          // one that never answers (SilentWindowManager.h)
    std::string resources;                     // RESOURCE_MANAGER before the program starts
    std::string executable;                    // the built one (or CORVALINA_E2E_EXECUTABLE) when empty
    std::string stderrPath;                    // the program's standard error goes here when not empty
    int depth = 24;                            // of the screen
    std::vector<std::string> serverArguments;  // for Xvfb, such as {"-cc", "0"} for its visual
    // The program starts without these descriptors, and with these variables on top of the
    // test's own.
    std::vector<int> closedDescriptors;
    std::map<std::string, std::string> environment;
    std::vector<std::string> keysyms;  // put on the keyboard before the program starts
    // The keyboard's groups (setxkbmap layouts), the last one active, before the program starts.
    std::vector<std::string> keyboardLayouts;
};

class XvfbDriver : public ProgramDriver {
public:
    // With no window manager the program handles Alt+F4 itself; the box, open, takes the keys.
    static std::vector<Closing> waysToClose(bool messageOpen);

    ::testing::AssertionResult start(const StartOptions& options);
    // The density as Xft.dpi in the server's resources, where desktops keep it.
    ::testing::AssertionResult start(int dotsPerInch) override;
    void click(const Box& control) override;
    void key(const std::string& chord) override;
    Screenshot clientArea() override;
    Screenshot desktop() override;
    Box outerBox() override;
    std::optional<Box> waitForMessage() override;
    void close(Closing how) override;
    std::optional<int> waitForExit() override;
    std::chrono::milliseconds paintingPause() const override { return std::chrono::milliseconds(100); }

    XSession& session() { return *session_; }
    ChildProcess& program() { return *program_; }
    SilentWindowManager& silentWindowManager() { return *silentWindowManager_; }
    ::Window mainWindow() const { return main_; }
    const std::string& display() const { return server_->display(); }
    void killServer() { server_->kill(); }

    // The information box once it shows and has the keys, as a person waits to type to it.
    std::optional<::Window> waitForMessageWindow();
    bool waitForMessageGone(::Window message);

private:
    void stop();

    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<WindowManager> windowManager_;
    std::unique_ptr<SilentWindowManager> silentWindowManager_;
    std::unique_ptr<XSession> session_;
    std::unique_ptr<ChildProcess> program_;
    ::Window main_ = None;
};

}  // namespace e2e
