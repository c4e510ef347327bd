/*
 * Builds PNG files in memory without a compression library. Both public encoders first flatten
 * their picture into a row-by-row list of RGBA quads, then share one path that puts a filter byte
 * before each row, wraps the rows in a zlib stream and frames header, data and end as chunks. Two
 * checksums take part: Adler-32 covers the raw rows inside the stream, CRC-32 the contents of each
 * chunk around it.
 */
#include "tools/cardart/PngWriter.h"

#include <algorithm>
#include <array>

#include "tools/cardart/ByteWriter.h"

namespace cardart {
namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        // Reducing after every byte keeps both sums below 65521, so neither overflows and b fits
        // the upper 16 bits.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw) {
    ByteWriter out;
    out.u8(0x78);  // deflate, 32 KiB window
    out.u8(0x01);  // no preset dictionary, check bits
    std::size_t at = 0;
    // The body runs at least once, so empty input still yields the final block a stream must have.
    // 70000 bytes give a block of 65535 with flag 0, then one of 4465 with flag 1.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.u8(last ? 1 : 0);
        out.u16(static_cast<std::uint16_t>(length));
        out.u16(static_cast<std::uint16_t>(~length));
        for (std::size_t i = 0; i < length; ++i) out.u8(raw[at + i]);
        at += length;
    } while (at < raw.size());
    out.u32BigEndian(adler32(raw));
    return out.take();
}

void chunk(ByteWriter& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    out.u32BigEndian(static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.text(type);
    out.append(data);
    // The CRC covers type and data but not the length, hence the start at typeAt and the 4 extra
    // bytes.
    out.u32BigEndian(crc32(out.bytes().data() + typeAt, 4 + data.size()));
}

std::vector<std::uint8_t> encodeRgba(int width, int height,
                                     const std::vector<std::array<std::uint8_t, 4>>& pixels) {
    ByteWriter header;
    header.u32BigEndian(static_cast<std::uint32_t>(width));
    header.u32BigEndian(static_cast<std::uint32_t>(height));
    header.u8(8);  // bits per channel
    header.u8(6);  // colour type: RGBA
    header.u8(0);  // deflate
    header.u8(0);  // adaptive filtering
    header.u8(0);  // not interlaced

    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) {
            const auto& p = pixels[static_cast<std::size_t>(y) * width + x];
            raw.insert(raw.end(), p.begin(), p.end());
        }
    }

    ByteWriter out;
    out.append({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    chunk(out, "IHDR", header.bytes());
    chunk(out, "IDAT", storedZlib(raw));
    chunk(out, "IEND", {});
    return out.take();
}

std::array<std::uint8_t, 4> rgba(Pixel p, std::uint8_t alpha) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), alpha};
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& argb) {
    std::vector<std::array<std::uint8_t, 4>> pixels;
    pixels.reserve(argb.pixels.size());
    for (const Pixel p : argb.pixels) pixels.push_back(rgba(p, static_cast<std::uint8_t>(p >> 24)));
    return encodeRgba(argb.width, argb.height, pixels);
}

std::vector<std::uint8_t> encodeEnlargedPng(const Image& rgb, int scale) {
    const int width = rgb.width * scale, height = rgb.height * scale;
    std::vector<std::array<std::uint8_t, 4>> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Integer division repeats source pixels: at scale 3, columns 0 to 2 all read source
        // column 0.
        for (int x = 0; x < width; ++x) pixels.push_back(rgba(rgb.at(x / scale, y / scale), 0xFF));
    }
    return encodeRgba(width, height, pixels);
}

}  // namespace cardart
