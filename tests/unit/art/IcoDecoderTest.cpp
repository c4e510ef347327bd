// decodeIco on small hand-made icons: palette look-up, the AND mask as alpha, and a clear error for
// each kind of damage.
#include <gtest/gtest.h>

#include <functional>

#include "DecodeErrorText.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"

namespace art_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& bytes, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr std::size_t kImageAt = 22;  // after the directory and its one entry

// A 4×2 icon of 4 bits per pixel with a 16-colour table (entry i is 0x00i0i0i0 except the few
// set below):
//   top row:    red  blue  (transparent)  white
//   bottom row: yellow yellow yellow yellow
Bytes fourByTwo() {
    constexpr std::size_t kImageSize = 40 + 16 * 4 + 2 * 4 + 2 * 4;
    Bytes b(kImageAt + kImageSize, 0);
    put(b, 2, 1, 2);
    put(b, 4, 1, 2);
    b[6] = 4;
    b[7] = 2;
    b[8] = 16;
    put(b, 10, 1, 2);
    put(b, 12, 4, 2);
    put(b, 14, kImageSize, 4);
    put(b, 18, kImageAt, 4);

    put(b, kImageAt, 40, 4);
    put(b, kImageAt + 4, 4, 4);
    put(b, kImageAt + 8, 4, 4);  // colour rows and mask rows
    put(b, kImageAt + 12, 1, 2);
    put(b, kImageAt + 14, 4, 2);
    const std::size_t palette = kImageAt + 40;
    for (std::uint32_t i = 0; i < 16; ++i) put(b, palette + 4 * i, 0x101010 * i, 4);
    put(b, palette + 4 * 9, 0xFF0000, 4);  // stored blue, green, red, 0
    put(b, palette + 4 * 11, 0xFFFF00, 4);
    put(b, palette + 4 * 12, 0x0000FF, 4);
    put(b, palette + 4 * 15, 0xFFFFFF, 4);
    const std::size_t colour = palette + 64;
    b[colour] = 0xBB;  // bottom row first
    b[colour + 1] = 0xBB;
    b[colour + 4] = 0x9C;
    b[colour + 5] = 0x0F;
    const std::size_t mask = colour + 8;
    b[mask + 4] = 0x20;  // third pixel of the top row
    return b;
}

TEST(IcoDecoder, LooksUpThePaletteAndTakesAlphaFromTheMask) {
    const tk::gfx::Image image = tk::gfx::decodeIco(fourByTwo());
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<tk::gfx::Pixel>{0xFFFF0000, 0xFF0000FF, 0x00000000, 0xFFFFFFFF,  //
                                                         0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00, 0xFFFFFF00}));
}

TEST(IcoDecoder, PicksThe32By32ImageOfSeveral) {
    // A second directory entry pointing at a 32×32 copy would need a whole image; instead the first
    // entry is relabelled and must then fail as a 32×32 image, which proves it was the one chosen.
    Bytes b = fourByTwo();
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

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* message;
};

class BrokenIco : public ::testing::TestWithParam<Damage> {};

TEST_P(BrokenIco, IsRejectedWithTheFieldNamed) {
    Bytes b = fourByTwo();
    GetParam().apply(b);
    const std::string message = decodeErrorOf(tk::gfx::decodeIco, b);
    EXPECT_EQ(message.rfind("ICO: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, BrokenIco,
    ::testing::Values(
        Damage{"Empty", [](Bytes& b) { b.clear(); }, "file ends at byte 0 inside the reserved field"},
        Damage{"NotAnIcon", [](Bytes& b) { b[0] = 'B'; }, "reserved field at offset 0 is not 0"},
        Damage{"Cursor", [](Bytes& b) { put(b, 2, 2, 2); }, "type field says 2, expected 1"},
        Damage{"NoImages", [](Bytes& b) { put(b, 4, 0, 2); }, "image count field says 0"},
        Damage{"DirectoryPastTheEnd", [](Bytes& b) { put(b, 4, 20, 2); },
               "image count field says 20 but the file has room for 8 directory entries"},
        Damage{"CutInsideTheDirectory", [](Bytes& b) { b.resize(12); },
               "the file has room for 0 directory entries"},
        Damage{"ImagePastTheEnd", [](Bytes& b) { put(b, 14, 1000, 4); },
               "image 1 takes 1000 bytes from offset 22 but the file has 142 bytes"},
        Damage{"OffsetPastTheEnd", [](Bytes& b) { put(b, 18, 4000, 4); }, "from offset 4000"},
        Damage{"Png",
               [](Bytes& b) {
                   b[kImageAt] = 0x89;
                   b[kImageAt + 1] = 'P';
               },
               "image 1 is PNG-compressed"},
        Damage{"ImageSmallerThanItsHeader", [](Bytes& b) { put(b, 14, 30, 4); },
               "image 1 has 30 bytes, fewer than"},
        Damage{"HeaderSize", [](Bytes& b) { put(b, kImageAt, 12, 4); },
               "information header size field says 12"},
        Damage{"WidthDisagrees", [](Bytes& b) { put(b, kImageAt + 4, 5, 4); },
               "width field says 5 but the directory says 4"},
        Damage{"HeightNotDoubled", [](Bytes& b) { put(b, kImageAt + 8, 2, 4); },
               "height field says 2 but the directory's height 2 needs 4"},
        Damage{"Planes", [](Bytes& b) { put(b, kImageAt + 12, 3, 2); }, "colour planes field says 3"},
        Damage{"TrueColour",
               [](Bytes& b) {
                   put(b, 12, 24, 2);
                   put(b, kImageAt + 14, 24, 2);
               },
               "bits per pixel field says 24; only 1, 4 and 8"},
        Damage{"DepthDisagrees", [](Bytes& b) { put(b, kImageAt + 14, 8, 2); },
               "bits per pixel field says 8 but the directory says 4"},
        Damage{"Compressed", [](Bytes& b) { put(b, kImageAt + 16, 2, 4); }, "compression field says 2"},
        Damage{"TooManyColours", [](Bytes& b) { put(b, kImageAt + 32, 17, 4); },
               "colours used field says 17 but 4 bits per pixel allow 16"},
        Damage{"MaskCut", [](Bytes& b) { put(b, 14, 116, 4); },
               "need 120 bytes but the directory gives the image 116"},
        Damage{"ColourOutsideTheTable",
               [](Bytes& b) {
                   // Ten colours: the rows move up by 24 bytes; the top row's first pixel is colour 12.
                   put(b, kImageAt + 32, 10, 4);
                   const std::size_t rows = kImageAt + 40 + 40;
                   std::fill(b.begin() + static_cast<std::ptrdiff_t>(rows), b.end(), 0);
                   b[rows + 4] = 0xC0;
               },
               "pixel 0,0 uses colour 12 of a 10-colour table"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace art_test
