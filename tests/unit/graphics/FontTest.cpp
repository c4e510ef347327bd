#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "toolkit/graphics/Font.h"

namespace tk::gfx {
namespace {

struct FaceCase {
    const char* requested;
    int height;
    const char* family;
    int ascent;
    int descent;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << '"' << c.requested << "\" " << c.height;
}

class FontFaces : public testing::TestWithParam<FaceCase> {};

TEST_P(FontFaces, ResolveToTheFaceAndCellExpected) {
    const FaceCase& c = GetParam();
    const auto font = FontCache::get({c.requested, c.height});
    EXPECT_EQ(font->family(), c.family);
    EXPECT_EQ(font->ascent(), c.ascent);
    EXPECT_EQ(font->descent(), c.descent);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontFaces,
    testing::Values(
        // The raster strikes are 13, 16 and 20 pixels high, with character heights 11, 13, 16.
        FaceCase{"MS Sans Serif", -11, "MS Sans Serif", 11, 2},  // the window font at 96 dpi
        FaceCase{"MS Sans Serif", -14, "MS Sans Serif", 13, 3},  // ... at 120 dpi
        FaceCase{"MS Sans Serif", -12, "MS Sans Serif", 11, 2},  // between strikes: the one that fits
        FaceCase{"MS Sans Serif", -16, "MS Sans Serif", 16, 4},  // the largest
        FaceCase{"MS Sans Serif", -8, "MS Sans Serif", 11, 2},   // smaller than all: the smallest
        FaceCase{"MS Sans Serif", 16, "MS Sans Serif", 13, 3},   // a positive height is the cell
        FaceCase{"MS Sans Serif", 19, "MS Sans Serif", 13, 3},
        FaceCase{"ms sans serif", -11, "MS Sans Serif", 11, 2},  // family names ignore case
        // Comic Neue stands in; usWinAscent 1000 and usWinDescent 350 per 1000 units.
        FaceCase{"Comic Sans MS", -37, "Comic Neue", 37, 13},
        FaceCase{"Comic Sans MS", 50, "Comic Neue", 37, 13},
        FaceCase{"No Such Family 7f3a", -11, "DejaVu Sans", 10, 3}, FaceCase{"", -11, "DejaVu Sans", 10, 3}));

TEST(Font, WindowFontHasTheTextHeightTheLayoutWasMadeFor) {
    EXPECT_EQ(FontCache::get({"MS Sans Serif", -11})->height(), 13);
    EXPECT_EQ(FontCache::get({"MS Sans Serif", -14})->height(), 16);
}

TEST(Font, MeasuresAndDrawsWindows1252Letters) {
    const auto font = FontCache::get({"MS Sans Serif", -11});
    EXPECT_GT(font->textWidth("Inizia"), 0);
    EXPECT_EQ(font->textWidth(""), 0);
    // "ò" (0xF2) must reach the face as U+00F2: its grave accent rises above the "o".
    const GlyphBitmap& accented = font->glyph(0xF2);
    const GlyphBitmap& plain = font->glyph('o');
    EXPECT_GT(accented.top, plain.top);
    EXPECT_EQ(accented.advance, plain.advance);
}

TEST(Font, RasterGlyphsAreMonochromeAndOutlineGlyphsAntialiased) {
    const auto isMono = [](const GlyphBitmap& g) {
        return std::all_of(g.coverage.begin(), g.coverage.end(), [](auto v) { return v == 0 || v == 255; });
    };
    EXPECT_TRUE(isMono(FontCache::get({"MS Sans Serif", -14})->glyph('S')));
    EXPECT_FALSE(isMono(FontCache::get({"Comic Sans MS", -37})->glyph('S')));
}

TEST(Font, BoldWithoutABoldFaceIsMadeUp) {
    FontSpec bold{"MS Sans Serif", -11};
    bold.bold = true;
    EXPECT_GT(FontCache::get(bold)->textWidth("Inizia"),
              FontCache::get({"MS Sans Serif", -11})->textWidth("Inizia"));
}

TEST(FontCache, SharesOneInstancePerSpec) {
    const auto a = FontCache::get({"MS Sans Serif", -11});
    EXPECT_EQ(a, FontCache::get({"MS Sans Serif", -11}));
    EXPECT_NE(a, FontCache::get({"MS Sans Serif", -14}));
    FontSpec underlined{"MS Sans Serif", -11};
    underlined.underline = true;
    EXPECT_NE(a, FontCache::get(underlined));
}

TEST(FontCache, RefusesHeightsNoFaceCanHave) {
    EXPECT_THROW(FontCache::get({"MS Sans Serif", 0}), std::invalid_argument);
    EXPECT_THROW(FontCache::get({"MS Sans Serif", -(kMaxFontHeight + 1)}), std::invalid_argument);
    EXPECT_THROW(FontCache::get({"MS Sans Serif", kMaxFontHeight + 1}), std::invalid_argument);
}

}  // namespace
}  // namespace tk::gfx
