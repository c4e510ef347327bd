#include "tools/cardart/IcoWriter.h"

#include "tools/cardart/ByteWriter.h"

namespace cardart {

std::vector<std::uint8_t> encodeIco(const IndexedIcon& icon) {
    constexpr int n = IndexedIcon::kSize;
    constexpr std::uint32_t kColourRowBytes = n / 2;  // two pixels a byte, already a multiple of 4
    constexpr std::uint32_t kMaskRowBytes = 4;        // 32 bits
    constexpr std::uint32_t kImageBytes = 40 + 16 * 4 + (kColourRowBytes + kMaskRowBytes) * n;
    constexpr std::uint32_t kDirectoryBytes = 6 + 16;

    ByteWriter out;
    out.u16(0);  // reserved
    out.u16(1);  // icon
    out.u16(1);  // one image
    out.u8(n);
    out.u8(n);
    out.u8(16);  // colours
    out.u8(0);
    out.u16(1);  // planes
    out.u16(4);  // bits per pixel
    out.u32(kImageBytes);
    out.u32(kDirectoryBytes);

    out.u32(40);
    out.i32(n);
    out.i32(2 * n);  // colour rows and mask rows
    out.u16(1);
    out.u16(4);
    out.u32(0);
    out.u32((kColourRowBytes + kMaskRowBytes) * n);
    out.u32(0);
    out.u32(0);
    out.u32(16);
    out.u32(0);
    for (const Pixel rgb : standardPalette()) {
        out.u8(static_cast<std::uint8_t>(rgb));
        out.u8(static_cast<std::uint8_t>(rgb >> 8));
        out.u8(static_cast<std::uint8_t>(rgb >> 16));
        out.u8(0);
    }
    for (int y = n - 1; y >= 0; --y) {
        for (int x = 0; x < n; x += 2) {
            const std::size_t i = static_cast<std::size_t>(y * n + x);
            out.u8(static_cast<std::uint8_t>(icon.colour[i] << 4 | icon.colour[i + 1]));
        }
    }
    for (int y = n - 1; y >= 0; --y) {
        std::uint32_t bits = 0;
        for (int x = 0; x < n; ++x) {
            if (icon.transparent[static_cast<std::size_t>(y * n + x)]) bits |= 1u << (31 - x);
        }
        out.u32BigEndian(bits);  // leftmost pixel in the most significant bit of the first byte
    }
    return out.take();
}

}  // namespace cardart
