#pragma once

#include <cstdint>
#include <vector>

#include "tools/cardart/IconArt.h"

namespace cardart {

// An ICO file with one 32×32 image of 4 bits per pixel: the standard palette, the colour rows and
// the AND mask (1 = transparent), both bottom-up.
std::vector<std::uint8_t> encodeIco(const IndexedIcon& icon);

}  // namespace cardart
