#pragma once

// The test's own connection to the X server: it finds the program's windows, reads their
// properties and geometry, acts as a person would (XTest pointer and keys, the window
// manager's close message) and takes screenshots.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/harness/Screenshot.h"

namespace e2e {

template <typename Predicate>
bool waitUntil(Predicate done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class XSession {
public:
    explicit XSession(const std::string& display);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    Display* display() const { return display_; }
    ::Window root() const { return root_; }
    Box rootBox() const;

    bool windowManagerRunning();

    // The viewable client windows of a process (looked for through window-manager frames).
    std::vector<::Window> windowsOf(pid_t pid);
    // Waits for the first viewable window of `pid` that `accept` takes.
    template <typename Accept>
    std::optional<::Window> waitForWindow(pid_t pid, Accept accept, std::chrono::milliseconds limit) {
        std::optional<::Window> found;
        waitUntil(
            [&] {
                for (const ::Window w : windowsOf(pid))
                    if (accept(w)) found = w;
                return found.has_value();
            },
            limit);
        return found;
    }
    bool viewable(::Window window);
    // Whether keys typed now go to `window` (or a window inside it).
    bool hasFocus(::Window window);

    // An 8-bit property as stored (STRING or UTF8_STRING bytes); empty when missing.
    std::optional<std::string> text(::Window window, const char* property);
    std::string typeOf(::Window window, const char* property);
    std::vector<unsigned long> numbers(::Window window, const char* property);
    std::vector<std::string> atomNames(::Window window, const char* property);
    std::optional<::Window> transientFor(::Window window);
    XSizeHints sizeHints(::Window window);

    // In root coordinates: the client area, and the client area plus the frame extents.
    Box clientBox(::Window window);
    Box outerBox(::Window window);

    // A click at client coordinates of `window`, with the left button unless told otherwise.
    void click(::Window window, int x, int y, unsigned button = 1);
    // The pointer moved to client coordinates of `window`, with the left button held or not.
    void pointerTo(::Window window, int x, int y);
    void leftButton(bool down);
    // Presses and releases keys named like xdotool's: "Return", "shift+Tab", "ctrl+v", "egrave".
    void key(const std::string& chord);
    // Puts a keysym on the keyboard now (as key() does on first use), so that a program
    // started later has it in its own map from the start.
    void bind(const std::string& keysymName);
    // Gives the keyboard these layouts as its groups (setxkbmap) and makes the last one the
    // active group, as a person switching to it would.
    void useKeyboardLayouts(const std::vector<std::string>& layouts);
    // What a window manager sends when the user closes the window.
    void requestClose(::Window window);

    // What the CLIPBOARD's owner (once there is one) hands out as UTF8_STRING, whole or in
    // pieces (INCR); empty when nobody takes the clipboard or its owner does not answer
    // within `limit`.
    std::optional<std::string> clipboardText(std::chrono::milliseconds limit);

    Screenshot capture(::Window window);
    // Only `part` of the client area (client coordinates), for windows too big to hold whole.
    Screenshot capture(::Window window, Box part);
    // Every colour (0xRRGGBB) the cells of the window's colormap hold; empty for a TrueColor
    // window, which shows what its masks can.
    std::vector<std::uint32_t> colormapColours(::Window window);
    void setRootResources(const std::string& resources);

private:
    Screenshot capture(::Window window, std::optional<Box> part);
    std::optional<Screenshot> tryCapture(::Window window, std::optional<Box> part);
    std::optional<std::string> readPieces(::Window requestor, std::chrono::milliseconds limit);
    Atom atom(const char* name);
    KeyCode keycodeFor(KeySym keysym, bool& needsShift);

    Display* display_ = nullptr;
    ::Window root_ = None;
};

}  // namespace e2e
