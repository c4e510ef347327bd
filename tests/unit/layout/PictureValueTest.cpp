/*
 * Checks the stored form of a bitmap property in both directions: bitmapPictureValue wraps a BMP
 * file, and bmpFileOfPictureValue gives the file back or throws a LayoutError. The broken values
 * fault each part in turn, and the whole message is compared, including the control name Image1.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/layout/LayoutBytes.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/PictureValue.h"

namespace tk::layout {
namespace {

using namespace testing_bytes;

// The value is 16 bytes here: length byte 7, the seven letters of TBitmap, a four-byte count of 4,
// then the four bytes of the file.
TEST(PictureValue, TagCountAndFileInThatOrder) {
    const Bytes bmp = {'B', 'M', 0x36, 0x1C};
    const Bytes value = bitmapPictureValue(bmp);
    EXPECT_EQ(value, join({shortString("TBitmap"), u32(4), bmp}));
    const auto file = bmpFileOfPictureValue(value, "Image1");
    EXPECT_EQ(Bytes(file.begin(), file.end()), bmp);
}

struct BrokenPicture {
    const char* name;
    Bytes value;
    std::string expectedFault;
};

void PrintTo(const BrokenPicture& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PictureValueBroken : public testing::TestWithParam<BrokenPicture> {};

TEST_P(PictureValueBroken, IsRejectedNamingTheControlAndTheFault) {
    try {
        bmpFileOfPictureValue(GetParam().value, "Image1");
        FAIL() << "accepted";
    } catch (const LayoutError& error) {
        EXPECT_EQ(std::string(error.what()), "stored layout: picture of Image1: " + GetParam().expectedFault);
    }
}

// CutInTag announces 7 letters and brings 4; CutInCount has 2 of the count's 4 bytes. The count
// must equal the bytes left, neither more nor less, and 0xFFFFFFFF also shows that it is read as
// unsigned: a signed read would give -1.
INSTANTIATE_TEST_SUITE_P(
    Values, PictureValueBroken,
    testing::Values(
        BrokenPicture{"Empty", {}, "the value is empty"},
        BrokenPicture{"CutInTag", join({{7}, chars("TBit")}), "truncated in the graphic class name"},
        BrokenPicture{"OtherGraphicClass", join({shortString("TIcon"), u32(2), chars("BM")}),
                      "graphic class is not TBitmap"},
        BrokenPicture{"CutInCount", join({shortString("TBitmap"), {4, 0}}),
                      "truncated in the byte count of the bitmap"},
        BrokenPicture{"CountLargerThanTheFile", join({shortString("TBitmap"), u32(0xFFFFFFFF), chars("BM")}),
                      "the bitmap's byte count is 4294967295 but 2 bytes follow it"},
        BrokenPicture{"CountSmallerThanTheFile", join({shortString("TBitmap"), u32(2), chars("BMxx")}),
                      "the bitmap's byte count is 2 but 4 bytes follow it"},
        BrokenPicture{"NotABmpFile", join({shortString("TBitmap"), u32(3), chars("GIF")}),
                      "the bitmap does not start with \"BM\""}),
    [](const testing::TestParamInfo<BrokenPicture>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace tk::layout
