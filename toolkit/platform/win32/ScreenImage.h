#pragma once

// The window's pixels as last presented, kept in a DIB section of the canvas's size, and the
// GDI primitives that carry out a present plan (PresentPlan.h): what is stored is copied
// from the canvas into the section, copies go from it to the window, fills to the window. A
// WM_PAINT copies from it again without asking the core to paint. The window class has no
// background brush: nothing is ever erased under the canvas, so nothing flickers.

#include <optional>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/CanvasPlacement.h"
#include "toolkit/platform/PresentPlan.h"
#include "toolkit/platform/win32/Windows.h"

namespace tk::platform::win32 {

class ScreenImage {
public:
    ScreenImage();
    ~ScreenImage();
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    // `area` in canvas coordinates; `placement` says where the canvas shows in the client.
    void present(HWND window, const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement);
    // Puts `update` (client coordinates) of the window on `dc` again.
    void paint(HDC dc, const RECT& update);
    void setBackground(gfx::Rgb colour);

private:
    void resize(gfx::Size size);
    void store(const gfx::Canvas& canvas, gfx::Rect area);
    void show(HDC dc, const ScreenUpdate& update);
    // Until the program names a colour, the system's face colour: what an empty form shows.
    gfx::Rgb background() const;

    HDC memory_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    ShownFrame shown_;
    std::optional<gfx::Rgb> background_;
};

}  // namespace tk::platform::win32
