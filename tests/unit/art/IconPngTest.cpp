// The icon's PNG copies: each a valid file (signature, chunk checksums, zlib stream) whose pixels
// are the ICO's pixels, transparency included; in the larger sizes each is a block of pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "AssetFiles.h"
#include "toolkit/graphics/codecs/IcoDecoder.h"

namespace art_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG stores its numbers most significant byte first, and so does the Adler-32 sum at the end of a
// zlib stream. `at()` throws on a truncated file instead of reading past the end.
std::uint32_t bigEndian(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at)) << 24 | static_cast<std::uint32_t>(b.at(at + 1)) << 16 |
           static_cast<std::uint32_t>(b.at(at + 2)) << 8 | b.at(at + 3);
}

// The CRC-32 that PNG uses, worked bit by bit from the low end with the reflected polynomial. The
// register starts as all ones and is inverted at the end, so empty input gives 0.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

struct Chunk {
    std::string type;
    Bytes data;
};

// Splits the file after its 8-byte signature into chunks, in file order. It returns a value, so it
// can't use ASSERT macros; a length that can't be followed throws instead, which fails the test.
std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    while (at < png.size()) {
        const std::uint32_t length = bigEndian(png, at);
        // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. This check
        // must come before the copies below, which trust `length`.
        if (at + 12 + length > png.size()) throw std::runtime_error("chunk runs past the end");
        Chunk chunk{std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                    Bytes(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                          png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length))};
        // The checksum covers the type and the data but not the length, hence the start at `at +
        // 4` and the 4 extra bytes.
        EXPECT_EQ(bigEndian(png, at + 8 + length), crc32(png.data() + at + 4, 4 + length))
            << chunk.type << " checksum";
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    return chunks;
}

// Inflates a zlib stream made of stored blocks only, checking its header and Adler-32 sum.
Bytes inflateStored(const Bytes& z) {
    EXPECT_EQ(z.at(0) & 0x0F, 8) << "deflate";
    // The first two bytes, read as one big-endian number, must divide by 31: 0x78 0x01 is 30721,
    // or 31 × 991.
    EXPECT_EQ((z.at(0) * 256 + z.at(1)) % 31, 0) << "header check bits";
    Bytes out;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        // The lowest bit marks the final block and the next two give its type, 0 for stored. A
        // stored block is padded to a whole byte, so the next header again starts on a byte
        // boundary.
        last = z.at(at) & 1;
        if ((z.at(at) >> 1 & 3) != 0) throw std::runtime_error("not a stored block");
        const std::uint16_t length = static_cast<std::uint16_t>(z.at(at + 1) | z.at(at + 2) << 8);
        const std::uint16_t check = static_cast<std::uint16_t>(z.at(at + 3) | z.at(at + 4) << 8);
        // The length is followed by its complement: a length of 5 comes with 0xFFFA.
        EXPECT_EQ(static_cast<std::uint16_t>(~length), check);
        if (at + 5 + length > z.size()) throw std::runtime_error("stored block runs past the end");
        out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
        at += 5 + length;
    }
    // Adler-32 keeps two sums, both reduced modulo 65521 at each byte so that they fit in 16 bits
    // and can be packed into one number. No data at all gives 1.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : out) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(bigEndian(z, at), b << 16 | a) << "Adler-32";
    // Nothing may follow the sum, so trailing bytes fail here.
    EXPECT_EQ(at + 4, z.size());
    return out;
}

struct IconPngCase {
    const char* file;
    int scale;  // each pixel of the ICO is a scale×scale block of the PNG
};

class IconPng : public ::testing::TestWithParam<IconPngCase> {};

TEST_P(IconPng, IsRgbaWithTheIconsPixelsAtItsScale) {
    const Bytes png = readAsset(GetParam().file);
    const int scale = GetParam().scale;
    const std::uint32_t size = 32u * static_cast<std::uint32_t>(scale);
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));

    const std::vector<Chunk> chunks = chunksOf(png);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    const Bytes& header = chunks.front().data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(bigEndian(header, 0), size);
    EXPECT_EQ(bigEndian(header, 4), size);
    EXPECT_EQ(header[8], 8) << "bits per channel";
    EXPECT_EQ(header[9], 6) << "RGBA";
    EXPECT_EQ(header[12], 0) << "not interlaced";

    // One zlib stream may be spread over several IDAT chunks, cut at any byte, so they are joined
    // before inflating.
    Bytes stream;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
    }
    const Bytes raw = inflateStored(stream);
    // Each row starts with a filter byte: 32 pixels take 1 + 128 = 129 bytes. The size check after
    // this keeps the indexing in the loops within `raw`.
    const std::size_t rowBytes = 1 + std::size_t{size} * 4;
    ASSERT_EQ(raw.size(), size * rowBytes);

    const tk::gfx::Image icon = tk::gfx::decodeIco(readAsset("corvalina.ico"));
    for (int y = 0; y < static_cast<int>(size); ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * rowBytes;
        ASSERT_EQ(raw[row], 0) << "row " << y << " unfiltered";
        for (int x = 0; x < static_cast<int>(size); ++x) {
            const std::uint8_t* p = &raw[row + 1 + 4 * static_cast<std::size_t>(x)];
            // PNG stores red, green, blue, alpha; the decoded icon holds alpha in the top byte,
            // then red, green and blue.
            const std::uint32_t argb = static_cast<std::uint32_t>(p[3]) << 24 |
                                       static_cast<std::uint32_t>(p[0]) << 16 |
                                       static_cast<std::uint32_t>(p[1]) << 8 | p[2];
            // Integer division maps a block to its source pixel: at scale 4, x 4 to 7 all give 1.
            // Alpha is compared along with the colour, and the first mismatch ends the test rather
            // than reporting thousands.
            ASSERT_EQ(argb, icon.at(x / scale, y / scale)) << x << "," << y;
        }
    }
}

// The hicolor sizes a package installs: the icon itself, and the same art enlarged without
// blending for software centres, which ask for 64 and 128 pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, IconPng,
                         ::testing::Values(IconPngCase{"corvalina.png", 1},
                                           IconPngCase{"corvalina-64.png", 2},
                                           IconPngCase{"corvalina-128.png", 4}),
                         [](const auto& testInfo) { return std::to_string(32 * testInfo.param.scale); });

}  // namespace
}  // namespace art_test
