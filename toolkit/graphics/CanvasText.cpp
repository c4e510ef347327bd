// Canvas::drawText: the font renders the coverage of the run, which is painted straight
// into the pixel rows. Only the bytes whose glyphs can reach the clip are rendered: a long
// line scrolled sideways would otherwise cost a bitmap as wide as all of it.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

namespace tk::gfx {

namespace {

Pixel blend(Pixel under, Rgb color, unsigned coverage) {
    const unsigned rest = 255 - coverage;
    Pixel out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned channel =
            (((color >> shift) & 0xFF) * coverage + ((under >> shift) & 0xFF) * rest + 127) / 255;
        out |= channel << shift;
    }
    return out;
}

// `placed` is where the coverage lies in canvas coordinates.
void paintCoverage(std::vector<Pixel>& pixels, int stride, Rect clip, Rect placed, const TextCoverage& ink,
                   Rgb color) {
    const Rect area = placed.intersected(clip);
    for (int y = area.top; y < area.bottom(); ++y) {
        const std::uint8_t* cover =
            &ink.coverage[static_cast<std::size_t>(y - placed.top) * ink.width + (area.left - placed.left)];
        Pixel* row = &pixels[static_cast<std::size_t>(y) * stride];
        for (int x = area.left; x < area.right(); ++x, ++cover) {
            if (*cover == 255)
                row[x] = color;
            else if (*cover != 0)
                row[x] = blend(row[x], color, *cover);
        }
    }
}

}  // namespace

void Canvas::drawText(Point topLeft, std::string_view win1252, const Font& font, Rgb color) {
    color &= 0x00FFFFFF;
    // Canvas coordinates; the pen in 64 bits, since a long enough run is wider than an int.
    const int baseline = topLeft.y + origin_.y + font.ascent();
    const long long start = static_cast<long long>(topLeft.x) + origin_.x;
    // Ink strays less than a cell's height beyond its glyph's advance, on either side.
    const long long reach = std::max(1, font.height());
    const auto advance = [&](std::size_t i) { return font.advance(static_cast<unsigned char>(win1252[i])); };

    long long pen = start;
    std::size_t first = 0;
    for (; first < win1252.size(); ++first) {
        const int width = advance(first);
        if (pen + width + reach > clip_.left) break;
        pen += width;
    }
    const long long firstPen = pen;
    std::size_t last = first;
    while (last < win1252.size() && pen < clip_.right() + reach) pen += advance(last++);
    if (last > first) {
        const TextCoverage ink = font.coverage(win1252.substr(first, last - first));
        if (ink.width < 0 || ink.height < 0 ||
            ink.coverage.size() != static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.height))
            throw std::logic_error("Canvas::drawText: the coverage of " + std::to_string(last - first) +
                                   " bytes in " + font.family() + " does not match its size");
        const Rect placed{static_cast<int>(firstPen) + ink.left, baseline - ink.top, ink.width, ink.height};
        paintCoverage(pixels_, size_.width, clip_, placed, ink, color);
    }

    const FontSpec& fontSpec = font.fontSpec();
    if (!fontSpec.underline && !fontSpec.strikeOut) return;
    for (std::size_t i = last; i < win1252.size(); ++i) pen += advance(i);
    // The bars span the whole run; only their part inside the clip is drawn.
    const int barLeft = static_cast<int>(std::max<long long>(start, clip_.left));
    const int barRight = static_cast<int>(std::min<long long>(pen, clip_.right()));
    if (barRight <= barLeft) return;
    const FontMetrics& metrics = font.metrics();
    const Rect bar{barLeft - origin_.x, baseline - origin_.y, barRight - barLeft, metrics.lineThickness};
    if (fontSpec.underline) fillRect(bar.translated(0, metrics.underlineTop), color);
    if (fontSpec.strikeOut) fillRect(bar.translated(0, metrics.strikeOutTop), color);
}

}  // namespace tk::gfx
