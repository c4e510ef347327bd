/*
 * Serialises an image into a BMP held in memory: file header, information header, then the pixel
 * rows, all through one ByteWriter whose buffer is returned.
 */
#include "tools/cardart/BmpWriter.h"

#include "tools/cardart/ByteWriter.h"

namespace cardart {

std::vector<std::uint8_t> encodeBmp(const Image& image) {
    constexpr std::uint32_t kHeadersSize = 14 + 40;
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(image.width) * 3;
    // BMP rows are padded to a multiple of four bytes: at width 347, 1041 bytes of pixels take a
    // stride of 1044.
    const std::uint32_t stride = (rowBytes + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(image.height);

    ByteWriter out;
    out.text("BM");
    out.u32(kHeadersSize + pixelBytes);
    out.u16(0);
    out.u16(0);
    out.u32(kHeadersSize);
    out.u32(40);
    out.i32(image.width);
    out.i32(image.height);  // positive: rows bottom-up
    out.u16(1);
    out.u16(24);
    out.u32(0);
    out.u32(pixelBytes);
    out.i32(kBmpPixelsPerMetre);
    out.i32(kBmpPixelsPerMetre);
    out.u32(0);
    out.u32(0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Pixel p = image.at(x, y);
            // Pixels are 0x00RRGGBB, so low byte first gives the blue, green, red order BMP
            // expects.
            out.u8(static_cast<std::uint8_t>(p));
            out.u8(static_cast<std::uint8_t>(p >> 8));
            out.u8(static_cast<std::uint8_t>(p >> 16));
        }
        for (std::uint32_t fill = rowBytes; fill < stride; ++fill) out.u8(0);
    }
    return out.take();
}

}  // namespace cardart
