#pragma once

// Internal to the graphics ring: a Font backed by one FreeType face at one size. Glyphs
// are rendered on first use and kept for the font's life (256 at most, one per byte).

#include <array>
#include <optional>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/FontLibrary.h"

namespace tk::gfx {

class FreeTypeFont final : public Font {
public:
    FreeTypeFont(std::shared_ptr<FontLibrary> library, const FaceFile& file, const FontSpec& fontSpec);
    ~FreeTypeFont() override;
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    const FontSpec& fontSpec() const override { return fontSpec_; }
    std::string family() const override { return family_; }
    int ascent() const override { return ascent_; }
    int descent() const override { return descent_; }
    int textWidth(std::string_view win1252) const override;
    const GlyphBitmap& glyph(unsigned char win1252) const override;
    TextLines textLines() const override { return lines_; }

private:
    void chooseStrike();
    void sizeOutlines();
    void measureLines(int ppem);
    GlyphBitmap render(unsigned char win1252) const;

    std::shared_ptr<FontLibrary> library_;
    FontSpec fontSpec_;
    FaceFile file_;
    FT_Face face_ = nullptr;
    std::string family_;
    bool bitmapFace_ = false;
    bool embolden_ = false;  // bold asked for, the face is not bold: FreeType makes it up
    bool slant_ = false;     // likewise for italic
    int ascent_ = 0;
    int descent_ = 0;
    TextLines lines_;
    mutable std::array<std::optional<GlyphBitmap>, 256> glyphs_;
};

}  // namespace tk::gfx
