#pragma once

// A window manager that announces itself the EWMH way (_NET_SUPPORTING_WM_CHECK) and then
// does nothing: it neither frames nor answers _NET_REQUEST_FRAME_EXTENTS until the test
// makes it, late, with setFrameExtents. It only notes which windows asked.

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace e2e {

class SilentWindowManager {
public:
    explicit SilentWindowManager(const std::string& display);
    ~SilentWindowManager();
    SilentWindowManager(const SilentWindowManager&) = delete;
    SilentWindowManager& operator=(const SilentWindowManager&) = delete;

    // Whether `window` has sent _NET_REQUEST_FRAME_EXTENTS so far.
    bool wasAskedBy(::Window window);
    // The answer a real window manager would have given, as late as the test likes.
    void setFrameExtents(::Window window, int left, int right, int top, int bottom);

private:
    Display* display_ = nullptr;
    ::Window check_ = None;
    std::vector<::Window> askedBy_;
};

}  // namespace e2e
