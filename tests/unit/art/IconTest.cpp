// The program icon: its ICO fields, the standard palette, the transparency mask and the motif,
// and the PNG copy for the desktop entry.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <queue>

#include "AssetFiles.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"

namespace art_test {
namespace {

struct Field {
    std::size_t offset;
    int size;
    const char* name;
    std::uint32_t value;
};

// Offsets count from the start of the file: the directory takes 6 bytes, its single entry 16, and
// the bitmap header begins at 22. The bitmap height is 64 because it counts the 32 colour rows and
// the 32 mask rows together.
constexpr Field kIcoFields[] = {
    {0, 2, "reserved", 0},        {2, 2, "type: icon", 1},
    {4, 2, "image count", 1},     {6, 1, "width", 32},
    {7, 1, "height", 32},         {8, 1, "colour count", 16},
    {9, 1, "reserved", 0},        {10, 2, "planes", 1},
    {12, 2, "bits per pixel", 4}, {14, 4, "image size", 40 + 64 + 512 + 128},
    {18, 4, "image offset", 22},  {22, 4, "information header size", 40},
    {26, 4, "bitmap width", 32},  {30, 4, "bitmap height: colour and mask rows", 64},
    {34, 2, "bitmap planes", 1},  {36, 2, "bitmap bits per pixel", 4},
    {38, 4, "compression", 0},
};

// Written as 0x00RRGGBB, which is what a little-endian read of the stored blue, green, red, 0
// gives. The order matters, since pixels refer to entries by index.
constexpr std::array<std::uint32_t, 16> kStandardPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The palette is at 62, the colour rows at 126 (32 rows of 16 bytes) and the mask at 638 (32 rows
// of 4 bytes), which ends at 766, the file size checked below.
constexpr std::size_t kPaletteAt = 22 + 40;
constexpr std::size_t kColourRowsAt = kPaletteAt + 64;
constexpr std::size_t kMaskAt = kColourRowsAt + 512;

TEST(Icon, FileIsOne32By32ImageOf16Colours) {
    const auto ico = readAsset("corvalina.ico");
    EXPECT_EQ(ico.size(), 22u + 744u);
    for (const Field& field : kIcoFields) {
        EXPECT_EQ(readLittleEndian(ico, field.offset, field.size), field.value) << field.name;
    }
}

TEST(Icon, UsesTheStandard16ColourPalette) {
    const auto ico = readAsset("corvalina.ico");
    for (std::size_t i = 0; i < kStandardPalette.size(); ++i) {
        EXPECT_EQ(readLittleEndian(ico, kPaletteAt + 4 * i, 4), kStandardPalette[i]) << "entry " << i;
    }
}

TEST(Icon, TransparentPixelsAreBlackInTheColourRows) {
    // Where the mask is set, a non-black colour would invert the screen instead of showing it.
    const auto ico = readAsset("corvalina.ico");
    for (int row = 0; row < 32; ++row) {
        for (int x = 0; x < 32; ++x) {
            // The leftmost pixel is the highest bit: x 10 is bit 5 of the row's second byte.
            // Colour and mask rows are stored in the same order, so one row number serves both and
            // nothing needs turning upside down.
            const bool masked = (ico[kMaskAt + static_cast<std::size_t>(row) * 4 + x / 8] >> (7 - x % 8)) & 1;
            // Two pixels share a byte, the even x in its high half.
            const int index =
                (ico[kColourRowsAt + static_cast<std::size_t>(row) * 16 + x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
            if (masked) {
                EXPECT_EQ(index, 0) << "stored row " << row << ", x " << x;
            }
        }
    }
}

class IconImage : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test decodes its own copy, and an
    // exception from the decoder fails that test.
    IconImage() : image_(tk::gfx::decodeIco(readAsset("corvalina.ico"))) {}

    bool opaque(int x, int y) const { return (image_.at(x, y) >> 24) != 0; }
    std::uint32_t rgbAt(int x, int y) const { return image_.at(x, y) & 0xFFFFFF; }

    tk::gfx::Image image_;
};

TEST_F(IconImage, IsTransparentAllRoundTheMotifWithNoHoles) {
    ASSERT_EQ(image_.width, 32);
    ASSERT_EQ(image_.height, 32);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) EXPECT_FALSE(opaque(x, y));
    // Every transparent pixel is reached from the border through transparent pixels.
    std::array<bool, 32 * 32> reached{};
    std::queue<std::pair<int, int>> todo;
    // The flood fill starts from the whole border, so separate transparent areas are all found.
    // Corners are queued twice, which the `reached` check below absorbs.
    for (int i = 0; i < 32; ++i) {
        for (const auto& [x, y] : {std::pair{i, 0}, {i, 31}, {0, i}, {31, i}}) todo.emplace(x, y);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop();
        // The range tests must come first: neighbours are queued unchecked, and `opaque` and
        // `reached` need coordinates from 0 to 31. Skipping pixels already reached is what lets
        // the loop end.
        if (x < 0 || y < 0 || x > 31 || y > 31 || opaque(x, y) ||
            reached[static_cast<std::size_t>(y * 32 + x)])
            continue;
        reached[static_cast<std::size_t>(y * 32 + x)] = true;
        todo.emplace(x + 1, y);
        todo.emplace(x - 1, y);
        todo.emplace(x, y + 1);
        todo.emplace(x, y - 1);
    }
    int motif = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            motif += opaque(x, y) ? 1 : 0;
            if (!opaque(x, y)) {
                EXPECT_TRUE(reached[static_cast<std::size_t>(y * 32 + x)]) << "hole at " << x << "," << y;
            }
        }
    }
    // The motif must cover 342 to 920 of the 1024 pixels, so neither a nearly empty nor a nearly
    // full icon passes.
    EXPECT_GT(motif, 32 * 32 / 3);
    EXPECT_LT(motif, 32 * 32 * 9 / 10);
}

TEST_F(IconImage, ShowsADiagonalTorchWithItsFlameUpperRightOnADitheredBlueDisc) {
    double flameX = 0, flameY = 0, flamePixels = 0;
    // With no grey pixel at all, y stays -1 and fails the check for the handle at the bottom; x
    // alone would pass.
    int lowestTorchY = -1, lowestTorchX = 0;
    int navy = 0, blue = 0, navyBesideBlue = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!opaque(x, y)) continue;
            const std::uint32_t c = rgbAt(x, y);
            if (c == 0xFF0000 || c == 0xFFFF00) {
                flameX += x;
                flameY += y;
                ++flamePixels;
            }
            // The strict comparison keeps the first grey pixel met in the lowest row that has one,
            // which is its leftmost.
            if ((c == 0xC0C0C0 || c == 0x808080) && y > lowestTorchY) {
                lowestTorchY = y;
                lowestTorchX = x;
            }
            if (c == 0x000080) {
                ++navy;
                // Only neighbours in the same row count. A disc split into a navy upper and a blue
                // lower half would score 0, while alternating pixels score nearly every navy one.
                const bool besideBlue =
                    (x > 0 && rgbAt(x - 1, y) == 0x0000FF) || (x < 31 && rgbAt(x + 1, y) == 0x0000FF);
                navyBesideBlue += besideBlue ? 1 : 0;
            }
            blue += c == 0x0000FF ? 1 : 0;
        }
    }
    // This has to stop the test, as the averages below divide by the count.
    ASSERT_GT(flamePixels, 20);
    EXPECT_GT(flameX / flamePixels, 16) << "flame on the right";
    EXPECT_LT(flameY / flamePixels, 16) << "flame at the top";
    EXPECT_GT(lowestTorchY, 24) << "handle at the bottom";
    EXPECT_LT(lowestTorchX, 8) << "handle at the left";
    EXPECT_GT(navy, 50);
    EXPECT_GT(blue, 50);
    EXPECT_GT(navyBesideBlue, 30) << "dark and light blue are mixed, not in two blocks";
}

}  // namespace
}  // namespace art_test
