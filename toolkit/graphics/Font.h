#pragma once

// Fonts are found with fontconfig and drawn with FreeType. A Font is a face at one
// pixel size; FontCache hands out shared instances so every control using the window
// font shares one FreeType face and its glyph cache.

#include <memory>
#include <string>
#include <string_view>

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

struct GlyphBitmap;

class Font {
public:
    virtual ~Font() = default;
    virtual const FontSpec& spec() const = 0;
    virtual std::string family() const = 0;  // the face actually used
    virtual int ascent() const = 0;
    virtual int descent() const = 0;
    int height() const { return ascent() + descent(); }  // height of the text "0" as measured for scaling
    virtual int textWidth(std::string_view win1252) const = 0;
    // Draws one glyph's coverage (0..255) through `plot`, pen at baseline origin.
    // Used by Canvas::drawText; returns the advance.
    virtual int renderGlyph(unsigned char win1252, int penX, int baselineY,
                            void (*plot)(void* ctx, int x, int y, unsigned coverage), void* ctx) const = 0;
};

class FontCache {
public:
    // Never fails: a missing family falls back to a sans face.
    static std::shared_ptr<const Font> get(const FontSpec& spec);
};

}  // namespace tk::gfx
