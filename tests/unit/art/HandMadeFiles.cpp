/*
 * Assembles a BMP and an ICO byte by byte, so that a test can compare known pixels or overwrite
 * one field to damage the file. Each builder starts from a zeroed buffer of the final size and
 * writes just the fields that are not zero.
 */
#include "HandMadeFiles.h"

#include <algorithm>
#include <iterator>

namespace art_test {

// Overwrites in place and never grows the buffer, so `offset + size` must lie within it.
void put(Bytes& bytes, std::size_t offset, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

Bytes threeByTwoBmp() {
    // Headers of 14 and 40 bytes, then two rows of 9 colour bytes and 3 fill bytes: 78 in all.
    Bytes b(54 + 2 * 12, 0);
    b[0] = 'B';
    b[1] = 'M';
    put(b, 2, static_cast<std::uint32_t>(b.size()), 4);
    put(b, 10, 54, 4);
    put(b, 14, 40, 4);
    put(b, 18, 3, 4);
    put(b, 22, 2, 4);
    put(b, 26, 1, 2);
    put(b, 28, 24, 2);
    put(b, 34, 24, 4);
    put(b, 38, 2834, 4);
    put(b, 42, 2834, 4);
    const std::uint8_t bottom[] = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0x56, 0x34, 0x12};
    const std::uint8_t top[] = {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0};
    std::copy(std::begin(bottom), std::end(bottom), b.begin() + 54);
    std::copy(std::begin(top), std::end(top), b.begin() + 66);
    return b;
}

Bytes fourByTwoIco() {
    // Four pixels need 2 bytes at 4 bits, or 1 byte at 1 bit, but rows are padded to 4 bytes.
    constexpr std::size_t kImageSize = 40 + 16 * 4 + 2 * 4 + 2 * 4;
    Bytes b(kIcoImageAt + kImageSize, 0);
    put(b, 2, 1, 2);
    put(b, 4, 1, 2);
    b[6] = 4;
    b[7] = 2;
    b[8] = 16;
    put(b, 10, 1, 2);
    put(b, 12, 4, 2);
    put(b, 14, kImageSize, 4);
    put(b, 18, kIcoImageAt, 4);

    put(b, kIcoImageAt, 40, 4);
    put(b, kIcoImageAt + 4, 4, 4);
    put(b, kIcoImageAt + 8, 4, 4);  // colour rows and mask rows
    put(b, kIcoImageAt + 12, 1, 2);
    put(b, kIcoImageAt + 14, 4, 2);
    const std::size_t palette = kIcoImageAt + 40;
    for (std::uint32_t i = 0; i < 16; ++i) put(b, palette + 4 * i, 0x101010 * i, 4);
    put(b, palette + 4 * 9, 0xFF0000, 4);  // stored blue, green, red, 0
    put(b, palette + 4 * 11, 0xFFFF00, 4);
    put(b, palette + 4 * 12, 0x0000FF, 4);
    put(b, palette + 4 * 15, 0xFFFFFF, 4);
    const std::size_t colour = palette + 64;
    // The high half of a byte is the left pixel: 0x9C below gives entry 9 (red), then 12 (blue).
    b[colour] = 0xBB;  // bottom row first
    b[colour + 1] = 0xBB;
    b[colour + 4] = 0x9C;
    b[colour + 5] = 0x0F;
    const std::size_t mask = colour + 8;
    b[mask + 4] = 0x20;  // third pixel of the top row
    return b;
}

}  // namespace art_test
