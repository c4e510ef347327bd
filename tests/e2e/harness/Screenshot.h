#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr Box inflated(int d) const { return {left - d, top - d, width + 2 * d, height + 2 * d}; }
    friend bool operator==(const Box&, const Box&) = default;
};

// What the server shows of a window, 0xRRGGBB per pixel, rows top-down.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // How many different colours the box holds (clipped to the picture): 1 for plain background.
    int coloursIn(Box box) const;
    Screenshot crop(Box box) const;
    friend bool operator==(const Screenshot&, const Screenshot&) = default;
};

// A true-colour PNG (stored, uncompressed deflate: small code, big files, fine for tests).
void writePng(const std::string& path, const Screenshot& picture);

}  // namespace e2e
