// decodeBmp on small hand-made files: the pixel order of a good one, and a clear error for each
// kind of damage.
#include <gtest/gtest.h>

#include <functional>

#include "DecodeErrorText.h"
#include "toolkit/graphics/codecs/BmpDecoder.h"

namespace art_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put(Bytes& bytes, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A 3×2 picture, rows stored bottom-up with 3 fill bytes each:
//   top row:    red   green  blue
//   bottom row: white black  0x123456
Bytes threeByTwo() {
    Bytes b(54 + 2 * 12, 0);
    b[0] = 'B';
    b[1] = 'M';
    put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    put(b, 10, 54, 4);
    put(b, 14, 40, 4);
    put(b, 18, 3, 4);
    put(b, 22, 2, 4);
    put(b, 26, 1, 2);
    put(b, 28, 24, 2);
    put(b, 34, 24, 4);
    put(b, 38, 2834, 4);
    put(b, 42, 2834, 4);
    const std::uint8_t bottom[] = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0x56, 0x34, 0x12};
    const std::uint8_t top[] = {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0};
    std::copy(std::begin(bottom), std::end(bottom), b.begin() + 54);
    std::copy(std::begin(top), std::end(top), b.begin() + 66);
    return b;
}

TEST(BmpDecoder, ReadsBottomUpRowsOfBlueGreenRed) {
    const tk::gfx::Image image = tk::gfx::decodeBmp(threeByTwo());
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels,
              (std::vector<tk::gfx::Pixel>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x123456}));
}

TEST(BmpDecoder, ReadsTopDownRowsWhenTheHeightIsNegative) {
    Bytes b = threeByTwo();
    put(b, 22, static_cast<std::uint32_t>(-2), 4);
    const tk::gfx::Image image = tk::gfx::decodeBmp(b);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(image.at(2, 1), 0x0000FFu);
}

TEST(BmpDecoder, AcceptsAZeroPixelDataSizeAndAnyResolution) {
    Bytes b = threeByTwo();
    put(b, 34, 0, 4);
    put(b, 38, 1, 4);
    put(b, 42, 0xFFFFFFFF, 4);
    EXPECT_EQ(tk::gfx::decodeBmp(b).at(1, 0), 0x00FF00u);
}

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* message;
};

class BrokenBmp : public ::testing::TestWithParam<Damage> {};

TEST_P(BrokenBmp, IsRejectedWithTheFieldNamed) {
    Bytes b = threeByTwo();
    GetParam().apply(b);
    const std::string message = decodeErrorOf(tk::gfx::decodeBmp, b);
    EXPECT_EQ(message.rfind("BMP: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

void cutTo(Bytes& b, std::size_t size) {
    b.resize(size);
    put(b, 2, static_cast<std::uint32_t>(size), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, BrokenBmp,
    ::testing::Values(
        Damage{"Empty", [](Bytes& b) { b.clear(); }, "signature is not \"BM\""},
        Damage{"WrongSignature", [](Bytes& b) { b[1] = 'A'; }, "signature is not \"BM\""},
        Damage{"TruncatedHeader", [](Bytes& b) { b.resize(30); }, "30 bytes, fewer than the 54 bytes"},
        Damage{"FileSizeFieldTooBig", [](Bytes& b) { put(b, 2, 130, 4); },
               "file size field says 130 but 78 bytes follow"},
        Damage{"FileCutShort", [](Bytes& b) { b.resize(70); }, "file size field says 78 but 70 bytes follow"},
        Damage{"PixelsCutShort", [](Bytes& b) { cutTo(b, 70); },
               "pixel data needs 24 bytes from offset 54 but 16 bytes follow"},
        Damage{"PixelDataSizeField", [](Bytes& b) { put(b, 34, 30, 4); },
               "pixel data size field says 30 but 2 rows of 3 pixels take 24 bytes"},
        Damage{"Reserved", [](Bytes& b) { put(b, 8, 7, 2); }, "reserved field at offset 8 says 7"},
        Damage{"CoreHeader", [](Bytes& b) { put(b, 14, 12, 4); }, "information header size field says 12"},
        Damage{"ZeroWidth", [](Bytes& b) { put(b, 18, 0, 4); }, "width field says 0"},
        Damage{"NegativeWidth", [](Bytes& b) { put(b, 18, static_cast<std::uint32_t>(-3), 4); },
               "width field says -3"},
        Damage{"ZeroHeight", [](Bytes& b) { put(b, 22, 0, 4); }, "height field says 0"},
        Damage{"AbsurdWidth", [](Bytes& b) { put(b, 18, 1'000'000, 4); }, "width field says 1000000"},
        Damage{"AbsurdHeight", [](Bytes& b) { put(b, 22, static_cast<std::uint32_t>(-2'000'000'000), 4); },
               "height field says -2000000000"},
        Damage{"LargestSizeInATinyFile",
               [](Bytes& b) {
                   put(b, 18, tk::gfx::kMaxBmpDimension, 4);
                   put(b, 22, tk::gfx::kMaxBmpDimension, 4);
                   put(b, 34, 0, 4);
               },
               "pixel data needs 805306368 bytes"},
        Damage{"TwoPlanes", [](Bytes& b) { put(b, 26, 2, 2); }, "colour planes field says 2"},
        Damage{"EightBits", [](Bytes& b) { put(b, 28, 8, 2); }, "bits per pixel field says 8"},
        Damage{"Compressed", [](Bytes& b) { put(b, 30, 1, 4); }, "compression field says 1"},
        Damage{"ImportantColoursWithoutTable", [](Bytes& b) { put(b, 50, 4, 4); },
               "important colours field says 4 but colours used says 0"},
        Damage{"ColourTablePastPixelOffset", [](Bytes& b) { put(b, 46, 2, 4); },
               "pixel data offset field says 54, outside 62"},
        Damage{"PixelOffsetInsideHeaders", [](Bytes& b) { put(b, 10, 20, 4); },
               "pixel data offset field says 20"},
        Damage{"PixelOffsetPastTheEnd", [](Bytes& b) { put(b, 10, 5000, 4); },
               "pixel data offset field says 5000"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace art_test
