#pragma once

// A 32-bit software canvas. Every drawing call is clipped to the clip rectangle and
// shifted by the origin, so a control can paint itself in its own coordinates.
// ClipScope narrows both for the duration of one control's paint.

#include <string_view>
#include <vector>

#include "toolkit/graphics/Geometry.h"
#include "toolkit/graphics/Image.h"

namespace tk::gfx {

class Font;

using Rgb = std::uint32_t;  // 0xRRGGBB

class Canvas {
public:
    explicit Canvas(Size size = {});

    Size size() const { return size_; }
    int width() const { return size_.width; }
    int height() const { return size_.height; }
    // Contents are lost on resize.
    void resize(Size size);

    const Pixel* pixels() const { return pixels_.data(); }
    Rgb pixel(int x, int y) const;  // canvas coordinates, no origin

    Point origin() const { return origin_; }
    Rect clip() const { return clip_; }  // canvas coordinates

    void fillRect(Rect r, Rgb color);
    // A one-pixel checkerboard: `even` where x + y is even in the caller's coordinates.
    void fillChecker(Rect r, Rgb even, Rgb odd);
    void setPixel(Point p, Rgb color);
    void drawHLine(int x0, int x1, int y, Rgb color);  // x0..x1-1
    void drawVLine(int x, int y0, int y1, Rgb color);  // y0..y1-1
    // The dotted focus rectangle: every other pixel of its outline.
    void drawFocusRect(Rect r, Rgb color);
    // An opaque copy with the image's top-left at `at`.
    void drawImage(Point at, const Image& image);
    // Windows-1252 text with the font's top (ascent line minus ascent) at `topLeft.y`.
    void drawText(Point topLeft, std::string_view win1252, const Font& font, Rgb color);

private:
    friend class ClipScope;
    Size size_;
    std::vector<Pixel> pixels_;
    Point origin_;
    Rect clip_;
};

// Moves the origin by `offset` and narrows the clip to `area` (in the new coordinates)
// until the scope ends.
class ClipScope {
public:
    ClipScope(Canvas& canvas, Point offset, Rect area);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    Canvas& canvas_;
    Point savedOrigin_;
    Rect savedClip_;
};

}  // namespace tk::gfx
