/*
 * Poses as an EWMH window manager on a connection of its own: it publishes the properties that
 * programs look for and records requests for frame extents without answering them. No thread runs
 * here; requests wait in the connection's queue until wasAskedBy() collects them.
 * setFrameExtents() gives the answer when the test calls for it.
 */
#include "tests/e2e/harness/SilentWindowManager.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <stdexcept>

namespace e2e {

SilentWindowManager::SilentWindowManager(const std::string& display)
    : display_(XOpenDisplay(display.c_str())) {
    if (!display_) throw std::runtime_error("silent window manager: cannot open display " + display);
    const ::Window root = DefaultRootWindow(display_);
    check_ = XCreateSimpleWindow(display_, root, -1, -1, 1, 1, 0, 0, 0);
    const Atom checkAtom = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    // Clients follow the property from the root to the check window and expect that window to name
    // itself, so both carry the same value.
    for (const ::Window w : {root, check_})
        XChangeProperty(display_, w, checkAtom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check_), 1);
    const Atom supported[] = {XInternAtom(display_, "_NET_FRAME_EXTENTS", False),
                              XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False)};
    XChangeProperty(display_, root, XInternAtom(display_, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
    // The requests go to the root with SubstructureNotifyMask, so this is enough to see them
    // without taking over the mapping of windows.
    XSelectInput(display_, root, SubstructureNotifyMask);
    XSync(display_, False);
}

SilentWindowManager::~SilentWindowManager() {
    const ::Window root = DefaultRootWindow(display_);
    // The root window outlives this connection, so its properties have to be deleted by hand;
    // otherwise later tests would still see the announcement.
    XDeleteProperty(display_, root, XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False));
    XDeleteProperty(display_, root, XInternAtom(display_, "_NET_SUPPORTED", False));
    XDestroyWindow(display_, check_);
    XCloseDisplay(display_);
}

bool SilentWindowManager::wasAskedBy(::Window window) {
    const Atom request = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
    // Brings in the requests the server has handled so far; one that the program has not yet sent
    // is missed, so callers may have to ask again.
    XSync(display_, False);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        // Every request is kept, whichever window it names, so a call about one window does not
        // lose what another asked.
        if (event.type == ClientMessage && event.xclient.message_type == request)
            askedBy_.push_back(event.xclient.window);
    }
    return std::find(askedBy_.begin(), askedBy_.end(), window) != askedBy_.end();
}

void SilentWindowManager::setFrameExtents(::Window window, int left, int right, int top, int bottom) {
    // Xlib takes 32-bit property items as longs, whatever the size of a long, and EWMH fixes the
    // order left, right, top, bottom.
    const long extents[] = {left, right, top, bottom};
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
    XSync(display_, False);
}

}  // namespace e2e
