// Canvas::drawText: glyph coverage from the font, painted straight into the pixel rows.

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

}  // namespace

void Canvas::drawText(Point topLeft, std::string_view win1252, const Font& font, Rgb color) {
    color &= 0x00FFFFFF;
    const int baseline = topLeft.y + origin_.y + font.ascent();
    const int startX = topLeft.x + origin_.x;
    int penX = startX;
    for (char c : win1252) {
        const GlyphBitmap& glyph = font.glyph(static_cast<unsigned char>(c));
        if (glyph.width < 0 || glyph.height < 0 ||
            glyph.coverage.size() !=
                static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height))
            throw std::logic_error("Canvas::drawText: glyph of byte " +
                                   std::to_string(static_cast<unsigned char>(c)) + " in " + font.family() +
                                   " has a coverage of the wrong size");
        const Rect placed{penX + glyph.left, baseline - glyph.top, glyph.width, glyph.height};
        const Rect area = placed.intersected(clip_);
        for (int y = area.top; y < area.bottom(); ++y) {
            const std::uint8_t* cover =
                &glyph.coverage[static_cast<std::size_t>(y - placed.top) * glyph.width +
                                (area.left - placed.left)];
            Pixel* row = &pixels_[static_cast<std::size_t>(y) * size_.width];
            for (int x = area.left; x < area.right(); ++x, ++cover) {
                if (*cover == 255)
                    row[x] = color;
                else if (*cover != 0)
                    row[x] = blend(row[x], color, *cover);
            }
        }
        penX += glyph.advance;
    }

    const FontSpec& fontSpec = font.fontSpec();
    if (!fontSpec.underline && !fontSpec.strikeOut) return;
    const TextLines lines = font.textLines();
    const int localBaseline = baseline - origin_.y;
    const int localLeft = startX - origin_.x;
    const int width = penX - startX;
    if (fontSpec.underline)
        fillRect({localLeft, localBaseline + lines.underlineTop, width, lines.thickness}, color);
    if (fontSpec.strikeOut)
        fillRect({localLeft, localBaseline + lines.strikeOutTop, width, lines.thickness}, color);
}

}  // namespace tk::gfx
