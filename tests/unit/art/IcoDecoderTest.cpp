// decodeIco on small hand-made icons: palette look-up, the AND mask as alpha, and which of
// several images it reads. Damaged icons are DamagedFileTest's.
#include <gtest/gtest.h>

#include "DecodeErrorText.h"
#include "HandMadeFiles.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"

namespace art_test {
namespace {

TEST(IcoDecoder, LooksUpThePaletteAndTakesAlphaFromTheMask) {
    const tk::gfx::Image image = tk::gfx::decodeIco(fourByTwoIco());
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<tk::gfx::Pixel>{0xFFFF0000, 0xFF0000FF, 0x00000000, 0xFFFFFFFF,  //
                                                         0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00}));
}

TEST(IcoDecoder, PicksThe32By32ImageOfSeveral) {
    // A second directory entry pointing at a 32×32 copy would need a whole image; instead the first
    // entry is relabelled and must then fail as a 32×32 image, which proves it was the one chosen.
    Bytes b = fourByTwoIco();
    Bytes two(b.size() + 16);
    std::copy(b.begin(), b.begin() + 6, two.begin());
    put(two, 4, 2, 2);
    std::copy(b.begin() + 6, b.begin() + 22, two.begin() + 6);   // entry 1: the 4×2 image
    std::copy(b.begin() + 6, b.begin() + 22, two.begin() + 22);  // entry 2: claims 32×32
    two[22] = 32;
    two[23] = 32;
    std::copy(b.begin() + 22, b.end(), two.begin() + 38);
    put(two, 18, 38, 4);
    put(two, 34, 38, 4);
    EXPECT_NE(
        decodeErrorOf(tk::gfx::decodeIco, two).find("image 2: width field says 4 but the directory says 32"),
        std::string::npos);
}

}  // namespace
}  // namespace art_test
