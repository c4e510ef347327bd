#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "toolkit/graphics/FontCache.h"
#include "toolkit/graphics/FontEngine.h"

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

// Each test starts from a fresh engine and cache, as a program does.
class Fonts : public testing::Test {
protected:
    FontCache fonts{openDefaultFontEngine()};
};

class FontFaces : public testing::TestWithParam<FaceCase> {
protected:
    FontCache fonts{openDefaultFontEngine()};
};

TEST_P(FontFaces, ResolveToTheFaceAndCellExpected) {
    const FaceCase& c = GetParam();
    const auto font = fonts.get({c.requested, c.height});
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
        FaceCase{"Comic Sans MS", 50, "Comic Neue", 37, 13}));

// A family nobody has: the FreeType engine's own fallback; on Windows the system's font mapper
// decides (Wine's picks Liberation Sans where it is installed, DejaVu Sans where not).
#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(NoSuchFamily, FontFaces,
                         testing::Values(FaceCase{"No Such Family 7f3a", -11, "DejaVu Sans", 10, 3},
                                         FaceCase{"", -11, "DejaVu Sans", 10, 3}));
#else
TEST_F(Fonts, NoSuchFamilyIsTheSystemsFallbackFaceForEveryUnknownName) {
    const auto unknown = fonts.get({"No Such Family 7f3a", -11});
    const auto unnamed = fonts.get({"", -11});
    EXPECT_FALSE(unknown->family().empty());
    EXPECT_NE(unknown->family(), "No Such Family 7f3a");
    EXPECT_EQ(unknown->family(), unnamed->family());
    EXPECT_GT(unknown->ascent(), 0);
    EXPECT_EQ(unknown->ascent() + unknown->descent(), unnamed->ascent() + unnamed->descent());
}
#endif

// Beyond the largest strike the FreeType engine decides itself: a strike at a whole multiple
// where one matches exactly, else the outline face of the same package (usWinAscent and
// usWinDescent scaled). On Windows the system's font mapper decides.
#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(
    BeyondTheLargestStrike, FontFaces,
    testing::Values(FaceCase{"MS Sans Serif", -22, "MS Sans Serif", 22, 4},  // twice the smallest: 192 dpi
                    FaceCase{"MS Sans Serif", -33, "MS Sans Serif", 33, 6},  // three times: 288 dpi
                    FaceCase{"MS Sans Serif", -32, "MS Sans Serif", 32, 8},  // twice the largest
                    FaceCase{"MS Sans Serif", 26, "MS Sans Serif", 22, 4},   // a cell twice the smallest one
                    FaceCase{"MS Sans Serif", -17, "Tahoma", 17, 4},         // 144 dpi: no multiple matches
                    FaceCase{"MS Sans Serif", -19, "Tahoma", 19, 4},         // 168 dpi
                    FaceCase{"MS Sans Serif", 25, "Tahoma", 21, 4}));        // a cell no multiple matches
#endif

TEST_F(Fonts, WindowFontHasTheTextHeightTheLayoutWasMadeFor) {
    EXPECT_EQ(fonts.get({"MS Sans Serif", -11})->height(), 13);
    EXPECT_EQ(fonts.get({"MS Sans Serif", -14})->height(), 16);
}

#ifndef _WIN32
// However tall the window font is asked to be, its character height is the height asked
// and a capital is drawn most of that height: the text never stops at the largest strike.
TEST_F(Fonts, WindowFontGrowsBeyondItsLargestStrike) {
    for (int asked = 17; asked <= 60; ++asked) {
        const auto font = fonts.get({"MS Sans Serif", -asked});
        // Raster faces have no internal leading here (see the strike case above), the
        // outline face's ascent is its em height scaled by usWinAscent / unitsPerEm ≈ 1.
        EXPECT_EQ(font->ascent(), asked) << font->family();
        const int capital = font->coverage("I").height;
        EXPECT_GE(capital * 3, asked * 2)
            << "\"I\" " << capital << " pixels high in " << font->family() << " asked for " << asked;
        EXPECT_LE(capital, asked) << font->family() << " asked for " << asked;
    }
}

// A strike enlarged by a whole factor is the strike with each pixel a square of that side:
// the text keeps the crisp steps of the raster face, and its run grows by the factor.
TEST_F(Fonts, AnEnlargedStrikeRepeatsEachPixelOfTheStrike) {
    struct Case {
        int height;
        int strikeHeight;
        int factor;
    };
    for (const Case& c : {Case{-22, -11, 2}, Case{-33, -11, 3}, Case{-32, -16, 2}, Case{26, 13, 2}}) {
        const auto big = fonts.get({"MS Sans Serif", c.height}),
                   small = fonts.get({"MS Sans Serif", c.strikeHeight});
        const std::string text = "Corvalina \xF2,";
        const TextCoverage enlarged = big->coverage(text), strike = small->coverage(text);
        SCOPED_TRACE(c.height);
        EXPECT_EQ(big->textWidth(text), small->textWidth(text) * c.factor);
        EXPECT_EQ(big->height(), small->height() * c.factor);
        ASSERT_EQ(enlarged.width, strike.width * c.factor);
        ASSERT_EQ(enlarged.height, strike.height * c.factor);
        EXPECT_EQ(enlarged.left, strike.left * c.factor);
        EXPECT_EQ(enlarged.top, strike.top * c.factor);
        std::vector<std::uint8_t> expected;
        for (int y = 0; y < enlarged.height; ++y)
            for (int x = 0; x < enlarged.width; ++x)
                expected.push_back(
                    strike.coverage[static_cast<std::size_t>(y / c.factor * strike.width + x / c.factor)]);
        EXPECT_EQ(enlarged.coverage, expected);
    }
}
#endif

TEST_F(Fonts, MeasuresAndDrawsWindows1252Letters) {
    const auto font = fonts.get({"MS Sans Serif", -11});
    EXPECT_GT(font->textWidth("Inizia"), 0);
    EXPECT_EQ(font->textWidth(""), 0);
    // "ò" (0xF2) must reach the face as U+00F2: its grave accent rises above the "o".
    const TextCoverage accented = font->coverage("\xF2");
    const TextCoverage plain = font->coverage("o");
    EXPECT_GT(accented.top, plain.top);
    EXPECT_EQ(font->advance(0xF2), font->advance('o'));
}

TEST_F(Fonts, RasterGlyphsAreMonochromeAndOutlineGlyphsAntialiased) {
    const auto isMono = [](const TextCoverage& ink) {
        return std::all_of(ink.coverage.begin(), ink.coverage.end(),
                           [](auto v) { return v == 0 || v == 255; });
    };
    EXPECT_TRUE(isMono(fonts.get({"MS Sans Serif", -14})->coverage("S")));
    EXPECT_FALSE(isMono(fonts.get({"Comic Sans MS", -37})->coverage("S")));
}

// A run's ink is its glyphs' ink, each where the advances before it put it.
TEST_F(Fonts, ARunIsItsGlyphsSideBySide) {
    const auto font = fonts.get({"MS Sans Serif", -11});
    // Glyphs of different heights: "ò" rises above the "o" and "," drops below the baseline.
    const TextCoverage run = font->coverage("\xF2,");
    const TextCoverage first = font->coverage("\xF2"), second = font->coverage(",");
    // Coverage at x right of the pen's start and y up from the baseline; none outside the box.
    const auto inkAt = [](const TextCoverage& ink, int x, int y) -> int {
        const int column = x - ink.left, row = ink.top - y;
        if (column < 0 || row < 0 || column >= ink.width || row >= ink.height) return 0;
        return ink.coverage[static_cast<std::size_t>(row * ink.width + column)];
    };
    const int secondPen = font->advance(0xF2);
    std::vector<std::uint8_t> expected;
    for (int y = run.top; y > run.top - run.height; --y)
        for (int x = run.left; x < run.left + run.width; ++x)
            expected.push_back(
                static_cast<std::uint8_t>(std::max(inkAt(first, x, y), inkAt(second, x - secondPen, y))));
    EXPECT_EQ(run.coverage, expected);
    EXPECT_EQ(run.top, first.top);
    EXPECT_EQ(run.top - run.height, second.top - second.height);
    EXPECT_TRUE(font->coverage("").coverage.empty());
}

TEST_F(Fonts, BoldWithoutABoldFaceIsMadeUp) {
    FontSpec bold{"MS Sans Serif", -11};
    bold.bold = true;
    EXPECT_GT(fonts.get(bold)->textWidth("Inizia"), fonts.get({"MS Sans Serif", -11})->textWidth("Inizia"));
}

TEST_F(Fonts, SharesOneInstancePerSpec) {
    const auto a = fonts.get({"MS Sans Serif", -11});
    EXPECT_EQ(a, fonts.get({"MS Sans Serif", -11}));
    EXPECT_NE(a, fonts.get({"MS Sans Serif", -14}));
    FontSpec underlined{"MS Sans Serif", -11};
    underlined.underline = true;
    EXPECT_NE(a, fonts.get(underlined));
}

TEST_F(Fonts, RefusesHeightsNoFaceCanHave) {
    EXPECT_THROW(fonts.get({"MS Sans Serif", 0}), std::invalid_argument);
    EXPECT_THROW(fonts.get({"MS Sans Serif", -(kMaxFontHeight + 1)}), std::invalid_argument);
    EXPECT_THROW(fonts.get({"MS Sans Serif", kMaxFontHeight + 1}), std::invalid_argument);
}

// Controls keep their faces after the application, and so the cache and its engine, is
// gone; the face must still measure and draw.
TEST(FontLifetime, AFontOutlivesItsCacheAndEngine) {
    std::shared_ptr<const Font> font;
    {
        FontCache fonts(openDefaultFontEngine());
        font = fonts.get({"Comic Sans MS", -20});
    }
    FontCache fresh(openDefaultFontEngine());
    const auto same = fresh.get({"Comic Sans MS", -20});
    EXPECT_EQ(font->textWidth("Corvalina"), same->textWidth("Corvalina"));
    EXPECT_EQ(font->coverage("Corvalina").coverage, same->coverage("Corvalina").coverage);
}

}  // namespace
}  // namespace tk::gfx
