#pragma once

// Small files made by hand for the decoders' tests, each the smallest that exercises every
// field of its format: the good file, and the bytes to write damage into.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art_test {

using Bytes = std::vector<std::uint8_t>;

// Stores `value` little-endian in `size` bytes at `offset`.
void put(Bytes& bytes, std::size_t offset, std::uint32_t value, int size);

// A 3×2 BMP of 24 bits per pixel, rows stored bottom-up with 3 fill bytes each:
//   top row:    red   green  blue
//   bottom row: white black  0x123456
Bytes threeByTwoBmp();

// Where the one image of fourByTwoIco starts: after the directory and its one entry.
inline constexpr std::size_t kIcoImageAt = 22;

// A 4×2 ICO of 4 bits per pixel with a 16-colour table (entry i is 0x00i0i0i0 except the
// few set for the pixels below):
//   top row:    red  blue  (transparent)  white
//   bottom row: yellow yellow yellow yellow
Bytes fourByTwoIco();

}  // namespace art_test
