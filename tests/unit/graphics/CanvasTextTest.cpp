/*
 * Checks how text reaches the canvas: glyph positions, blending, clipping, underline and
 * strike-out, and how much of a long line the font is asked to render. Most tests use FakeFont,
 * whose glyphs are small enough to spell out pixel by pixel, and draw in black on white so that a
 * partly covered pixel shows as grey. The last test draws with faces from the default font engine,
 * where it checks the colours and the extent of the ink instead of exact pictures.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "FakeFont.h"
#include "Picture.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/FontCache.h"
#include "toolkit/graphics/FontEngine.h"

namespace tk::gfx {
namespace {

using test::backgroundCanvas;
using test::FakeFont;
using test::picture;

// 0x7F7F7F is midway between the black text and the white ground, so '+' marks a pixel the glyph
// covers by about half.
const test::Palette kText = {{0xFFFFFF, '.'}, {0x000000, '#'}, {0x7F7F7F, '+'}, {test::kBackground, ' '}};

Canvas whiteCanvas(Size size) {
    Canvas canvas(size);
    canvas.fillRect({0, 0, size.width, size.height}, 0xFFFFFF);
    return canvas;
}

TEST(CanvasText, GlyphsSitOnTheBaselineAndBlendTheirCoverage) {
    Canvas canvas = whiteCanvas({8, 5});
    // The glyphs start at x 1 and x 4, an advance of three pixels.
    canvas.drawText({1, 0}, "ab", FakeFont(), 0x000000);
    EXPECT_EQ(picture(canvas, {0, 0, 8, 5}, kText),
              (std::vector<std::string>{"........", ".#+.#+..", "..#..#..", ".##.##..", "........"}));
}

TEST(CanvasText, TextIsClippedAndShiftedLikeEveryOtherDrawing) {
    Canvas canvas = whiteCanvas({8, 5});
    ClipScope control(canvas, {2, 1}, {0, 0, 4, 2});
    // The text starts at canvas (2, 0), one row above the clip, which spans x 2 to 5 and y 1 to 2.
    // The second glyph's grey pixel would fall on x 6 and is cut off.
    canvas.drawText({0, -1}, "ab", FakeFont(), 0x000000);
    EXPECT_EQ(picture(canvas, {0, 0, 8, 5}, kText),
              (std::vector<std::string>{"........", "..#+.#..", "...#....", "........", "........"}));
}

TEST(CanvasText, UnderlineAndStrikeOutSpanTheWholeText) {
    FontSpec fontSpec;
    fontSpec.underline = true;
    fontSpec.strikeOut = true;
    Canvas canvas = whiteCanvas({8, 7});
    // Both lines run from x 1 to 6, two advances of three pixels, and so fill the gaps between the
    // glyphs too.
    canvas.drawText({1, 1}, "ab", FakeFont(fontSpec), 0x000000);
    EXPECT_EQ(picture(canvas, {0, 0, 8, 7}, kText),
              (std::vector<std::string>{"........", "........", ".#+.#+..", ".######.", ".##.##..",
                                        "........", ".######."}));
}

TEST(CanvasText, ACoverageThatDoesNotMatchItsSizeIsRefused) {
    FakeFont font;
    // Makes the fake's coverage disagree with the size it states; drawText() must throw instead of
    // reading beyond the data.
    font.coverageShortBy = 1;
    Canvas canvas({8, 5});
    EXPECT_THROW(canvas.drawText({0, 0}, "a", font, 0), std::logic_error);
}

// A line of a hundred thousand bytes scrolled far to the left: the font is asked only for
// the few bytes that can reach the clip, and they land where the whole line puts them.
TEST(CanvasText, OnlyTheBytesNearTheClipAreRendered) {
    std::string line;
    for (int i = 0; i < 50'000; ++i) line += "ab";
    FontSpec fontSpec;
    fontSpec.underline = true;
    const FakeFont font(fontSpec);
    Canvas canvas = whiteCanvas({8, 6});
    // Puts byte 40,000 at x 1. Its index is even, so it is an 'a', and the picture shows a, b, a
    // from there. The underline also fills x 0, because the line began far to the left.
    canvas.drawText({-FakeFont::kAdvance * 40'000 + 1, 0}, line, font, 0x000000);
    EXPECT_EQ(
        picture(canvas, {0, 0, 8, 6}, kText),
        (std::vector<std::string>{"........", ".#+.#+.#", "..#..#..", ".##.##.#", "........", "########"}));
    // An ASSERT, since the next line reads the first entry. Eight pixels at three per glyph need
    // about four bytes, so the limit of ten leaves a little room at the sides.
    ASSERT_EQ(font.runsAskedFor.size(), 1u);
    EXPECT_LT(font.runsAskedFor[0].size(), 10u);
}

// The number of distinct colours shows whether blending took place: ink and background alone make
// two, and each shade between them adds one.
std::set<Rgb> colorsIn(const Canvas& canvas) {
    std::set<Rgb> colors;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) colors.insert(canvas.pixel(x, y));
    return colors;
}

// Ink of real faces: raster strikes never blend, outline faces do, and the text stays
// inside its cell and its measured width.
TEST(CanvasText, RasterFacesDrawCrispAndOutlineFacesSmooth) {
    FontCache fonts(openDefaultFontEngine());
    const auto raster = fonts.get({"MS Sans Serif", -11});
    Canvas crisp = backgroundCanvas({40, 20});
    crisp.drawText({0, 3}, "Inizia", *raster, 0x000000);
    EXPECT_EQ(colorsIn(crisp), (std::set<Rgb>{0x000000, test::kBackground}));
    for (int y = 0; y < crisp.height(); ++y)
        for (int x = 0; x < crisp.width(); ++x)
            if (crisp.pixel(x, y) == 0x000000) {
                // The text was drawn at (0, 3), so its cell starts at y 3 and is as wide as
                // textWidth() says. Ink outside it would mean that measuring and drawing disagree.
                EXPECT_TRUE((Rect{0, 3, raster->textWidth("Inizia"), raster->height()}.contains({x, y})))
                    << "ink at " << x << ", " << y;
            }

    const auto outline = fonts.get({"Comic Sans MS", -20});
    Canvas smooth = backgroundCanvas({80, 30});
    smooth.drawText({0, 0}, "Corvalina", *outline, 0x000000);
    EXPECT_GT(colorsIn(smooth).size(), 2u);
}

}  // namespace
}  // namespace tk::gfx
