#pragma once

// The Linux Corvalina on weston (Weston.h), as a person uses it: one compositor for the whole
// test program, the program started anew by start() and ended with the driver. The program
// runs without $DISPLAY, so it cannot fall back to X11.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ProgramDriver.h"
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/wayland/Weston.h"

namespace e2e {

class WestonDriver : public ProgramDriver {
public:
    // The box takes the keys while it is open; Alt+F4 closes the window that has them.
    static std::vector<Closing> waysToClose(bool messageOpen);

    WestonDriver() : weston_(sharedWeston()) {}
    explicit WestonDriver(Weston& weston) : weston_(weston) {}
    ~WestonDriver() override;

    // `environment` on top of the compositor's own variables for its clients.
    ::testing::AssertionResult start(const std::map<std::string, std::optional<std::string>>& environment,
                                     const std::string& stderrPath = {});
    // Only the compositor's density: 96 dots per inch times its scale.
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
    bool placesItsWindow() const override { return false; }

    Weston& weston() { return weston_; }
    // Whether a window of the program other than the main one is on screen.
    bool messageOpen();
    // The main window as the compositor knows it: its title, app_id and box.
    std::optional<ShownToplevel> mainWindow() { return toplevel(mainSurface_); }
    ChildProcess& program() { return *program_; }

private:
    std::optional<ShownToplevel> toplevel(int surface);
    // The main window's client area on the screen.
    Box clientBox() const;

    Weston& weston_;
    std::unique_ptr<ChildProcess> program_;
    int mainSurface_ = 0;
    Box mainBox_;
};

// The frame the program draws around its client where the compositor draws none, in the
// classic metrics at scale 1: a sizable window's, and a dialog's.
struct DrawnFrame {
    int side;
    int top;
};
inline constexpr DrawnFrame kWindowFrame{4, 23};
inline constexpr DrawnFrame kDialogFrame{3, 22};

}  // namespace e2e
