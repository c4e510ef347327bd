#pragma once

#include <cstdint>
#include <span>

#include "toolkit/graphics/Image.h"

namespace tk::gfx {

// Decodes a Windows BMP file of the form the card pictures use: 14-byte file header, 40-byte
// information header, 24 bits per pixel, uncompressed, rows bottom-up (top-down rows, stored with a
// negative height, are read too). Returns 0x00RRGGBB pixels, rows top-down. Every header field is
// checked against the bytes that follow; any mismatch raises a DecodeError naming the field.
Image decodeBmp(std::span<const std::uint8_t> file);

struct BmpHeader {
    int width = 0;
    int height = 0;       // rows, whatever their stored order
    bool bottomUp = true;
    std::size_t stride = 0;       // bytes per stored row, fill included
    std::size_t pixelOffset = 0;  // where the first stored row starts
};

// Checks everything decodeBmp checks without touching the pixel data, so that a picture can be
// accepted early and decoded only when it is first shown.
BmpHeader readBmpHeader(std::span<const std::uint8_t> file);

// Largest width or height decodeBmp accepts; larger values are taken for a damaged header.
inline constexpr int kMaxBmpDimension = 16384;

}  // namespace tk::gfx
