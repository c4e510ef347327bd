#pragma once

#include <cstdint>
#include <vector>

#include "tools/cardart/CardTypes.h"

namespace cardart {

// An 8-bit RGBA PNG of 0xAARRGGBB pixels. The deflate stream uses stored blocks only: the files
// are small and the format needs no compressor to be valid.
std::vector<std::uint8_t> encodePng(const Image& argb);

// The same for an opaque 0x00RRGGBB picture, each pixel enlarged to scale×scale (for previews).
std::vector<std::uint8_t> encodeEnlargedPng(const Image& rgb, int scale);

}  // namespace cardart
