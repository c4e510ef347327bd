#include "toolkit/graphics/Canvas.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tk::gfx {

namespace {

constexpr Pixel kColorMask = 0x00FFFFFF;

std::string describeSize(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

}  // namespace

Canvas::Canvas(Size size) {
    resize(size);
}

void Canvas::resize(Size size) {
    if (size.width < 0 || size.height < 0)
        throw std::invalid_argument("Canvas::resize: negative size " + describeSize(size));
    size_ = size;
    pixels_.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 0);
    origin_ = {};
    clip_ = {0, 0, size.width, size.height};
}

Rgb Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.width || y >= size_.height)
        throw std::out_of_range("Canvas::pixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") lies outside the " + describeSize(size_) + " canvas");
    return pixels_[static_cast<std::size_t>(y) * size_.width + x];
}

void Canvas::fillRect(Rect r, Rgb color) {
    const Rect area = r.translated(origin_.x, origin_.y).intersected(clip_);
    if (area.empty()) return;
    color &= kColorMask;
    for (int y = area.top; y < area.bottom(); ++y) {
        Pixel* row = &pixels_[static_cast<std::size_t>(y) * size_.width + area.left];
        std::fill_n(row, area.width, color);
    }
}

void Canvas::fillChecker(Rect r, Rgb even, Rgb odd) {
    const Rect area = r.translated(origin_.x, origin_.y).intersected(clip_);
    if (area.empty()) return;
    const Pixel colors[2] = {even & kColorMask, odd & kColorMask};
    for (int y = area.top; y < area.bottom(); ++y) {
        Pixel* row = &pixels_[static_cast<std::size_t>(y) * size_.width];
        // Parity in local coordinates: the origin shifts canvas coordinates by a fixed amount.
        int phase = (area.left - origin_.x + y - origin_.y) & 1;
        for (int x = area.left; x < area.right(); ++x, phase ^= 1) row[x] = colors[phase];
    }
}

void Canvas::setPixel(Point p, Rgb color) {
    const Point at{p.x + origin_.x, p.y + origin_.y};
    if (clip_.contains(at)) pixels_[static_cast<std::size_t>(at.y) * size_.width + at.x] = color & kColorMask;
}

void Canvas::drawHLine(int x0, int x1, int y, Rgb color) {
    if (x1 > x0) fillRect({x0, y, x1 - x0, 1}, color);
}

void Canvas::drawVLine(int x, int y0, int y1, Rgb color) {
    if (y1 > y0) fillRect({x, y0, 1, y1 - y0}, color);
}

// The dots sit where x + y is even in the caller's coordinates, the way the classic
// 50 % brush lines up with the control's origin, so corners always get a dot when the
// box starts on an even sum and the pattern never shifts when the control scrolls.
void Canvas::drawFocusRect(Rect r, Rgb color) {
    if (r.empty()) return;
    const auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) setPixel({x, y}, color);
    };
    for (int x = r.left; x < r.right(); ++x) {
        dot(x, r.top);
        dot(x, r.bottom() - 1);
    }
    for (int y = r.top + 1; y < r.bottom() - 1; ++y) {
        dot(r.left, y);
        dot(r.right() - 1, y);
    }
}

void Canvas::drawImage(Point at, const Image& image) {
    if (image.width < 0 || image.height < 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        throw std::invalid_argument("Canvas::drawImage: image of " +
                                    describeSize({image.width, image.height}) + " holds " +
                                    std::to_string(image.pixels.size()) + " pixels");
    const Rect placed{at.x + origin_.x, at.y + origin_.y, image.width, image.height};
    const Rect area = placed.intersected(clip_);
    if (area.empty()) return;
    for (int y = area.top; y < area.bottom(); ++y) {
        const Pixel* src =
            &image.pixels[static_cast<std::size_t>(y - placed.top) * image.width + (area.left - placed.left)];
        Pixel* dst = &pixels_[static_cast<std::size_t>(y) * size_.width + area.left];
        // Icons carry alpha in the top byte; the canvas keeps it zero.
        std::transform(src, src + area.width, dst, [](Pixel p) { return p & kColorMask; });
    }
}

ClipScope::ClipScope(Canvas& canvas, Point offset, Rect area)
    : canvas_(canvas), savedOrigin_(canvas.origin_), savedClip_(canvas.clip_) {
    canvas_.origin_ = {savedOrigin_.x + offset.x, savedOrigin_.y + offset.y};
    canvas_.clip_ = area.translated(canvas_.origin_.x, canvas_.origin_.y).intersected(savedClip_);
}

ClipScope::~ClipScope() {
    canvas_.origin_ = savedOrigin_;
    // A resize inside the scope may have shrunk the canvas under the saved clip.
    canvas_.clip_ = savedClip_.intersected({0, 0, canvas_.size_.width, canvas_.size_.height});
}

}  // namespace tk::gfx
