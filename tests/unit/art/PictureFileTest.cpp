// The two card pictures as files: every header field and the row layout.
#include <gtest/gtest.h>

#include "AssetFiles.h"
#include "ExpectedPictures.h"
#include "PictureFixture.h"

namespace art_test {
namespace {

// One field of the BMP header: `size` bytes at `offset`, read as a little-endian number, and the
// value it must have in each picture.
struct HeaderField {
    std::size_t offset;
    int size;
    const char* name;
    std::uint32_t sixCards;
    std::uint32_t fiveCards;
};

// The fields follow one another without a gap, the last ending at 50 + 4 = 54, where the pixel
// data starts. So the file sizes are 54 + 138000 = 138054 and 54 + 95004 = 95058.
constexpr HeaderField kHeader[] = {
    {0, 2, "signature BM", 0x4D42, 0x4D42},
    {2, 4, "file size", 138054, 95058},
    {6, 2, "reserved", 0, 0},
    {8, 2, "reserved", 0, 0},
    {10, 4, "pixel data offset", 54, 54},
    {14, 4, "information header size", 40, 40},
    {18, 4, "width", 460, 347},
    {22, 4, "height", 100, 91},
    {26, 2, "colour planes", 1, 1},
    {28, 2, "bits per pixel", 24, 24},
    {30, 4, "compression", 0, 0},
    {34, 4, "pixel data size", 138000, 95004},
    {38, 4, "horizontal pixels per metre", 2834, 2834},
    {42, 4, "vertical pixels per metre", 2834, 2834},
    {46, 4, "colours used", 0, 0},
    {50, 4, "important colours", 0, 0},
};

TEST(PictureFile, EveryHeaderFieldHasItsValue) {
    const auto six = readAsset("cards-six.bmp");
    const auto five = readAsset("cards-five.bmp");
    for (const HeaderField& field : kHeader) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(readLittleEndian(six, field.offset, field.size), field.sixCards);
        EXPECT_EQ(readLittleEndian(five, field.offset, field.size), field.fiveCards);
    }
}

class PictureFileRows : public ::testing::TestWithParam<ExpectedPicture> {};

TEST_P(PictureFileRows, RowsFillUpWithZerosToTheFileEnd) {
    const ExpectedPicture& expected = GetParam();
    const auto bytes = readAsset(expected.file);
    const std::size_t pixelBytes = static_cast<std::size_t>(expected.width) * 3;
    // BMP rows are filled up to a multiple of four bytes. A row of 347 pixels has 1041 bytes and
    // takes 3 more to reach 1044; one of 460 has 1380 and needs none.
    const std::size_t stride = pixelBytes + static_cast<std::size_t>(expected.rowFill);
    ASSERT_EQ(stride % 4, 0u);
    // Asserted, not just expected: the loops below index up to this size without a check.
    ASSERT_EQ(bytes.size(), 54 + stride * static_cast<std::size_t>(expected.height))
        << "pixel data runs to the end";
    for (int row = 0; row < expected.height; ++row) {
        for (std::size_t i = pixelBytes; i < stride; ++i) {
            // Rows count in file order. With a positive height, stored row 0 is the bottom line of
            // the picture.
            EXPECT_EQ(bytes[54 + static_cast<std::size_t>(row) * stride + i], 0) << "stored row " << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothPictures, PictureFileRows, ::testing::Values(sixCards(), fiveCards()),
                         pictureName);

}  // namespace
}  // namespace art_test
