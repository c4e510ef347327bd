#pragma once

#include <array>
#include <cstdint>

#include "tools/cardart/CardTypes.h"

namespace cardart {

// The program icon as 16-colour pixels: a palette index per pixel and a transparency mask.
struct IndexedIcon {
    static constexpr int kSize = 32;
    std::array<std::uint8_t, kSize * kSize> colour{};  // rows top-down
    std::array<bool, kSize * kSize> transparent{};
};

// The standard 16-colour palette as 0x00RRGGBB, in palette order.
std::array<Pixel, 16> standardPalette();

// A grey torch held diagonally (handle at the lower left) with a red and yellow flame at the upper
// right, in front of a blue disc dithered in dark and light blue.
IndexedIcon drawIcon();

// The icon as 0xAARRGGBB pixels: opaque palette colours, 0 where transparent. With a scale above 1
// each icon pixel becomes a scale×scale block: the same art for larger icon sizes, no pixel blended.
Image iconToArgb(const IndexedIcon& icon, int scale = 1);

}  // namespace cardart
