#pragma once

#include <cstdint>
#include <vector>

namespace tk::gfx {

using Pixel = std::uint32_t;  // 0x00RRGGBB in a canvas; ARGB where alpha matters (icons)

// A picture in memory: rows top-down, one Pixel per pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace tk::gfx
