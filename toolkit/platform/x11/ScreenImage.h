#pragma once

// The window's pixels as last presented. present() copies the changed area of the canvas
// into an XImage and puts just that area on screen; an Expose puts the kept pixels back
// without asking the core to paint. With MIT-SHM the image lives in a segment the server
// reads directly, so a put sends no pixels through the socket.

#include <vector>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class ScreenImage {
public:
    ScreenImage(Connection& connection, ::Window window);
    ~ScreenImage();
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    void present(const gfx::Canvas& canvas, gfx::Rect area);
    void repaint(gfx::Rect area);

private:
    void allocate(gfx::Size size);
    bool allocateShared(gfx::Size size);
    void allocatePlain(gfx::Size size);
    void release();
    void copy(const gfx::Canvas& canvas, gfx::Rect area);
    void put(gfx::Rect area);

    Connection& connection_;
    ::Window window_;
    GC gc_;
    Visual* visual_;
    int depth_;
    XImage* image_ = nullptr;
    gfx::Size size_;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    // The server may still be reading the segment from the last put.
    bool sharedPutPending_ = false;
    std::vector<char> plainPixels_;
};

}  // namespace tk::platform::x11
