#pragma once

// Internal to the FreeType engine: a Font backed by one FreeType face at one size (for a
// raster face, one strike, possibly enlarged by a whole factor). Glyphs are rendered on
// first use and kept for the font's life (256 at most, one per byte); a
// run's coverage is laid together from them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/freetype/FaceSource.h"
#include "toolkit/graphics/freetype/FreeTypeLibrary.h"

namespace tk::gfx {

class FreeTypeFont final : public Font {
public:
    FreeTypeFont(std::shared_ptr<const FreeTypeLibrary> library, const FaceFile& file,
                 const FontSpec& fontSpec);
    ~FreeTypeFont() override;
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    const FontSpec& fontSpec() const override { return fontSpec_; }
    std::string family() const override { return family_; }
    const FontMetrics& metrics() const override { return metrics_; }
    int advance(unsigned char win1252) const override { return glyph(win1252).advance; }
    TextCoverage coverage(std::string_view win1252) const override;

    // A raster face asked for more than its largest strike, with no whole multiple of a
    // strike that matches: drawn at its largest strike, the text would be too short.
    bool beyondStrikes() const { return beyondStrikes_; }

private:
    // One glyph's coverage, placed relative to the pen on the baseline.
    struct Glyph {
        int left = 0;  // from the pen to the first column
        int top = 0;   // from the baseline up to the first row
        int width = 0;
        int height = 0;
        int advance = 0;
        std::vector<std::uint8_t> coverage;  // width * height, rows top-down
    };

    void chooseStrike();
    void sizeOutlines();
    void measureLines(int ppem);
    const Glyph& glyph(unsigned char win1252) const;
    Glyph render(unsigned char win1252) const;
    static Glyph enlarged(const Glyph& glyph, int scale);

    std::shared_ptr<const FreeTypeLibrary> library_;
    FontSpec fontSpec_;
    FaceFile file_;
    FT_Face face_ = nullptr;
    std::string family_;
    bool bitmapFace_ = false;
    int scale_ = 1;  // a strike drawn at a whole multiple of its size
    bool beyondStrikes_ = false;
    bool embolden_ = false;  // bold asked for, the face is not bold: FreeType makes it up
    bool slant_ = false;     // likewise for italic
    FontMetrics metrics_;
    mutable std::array<std::optional<Glyph>, 256> glyphs_;
};

}  // namespace tk::gfx
