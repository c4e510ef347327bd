// The card pictures as the layout stores them and as the window shows them, and the icon.

#include <array>
#include <cstdint>
#include <span>

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/graphics/SystemColors.h"
#include "ui/StoredLayout.h"

namespace corvalina::test {
namespace {

// Checks the card pictures first as bytes in the parsed layout, then as pixels of the running
// program, and the icon as the application holds it. The byte checks read little-endian sizes,
// with the top byte cast before its shift so that it cannot overflow a signed int; the caller must
// make sure that four bytes are there. The tests on the running program queue clicks to reach a
// page and must drain them before they look at the form.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

struct StoredPicture {
    const char* control;
    std::uint32_t bmpSize;
};

TEST(StoredPictures, EachValueIsTaggedBitmapWithItsWholeBmpFile) {
    const auto tree = tk::layout::readLayoutBinary(Unit1::storedLayout());
    for (const StoredPicture& p : {StoredPicture{"Image1", 138054}, StoredPicture{"Image2", 95058}}) {
        SCOPED_TRACE(p.control);
        // Points into the tree, which must outlive it, and stays null if the control or its
        // property is not found.
        const tk::layout::Property* data = nullptr;
        for (const auto& child : tree.children)
            if (child.name == p.control)
                for (const auto& property : child.properties)
                    if (property.name == "Picture.Data") data = &property;
        ASSERT_NE(data, nullptr);
        const auto& bytes = data->value.asBinary();
        // The 12 extra bytes are a length byte, the 7 letters of the name and a four-byte size, so
        // Image1 holds 138054 + 12 = 138066. The file starts at 12 and its own size field 2 bytes
        // later, at 14. A wrong size ends the test here, before those offsets are read.
        ASSERT_EQ(bytes.size(), p.bmpSize + 12);
        EXPECT_EQ(bytes[0], 7);
        EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 8), "TBitmap");
        EXPECT_EQ(le32(bytes, 8), p.bmpSize);
        EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 14), "BM");
        EXPECT_EQ(le32(bytes, 14), p.bmpSize);  // the BMP's own file-size field
    }
}

// The image is a pointer to member because the table is written before start() has made the form
// it is applied to.
struct ShownPicture {
    int advances;  // presses of "Avanza --->" after "Inizia"
    tk::TImage* Unit1::TForm1::*image;
    int rightStrip;
    int bottomStrip;
};

class PicturesTest : public TrickFixture {};

TEST_F(PicturesTest, PicturesAreDrawnUnscaledAtTheBoxCornerWithBackgroundStrips) {
    const tk::gfx::Rgb face = tk::gfx::systemColor(tk::gfx::SystemColor::BtnFace);
    for (const ShownPicture& c : {ShownPicture{0, &Unit1::TForm1::Image1, 5, 5},
                                  ShownPicture{2, &Unit1::TForm1::Image2, 6, 14}}) {
        start();
        queueClick(*form().Button2);
        for (int i = 0; i < c.advances; ++i) queueClick(*form().Button1);
        drain();
        const tk::TImage& image = *(form().*c.image);
        SCOPED_TRACE(image.Name());
        ASSERT_TRUE(image.Visible());
        // The picture is decoded once its control has shown, so the drain and the visibility check
        // must come before this dereference.
        const tk::gfx::Image& picture = *image.Picture();
        // For Image1, 460 pixels of picture and a strip of 5 make a box 465 wide.
        EXPECT_EQ(picture.width + c.rightStrip, image.Width());
        EXPECT_EQ(picture.height + c.bottomStrip, image.Height());
        // Mismatches are counted so that a misplaced picture gives one failure, not one for each
        // pixel.
        int wrong = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                wrong += mainWindow().pixel(image.Left() + x, image.Top() + y) != picture.at(x, y);
        EXPECT_EQ(wrong, 0);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (x >= picture.width || y >= picture.height)
                    wrong += mainWindow().pixel(image.Left() + x, image.Top() + y) != face;
        EXPECT_EQ(wrong, 0) << "the strips right of and below the picture show the window's colour";
        // The next round calls start() again, so this run is cleared away first.
        TearDown();
    }
}

TEST_F(PicturesTest, APictureIsDecodedOnlyWhenItsControlFirstShows) {
    start();
    EXPECT_FALSE(form().Image1->Picture().has_value());
    EXPECT_FALSE(form().Image2->Picture().has_value());
    queueClick(*form().Button2);
    drain();
    ASSERT_TRUE(form().Image1->Picture().has_value());
    EXPECT_EQ(form().Image1->Picture()->width, 460);
    // Showing Image1 must not decode the picture of a control that is still hidden.
    EXPECT_FALSE(form().Image2->Picture().has_value());
}

TEST_F(PicturesTest, TheApplicationCarriesItsIcon) {
    start();
    const tk::platform::Icon* icon = app->Icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    int transparent = 0;
    // The top byte is the alpha. The two bounds below ask for at least one fully transparent pixel
    // and at least one that is not.
    for (std::uint32_t argb : icon->argb) transparent += (argb >> 24) == 0;
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, 32 * 32);
    // Compares pointers: the window must have been given the application's own icon object, not an
    // equal copy.
    EXPECT_EQ(mainWindow().options().icon, icon);
}

}  // namespace
}  // namespace corvalina::test
