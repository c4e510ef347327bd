#pragma once

// A wlroots compositor for tests: sway headless with software rendering, in a runtime folder
// of its own (in a user namespace when run as root, which sway refuses). Unlike weston it
// draws the frames of the windows that ask for them (xdg-decoration) and tiles ordinary
// windows. It has no input devices: keys go in through a virtual keyboard (wtype), pictures
// come out by grim, and swaymsg tells where each window is.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/Screenshot.h"

namespace e2e {

// A window as sway shows it, in the output's device pixels.
struct SwayView {
    int pid = 0;
    std::string title;
    std::string appId;
    bool floating = false;
    Box content;            // the box sway gives the client, without the frame it draws around it
    int surfaceWidth = 0;   // what the client drew: a window of fixed size keeps it, and sway
    int surfaceHeight = 0;  // centres it in a larger box
    Box outer;              // with that frame (title bar and borders)
};

class Sway {
public:
    // Whether sway and the tools the tests drive it with are installed.
    static bool available();

    // A 1024×768 output of device pixels at an integer `scale`; `config` goes at the end of
    // sway's configuration.
    explicit Sway(int scale = 1, const std::string& config = {});
    ~Sway();
    Sway(const Sway&) = delete;
    Sway& operator=(const Sway&) = delete;

    // What a client needs in its environment to reach the compositor (no X display).
    std::map<std::string, std::optional<std::string>> clientEnvironment() const;
    // One of sway's commands, as `swaymsg` runs it; what it answered.
    std::string command(const std::string& text);
    std::vector<SwayView> views();
    // The whole output, in device pixels.
    Screenshot screen();
    // The same as a PNG file, compressed as grim writes it.
    void savePng(const std::string& path, const Box& part);
    // Keys by their names (Tab, Return) to the window that has the keyboard. Each call makes a
    // new virtual keyboard, which a client learns of before the keys come.
    void keys(const std::vector<std::string>& names);
    int scale() const { return scale_; }

private:
    std::string clientVariables() const;

    std::string runtimeDirectory_;
    std::string socket_;
    std::string ipcSocket_;
    int scale_;
    std::unique_ptr<ChildProcess> compositor_;
};

}  // namespace e2e
