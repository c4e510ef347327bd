#pragma once

// Fonts are found with fontconfig and drawn with FreeType. A Font is a face at one
// pixel size; FontCache hands out shared instances so every control using the window
// font shares one FreeType face and its glyph cache.
//
// Heights follow the classic font mapper: a negative height is the character (em)
// height without internal leading, a positive one the cell height. Bitmap faces pick
// the largest strike that fits; scalable faces take ascent and descent from the OS/2
// table (usWinAscent, usWinDescent) scaled to the pixel size.

#include <cstdint>
#include <memory>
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

// One glyph's coverage, placed relative to the pen on the baseline.
struct GlyphBitmap {
    int left = 0;  // from the pen to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int height = 0;
    int advance = 0;                     // how far the pen moves, in pixels
    std::vector<std::uint8_t> coverage;  // width * height, rows top-down; 0..255
};

// Underline and strike-out bars, as offsets of their top row from the baseline
// (positive: below it).
struct TextLines {
    int underlineTop = 1;
    int strikeOutTop = -3;
    int thickness = 1;
};

class Font {
public:
    virtual ~Font() = default;
    virtual const FontSpec& fontSpec() const = 0;
    virtual std::string family() const = 0;  // the face actually used
    virtual int ascent() const = 0;
    virtual int descent() const = 0;
    int height() const { return ascent() + descent(); }  // height of the text "0" as measured for scaling
    virtual int textWidth(std::string_view win1252) const = 0;
    // The glyph of one Windows-1252 byte; the reference stays valid as long as the font.
    // Bitmap faces give coverage 0 or 255 only, so their text is never blended.
    virtual const GlyphBitmap& glyph(unsigned char win1252) const = 0;
    virtual TextLines textLines() const = 0;
};

class FontCache {
public:
    // A missing family falls back to a sans face; equal specs share one instance.
    // Throws std::invalid_argument for a height of 0 or beyond ±kMaxFontHeight pixels,
    // std::runtime_error when the system has no usable face at all.
    static std::shared_ptr<const Font> get(const FontSpec& fontSpec);
};

constexpr int kMaxFontHeight = 1000;

}  // namespace tk::gfx
