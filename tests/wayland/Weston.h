#pragma once

// A real Wayland compositor for tests: weston on its X11 backend inside a private Xvfb, so
// that a person's pointer and keys go in by XTEST and pictures come out of the X server. Its
// scene graph (weston --debug) tells where the compositor put each window, which no Wayland
// client may learn.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/Screenshot.h"
#include "tests/e2e/harness/XSession.h"
#include "tests/e2e/harness/Xvfb.h"

namespace e2e {

// A toplevel window as the compositor shows it.
struct ShownToplevel {
    int pid = 0;
    int surface = 0;  // the client's object id of its wl_surface
    std::string title;
    std::string appId;
    Box box;  // on the screen, frame included when the client draws it
};

class Weston {
public:
    // An output of `width`×`height` logical pixels at an integer `scale`; everything below is
    // in the X server's (device) pixels, the first output's. `secondScale`: a second output of
    // the same logical size at that scale, right of the first (on screen too).
    Weston(int width, int height, int scale = 1, int secondScale = 0);
    // The kiosk shell instead of the desktop: every window as large as the output, as a
    // compositor asks of a maximized window (the client must take the size it is given).
    static std::unique_ptr<Weston> kiosk(int width, int height);
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    const std::string& socket() const { return socket_; }
    const std::string& runtimeDirectory() const { return runtimeDirectory_; }
    // What a client needs in its environment to reach the compositor.
    std::map<std::string, std::optional<std::string>> clientEnvironment() const;
    // Makes this process a client of the compositor (for the backend under test in process).
    void becomeClient() const;
    const std::string& xDisplay() const { return server_->display(); }
    int scale() const { return scale_; }
    XSession& session() { return *session_; }
    bool running();
    // Ends the compositor at once, as if it crashed.
    void kill();

    // The toplevels on screen, topmost first.
    std::vector<ShownToplevel> toplevels();
    // Returns once the compositor has drawn the screen anew. weston looks for the window under
    // the pointer among the views it drew last, so a window mapped since its last drawing
    // takes no pointer input yet: wait for this once a new window shows, before clicking it.
    void waitForRepaint();
    // The whole output, as the X server shows it; the compositor's pointer moved off it first.
    Screenshot screen();
    // Pointer and keys, in screen coordinates.
    void pointerTo(int x, int y);
    void click(int x, int y);
    void leftButton(bool down);
    void key(const std::string& chord);

private:
    Weston(int width, int height, int scale, int secondScale, const std::string& shell);

    // weston on X11 follows the pointer by how far it moved, and learns where it is only when
    // it enters weston's window; it can lose a move (seen at a fresh start), after which every
    // click lands off by as much. Before the pointer moves, weston is told where it is.
    void tellWhereThePointerIs();

    std::unique_ptr<Xvfb> server_;
    std::unique_ptr<XSession> session_;
    // Its own connection, on which the screen's DAMAGE reports arrive.
    std::unique_ptr<XSession> repaints_;
    unsigned long damage_ = 0;
    int damageEvent_ = 0;
    std::unique_ptr<ChildProcess> compositor_;
    std::string runtimeDirectory_;
    std::string socket_;
    int width_;
    int height_;
    int scale_;
    std::pair<int, int> pointer_{-1, -1};
    bool buttonHeld_ = false;
};

// The compositor on a 1024×768 screen that a whole test program shares, started when first
// asked for and again after a test ended it.
Weston& sharedWeston();

}  // namespace e2e
