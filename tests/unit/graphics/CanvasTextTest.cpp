#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "Picture.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

namespace tk::gfx {
namespace {

using test::backgroundCanvas;
using test::picture;

// Every byte draws the same 2x3 glyph: full, half and no coverage, one pixel above the
// baseline's row and two below the top, so placement and blending both show.
class FakeFont final : public Font {
public:
    explicit FakeFont(FontSpec fontSpec = {}) : fontSpec_(std::move(fontSpec)) {
        glyph_ = {0, 3, 2, 3, 3, {255, 128, 0, 255, 255, 255}};
        lines_ = {1, -2, 1};
    }
    const FontSpec& fontSpec() const override { return fontSpec_; }
    std::string family() const override { return "Fake"; }
    int ascent() const override { return 4; }
    int descent() const override { return 1; }
    int textWidth(std::string_view text) const override { return 3 * static_cast<int>(text.size()); }
    const GlyphBitmap& glyph(unsigned char) const override { return glyph_; }
    TextLines textLines() const override { return lines_; }

    GlyphBitmap glyph_;
    TextLines lines_;

private:
    FontSpec fontSpec_;
};

const test::Palette kText = {{0xFFFFFF, '.'}, {0x000000, '#'}, {0x7F7F7F, '+'}, {test::kBackground, ' '}};

Canvas whiteCanvas(Size size) {
    Canvas canvas(size);
    canvas.fillRect({0, 0, size.width, size.height}, 0xFFFFFF);
    return canvas;
}

TEST(CanvasText, GlyphsSitOnTheBaselineAndBlendTheirCoverage) {
    Canvas canvas = whiteCanvas({8, 5});
    canvas.drawText({1, 0}, "ab", FakeFont(), 0x000000);
    EXPECT_EQ(picture(canvas, {0, 0, 8, 5}, kText),
              (std::vector<std::string>{"........", ".#+.#+..", "..#..#..", ".##.##..", "........"}));
}

TEST(CanvasText, TextIsClippedAndShiftedLikeEveryOtherDrawing) {
    Canvas canvas = whiteCanvas({8, 5});
    ClipScope control(canvas, {2, 1}, {0, 0, 4, 2});
    canvas.drawText({0, -1}, "ab", FakeFont(), 0x000000);
    EXPECT_EQ(picture(canvas, {0, 0, 8, 5}, kText),
              (std::vector<std::string>{"........", "..#+.#..", "...#....", "........", "........"}));
}

TEST(CanvasText, UnderlineAndStrikeOutSpanTheWholeText) {
    FontSpec fontSpec;
    fontSpec.underline = true;
    fontSpec.strikeOut = true;
    Canvas canvas = whiteCanvas({8, 7});
    canvas.drawText({1, 1}, "ab", FakeFont(fontSpec), 0x000000);
    EXPECT_EQ(picture(canvas, {0, 0, 8, 7}, kText),
              (std::vector<std::string>{"........", "........", ".#+.#+..", ".######.", ".##.##..",
                                        "........", ".######."}));
}

TEST(CanvasText, AGlyphWhoseCoverageDoesNotMatchItsSizeIsRefused) {
    FakeFont font;
    font.glyph_.coverage.pop_back();
    Canvas canvas({8, 5});
    EXPECT_THROW(canvas.drawText({0, 0}, "a", font, 0), std::logic_error);
}

std::set<Rgb> colorsIn(const Canvas& canvas) {
    std::set<Rgb> colors;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) colors.insert(canvas.pixel(x, y));
    return colors;
}

// Ink of real faces: raster strikes never blend, outline faces do, and the text stays
// inside its cell and its measured width.
TEST(CanvasText, RasterFacesDrawCrispAndOutlineFacesSmooth) {
    const auto raster = FontCache::get({"MS Sans Serif", -11});
    Canvas crisp = backgroundCanvas({40, 20});
    crisp.drawText({0, 3}, "Inizia", *raster, 0x000000);
    EXPECT_EQ(colorsIn(crisp), (std::set<Rgb>{0x000000, test::kBackground}));
    for (int y = 0; y < crisp.height(); ++y)
        for (int x = 0; x < crisp.width(); ++x)
            if (crisp.pixel(x, y) == 0x000000) {
                EXPECT_TRUE((Rect{0, 3, raster->textWidth("Inizia"), raster->height()}.contains({x, y})))
                    << "ink at " << x << ", " << y;
            }

    const auto outline = FontCache::get({"Comic Sans MS", -20});
    Canvas smooth = backgroundCanvas({80, 30});
    smooth.drawText({0, 0}, "Corvalina", *outline, 0x000000);
    EXPECT_GT(colorsIn(smooth).size(), 2u);
}

}  // namespace
}  // namespace tk::gfx
