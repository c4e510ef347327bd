#pragma once

#include <cstdint>
#include <span>

#include "toolkit/graphics/Image.h"

namespace tk::gfx {

// Decodes a Windows ICO file holding bitmap images of 1, 4 or 8 bits per pixel with a colour
// table and an AND mask (the program icon is one 32×32 image of 16 colours). Picks the first 32×32
// image, or the first image when there is none of that size. Returns 0xAARRGGBB pixels, rows
// top-down: opaque where the mask bit is 0, 0x00000000 where it is 1. Errors raise a DecodeError
// naming the field.
Image decodeIco(std::span<const std::uint8_t> file);

}  // namespace tk::gfx
