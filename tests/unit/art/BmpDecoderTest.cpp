// decodeBmp on small hand-made files: the pixel order and the fields it accepts. Damaged files
// are DamagedFileTest's.
#include <gtest/gtest.h>

#include "HandMadeFiles.h"
#include "toolkit/graphics/codecs/BmpDecoder.h"

namespace art_test {
namespace {

TEST(BmpDecoder, ReadsBottomUpRowsOfBlueGreenRed) {
    const tk::gfx::Image image = tk::gfx::decodeBmp(threeByTwoBmp());
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    // The expected pixels go from the top row down, although the file stores the bottom row first.
    EXPECT_EQ(image.pixels,
              (std::vector<tk::gfx::Pixel>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x123456}));
}

TEST(BmpDecoder, ReadsTopDownRowsWhenTheHeightIsNegative) {
    Bytes b = threeByTwoBmp();
    put(b, 22, static_cast<std::uint32_t>(-2), 4);
    const tk::gfx::Image image = tk::gfx::decodeBmp(b);
    ASSERT_EQ(image.height, 2);
    // The pixel bytes are unchanged, so the row stored first, with white at its left, is now the
    // top one.
    EXPECT_EQ(image.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(image.at(2, 1), 0x0000FFu);
}

TEST(BmpDecoder, AcceptsAZeroPixelDataSizeAndAnyResolution) {
    Bytes b = threeByTwoBmp();
    put(b, 34, 0, 4);
    // The two resolution fields, 1 and all ones here, must have no bearing on the pixels.
    put(b, 38, 1, 4);
    put(b, 42, 0xFFFFFFFF, 4);
    EXPECT_EQ(tk::gfx::decodeBmp(b).at(1, 0), 0x00FF00u);
}

}  // namespace
}  // namespace art_test
