#pragma once

// The font seam. The canvas and the controls see fonts only through this interface; an
// engine per window system opens them (FontEngine.h): FreeType with fontconfig on Linux
// (freetype/), GDI on Windows. A Font is one face at one pixel size; FontCache
// (FontCache.h) shares one instance per FontSpec among everyone who asks.
//
// Heights follow the classic font mapper: a negative height is the character (em)
// height without internal leading, a positive one the cell height. Bitmap faces pick
// the largest strike that fits (beyond the largest, a whole multiple of a strike or an
// outline face, as the engine can); scalable faces take ascent and descent from the OS/2
// table (usWinAscent, usWinDescent) scaled to the pixel size.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tk::gfx {

struct FontSpec {
    std::string name;  // family, e.g. "MS Sans Serif"
    int height = -11;  // negative: character height in pixels without internal leading;
                       // positive: cell height (ascent + descent)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

constexpr int kMaxFontHeight = 1000;

// The cell, and the bars of underline and strike-out as offsets of their top row from
// the baseline (positive: below it).
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int underlineTop = 1;
    int strikeOutTop = -3;
    int lineThickness = 1;
};

// The ink of a run of text drawn with the pen starting on the baseline at x = 0.
struct TextCoverage {
    int left = 0;  // from the pen's start to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, rows top-down; 0..255
};

class Font {
public:
    virtual ~Font() = default;
    virtual const FontSpec& fontSpec() const = 0;
    virtual std::string family() const = 0;  // the face actually used
    virtual const FontMetrics& metrics() const = 0;
    // How far the pen moves past one Windows-1252 byte, in pixels.
    virtual int advance(unsigned char win1252) const = 0;
    // A whole run at once, as a window system renders text into an off-screen bitmap.
    // Raster faces give coverage 0 or 255 only, so their text is never blended.
    virtual TextCoverage coverage(std::string_view win1252) const = 0;

    int ascent() const { return metrics().ascent; }
    int descent() const { return metrics().descent; }
    // The height of the text "0", which density scaling measures: the whole cell.
    int height() const { return ascent() + descent(); }
    int textWidth(std::string_view win1252) const {
        int width = 0;
        for (char c : win1252) width += advance(static_cast<unsigned char>(c));
        return width;
    }
};

}  // namespace tk::gfx
