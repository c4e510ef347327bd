#pragma once

// The window's pixels as last presented, kept by the X server in a pixmap of the canvas's
// size. present() fills the plain parts of the changed area in the pixmap itself and sends
// the rest straight from the canvas's own memory with XPutImage (no copy on our side), then
// copies each of the pixmap's parts to where the placement shows it in the window; an
// Expose copies from the pixmap again without asking the core to paint. The client the
// canvas leaves uncovered is filled with the background colour by the server, never kept:
// the window itself has no background, so that nothing is ever cleared under the canvas
// (no flicker).

#include <optional>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/CanvasPlacement.h"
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
    void send(const gfx::Canvas& canvas, gfx::Rect area);
    void fillKept(gfx::Rect area, gfx::Rgb colour);
    void sendPixels(const gfx::Canvas& canvas, gfx::Rect area);
    // Fills what `area` holds of the client that the kept pixels leave uncovered.
    void fillBeyond(gfx::Rect area);

    Connection& connection_;
    ::Window window_;
    GC gc_;
    Visual* visual_;
    int depth_;
    Pixmap kept_ = None;
    gfx::Size size_;
    CanvasPlacement placement_;
    std::optional<unsigned long> background_;
    bool beyondStale_ = false;  // the client the kept pixels leave may show something else
};

}  // namespace tk::platform::x11
