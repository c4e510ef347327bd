#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Picture.h"
#include "toolkit/graphics/ColourBands.h"

namespace tk::gfx {
namespace {

using test::backgroundCanvas;
using test::kBackground;
using test::picture;

constexpr Rgb kInk = 0xFF0000;

// What a window system would end up showing in `area`: the filled bands in their colour,
// the sent ones copied from the canvas. Pixels outside every band keep a colour no band
// uses, so a gap shows too.
Canvas rebuilt(const Canvas& canvas, const std::vector<ColourBand>& bands) {
    Canvas shown(canvas.size());
    shown.fillRect({0, 0, canvas.width(), canvas.height()}, 0x00FF00);
    for (const ColourBand& band : bands) {
        for (int y = band.rect.top; y < band.rect.bottom(); ++y)
            for (int x = band.rect.left; x < band.rect.right(); ++x)
                shown.setPixel({x, y}, band.fill ? *band.fill : canvas.pixel(x, y));
    }
    return shown;
}

int sentPixels(const std::vector<ColourBand>& bands) {
    int sent = 0;
    for (const ColourBand& band : bands)
        if (!band.fill) sent += band.rect.width * band.rect.height;
    return sent;
}

struct BandCase {
    std::string name;
    std::vector<Rect> ink;  // drawn on a plain 12 x 10 canvas
    Rect area;
    int sent;  // pixels that must travel
};

class ColourBandsTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(ColourBandsTest, TileTheAreaAndSendOnlyTheRowsAndColumnsHoldingInk) {
    const BandCase& c = GetParam();
    Canvas canvas = backgroundCanvas({12, 10});
    for (const Rect& r : c.ink) canvas.fillRect(r, kInk);

    const std::vector<ColourBand> bands = splitIntoColourBands(canvas, c.area);

    const Rect clipped = c.area.intersected({0, 0, 12, 10});
    int covered = 0;
    for (const ColourBand& band : bands) {
        EXPECT_FALSE(band.rect.empty()) << c.name;
        EXPECT_EQ(band.rect.intersected(clipped), band.rect) << c.name << ": a band leaves the area";
        covered += band.rect.width * band.rect.height;
    }
    EXPECT_EQ(covered, clipped.width * clipped.height) << c.name << ": bands overlap or leave gaps";
    EXPECT_EQ(picture(rebuilt(canvas, bands), clipped), picture(canvas, clipped)) << c.name;
    EXPECT_EQ(sentPixels(bands), c.sent) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ColourBandsTest,
    ::testing::Values(BandCase{"plain", {}, {0, 0, 12, 10}, 0},
                      BandCase{"one spot", {{5, 4, 2, 1}}, {0, 0, 12, 10}, 2},
                      // Two spots in the same rows are sent between them; rows between spots are filled.
                      BandCase{"two spots in a row", {{1, 2, 1, 1}, {9, 2, 1, 1}}, {0, 0, 12, 10}, 9},
                      BandCase{"two spots in a column", {{3, 1, 1, 1}, {3, 7, 1, 1}}, {0, 0, 12, 10}, 2},
                      BandCase{"ink from edge to edge", {{0, 3, 12, 2}}, {0, 0, 12, 10}, 24},
                      BandCase{"ink in the last row", {{2, 9, 3, 1}}, {0, 0, 12, 10}, 3},
                      // The plain colour is the area's first pixel: ink there makes the rest count as ink.
                      BandCase{"area starting on ink", {{4, 4, 2, 2}}, {4, 4, 5, 3}, 15},
                      BandCase{"area beyond the canvas", {{10, 8, 2, 2}}, {6, 6, 20, 20}, 4},
                      BandCase{"area outside the canvas", {{0, 0, 2, 2}}, {20, 20, 5, 5}, 0},
                      BandCase{"empty area", {{0, 0, 2, 2}}, {3, 3, 0, 4}, 0}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
}  // namespace tk::gfx
