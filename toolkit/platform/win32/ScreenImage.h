#pragma once

// The window's pixels as last presented, kept in a DIB section of the canvas's size.
// present() copies the changed area of the canvas into it and from it to the window; a
// WM_PAINT copies from it again without asking the core to paint. The client beyond the
// canvas is filled with the background colour, never kept, and the window class has no
// background brush: nothing is ever erased under the canvas, so nothing flickers.

#include <optional>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/CanvasPlacement.h"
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
    // Fills what `area` (client coordinates) holds of the client beyond the kept pixels.
    void fillBeyond(HDC dc, gfx::Rect area);
    // Copies the kept pixels that show within `area` (client coordinates).
    void copyShown(HDC dc, gfx::Rect area);

    HDC memory_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ original_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    gfx::Size size_;
    CanvasPlacement placement_;
    std::optional<gfx::Rgb> background_;
    bool beyondStale_ = true;  // the client beyond the kept pixels may show something else
};

}  // namespace tk::platform::win32
