#pragma once

// The Windows build of Corvalina under Wine, used as a person would use it. One Xvfb and one
// Wine prefix (made by tests/windows/wine-prefix.sh, with Wine's virtual desktop of 1024×768
// and its classic frames) serve the whole test program: a prefix takes seconds to make, a
// warm start of the program a third of a second. Wine draws every window into the one X
// window of its desktop, so what the Windows side knows of a window (its place, its caption,
// its owner) is asked of the session with window_list.exe; pixels and input (XTEST) go
// through X as they would for a person in front of the screen.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace wine {

struct WineWindow {
    unsigned long long handle = 0;
    unsigned long long owner = 0;
    bool visible = false;
    bool enabled = false;
    bool icon = false;  // the system has an icon for its caption
    e2e::Box outer;     // in desktop coordinates
    e2e::Box client;    // the same
    std::string className;
    std::string caption;  // UTF-8
};

class WineSession {
public:
    // Made once for the test program, at its first use.
    static WineSession& get();
    ~WineSession();

    e2e::XSession& x() { return *session_; }
    const std::string& display() const { return server_->display(); }

    // Starts a Windows program in the session; its exit code is the program's own.
    std::unique_ptr<e2e::ChildProcess> start(const std::string& exe);
    // Every top-level window of the session, visible or not.
    std::vector<WineWindow> windows();
    // What Windows sends every program when the user logs off.
    void endSession();
    // Ends every Windows program of the session, as a failing test may leave some.
    void endPrograms();
    // Sets a value under HKCU, then restarts Wine so that everything reads it anew.
    void setUserValue(const std::string& key, const std::string& name, const std::string& dword);
    // Imports registry settings (the text of a .reg file), then restarts Wine likewise.
    void importSettings(const std::string& regFile);
    // Back to the settings the session started with (the classic look).
    void restoreSettings();
    // Runs a Windows program to its end; its standard output, when asked for, in `output`.
    int run(const std::vector<std::string>& commandLine, std::string* output = nullptr);
    // The prefix's folder, where its drive C: lies.
    const std::string& prefix() const { return prefix_; }
    // A Linux path as Windows programs of the session name it.
    static std::string windowsPath(const std::string& path);

private:
    WineSession();
    void runScript(const std::string& script, const std::vector<std::string>& args);
    e2e::LaunchOptions launchOptions() const;

    std::string prefix_;
    std::unique_ptr<e2e::Xvfb> server_;
    std::unique_ptr<e2e::XSession> session_;
};

}  // namespace wine
