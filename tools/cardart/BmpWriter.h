#pragma once

#include <cstdint>
#include <vector>

#include "tools/cardart/CardTypes.h"

namespace cardart {

// A 24-bit uncompressed bottom-up BMP file with the 40-byte information header and no colour table.
std::vector<std::uint8_t> encodeBmp(const Image& image);

// Resolution written into the files: about 72 dots per inch, the value the card pictures carry.
inline constexpr std::int32_t kBmpPixelsPerMetre = 2834;

}  // namespace cardart
