#pragma once

// The window's pixels as last presented, kept by the X server in a pixmap of the canvas's
// size, and the X primitives that carry out a present plan (PresentPlan.h): plain parts of
// what is stored are filled in the pixmap itself and the rest is sent straight from the
// canvas's own memory with XPutImage (no copy on our side); copies go from the pixmap to the
// window, fills to the window. An Expose copies from the pixmap again without asking the core
// to paint. The window itself has no background, so that nothing is ever cleared under the
// canvas (no flicker).

#include <optional>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/CanvasPlacement.h"
#include "toolkit/platform/PresentPlan.h"
#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class ScreenImage {
public:
    ScreenImage(Connection& connection, ::Window window);
    ~ScreenImage();
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    // `area` in canvas coordinates; repaint's in client coordinates.
    void present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement);
    void repaint(gfx::Rect area);
    void setBackground(gfx::Rgb colour);

private:
    void resize(gfx::Size size);
    // Plain parts are filled by the server; only the rest travels as pixels.
    void store(const gfx::Canvas& canvas, gfx::Rect area);
    void fillKept(gfx::Rect area, gfx::Rgb colour);
    void sendPixels(const gfx::Canvas& canvas, gfx::Rect area);
    void show(const ScreenUpdate& update);

    Connection& connection_;
    ::Window window_;
    GC gc_;
    Visual* visual_;
    int depth_;
    Pixmap kept_ = None;
    ShownFrame shown_;
    std::optional<gfx::Rgb> background_;
};

}  // namespace tk::platform::x11
