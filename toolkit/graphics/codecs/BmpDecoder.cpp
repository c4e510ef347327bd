/*
 * Turns a 24-bit uncompressed BMP held in memory into an Image. readBmpHeader reads both headers
 * field by field through a LittleEndianReader, fails at the first field that does not fit, and
 * returns only the geometry the copy needs. decodeBmp calls it first and then walks the rows with
 * raw pointers that have no bounds checks of their own. The header checks are therefore what keeps
 * the copy inside the file, and loosening one means looking at that loop again.
 */
#include "toolkit/graphics/codecs/BmpDecoder.h"

#include <cstdlib>
#include <string>

#include "toolkit/graphics/codecs/LittleEndianReader.h"

namespace tk::gfx {
namespace {

using codec::kInfoHeaderSize;
using codec::str;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

// The caller has already read the value; the offset is passed again only for the message.
void expectZero(const codec::LittleEndianReader& in, std::uint32_t value, std::size_t offset,
                const char* field) {
    if (value != 0)
        in.fail(std::string(field) + " field at offset " + str(offset) + " says " + str(value) +
                ", expected 0");
}

}  // namespace

BmpHeader readBmpHeader(std::span<const std::uint8_t> file) {
    const codec::LittleEndianReader in(file, "BMP");

    // The length test comes first so that the two byte reads stay inside the span, and a short
    // file of another kind is reported by its signature rather than its size.
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') in.fail("signature is not \"BM\"");
    if (file.size() < kHeadersSize) {
        in.fail("file has " + str(file.size()) + " bytes, fewer than the " + str(kHeadersSize) +
                " bytes of its two headers");
    }

    // The match must be exact, so a file with extra bytes after its declared end is refused as
    // well as a truncated one.
    const std::uint32_t fileSize = in.u32(2, "file size");
    if (fileSize != file.size()) {
        in.fail("file size field says " + str(fileSize) + " but " + str(file.size()) + " bytes follow");
    }
    expectZero(in, in.u16(6, "reserved"), 6, "reserved");
    expectZero(in, in.u16(8, "reserved"), 8, "reserved");
    const std::uint32_t pixelOffset = in.u32(10, "pixel data offset");

    const std::uint32_t infoSize = in.u32(14, "information header size");
    if (infoSize != kInfoHeaderSize) {
        in.fail("information header size field says " + str(infoSize) +
                "; only the 40-byte header is supported");
    }
    const std::int32_t width = in.i32(18, "width");
    const std::int32_t height = in.i32(22, "height");
    if (width <= 0 || width > kMaxBmpDimension) {
        in.fail("width field says " + std::to_string(width) + ", outside 1.." + str(kMaxBmpDimension));
    }
    // Bounding the negative side also keeps std::abs below defined, since the most negative 32-bit
    // value has no positive counterpart.
    if (height == 0 || height < -kMaxBmpDimension || height > kMaxBmpDimension) {
        in.fail("height field says " + std::to_string(height) + ", outside 1.." + str(kMaxBmpDimension) +
                " (negative for top-down rows)");
    }
    const std::uint16_t planes = in.u16(26, "colour planes");
    if (planes != 1) in.fail("colour planes field says " + str(planes) + ", expected 1");
    const std::uint16_t bitsPerPixel = in.u16(28, "bits per pixel");
    if (bitsPerPixel != 24) {
        in.fail("bits per pixel field says " + str(bitsPerPixel) + "; only 24-bit pictures are supported");
    }
    const std::uint32_t compression = in.u32(30, "compression");
    if (compression != 0) {
        in.fail("compression field says " + str(compression) + "; only uncompressed pictures are supported");
    }

    const auto rows = static_cast<std::uint64_t>(std::abs(height));
    // Stored rows are filled up to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3)
    // / 4 * 4 gives 16.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * 3 + 3) / 4 * 4;
    const std::uint64_t pixelBytes = stride * rows;
    const std::uint32_t pixelSizeField = in.u32(34, "pixel data size");
    // An uncompressed file may leave this field 0; any other value must equal stride times rows,
    // fill included.
    if (pixelSizeField != 0 && pixelSizeField != pixelBytes) {
        in.fail("pixel data size field says " + str(pixelSizeField) + " but " + str(rows) + " rows of " +
                str(width) + " pixels take " + str(pixelBytes) + " bytes");
    }
    // The resolution fields (offsets 38 and 42) only describe the print size; any value is fine.
    const std::uint32_t coloursUsed = in.u32(46, "colours used");
    const std::uint32_t importantColours = in.u32(50, "important colours");
    if (importantColours > coloursUsed) {
        in.fail("important colours field says " + str(importantColours) + " but colours used says " +
                str(coloursUsed));
    }
    // A 24-bit file may carry an optional colour table between the headers and the pixels.
    const std::uint64_t tableEnd = kHeadersSize + 4ull * coloursUsed;
    // Without a colour table the lowest offset is 54. The table end is computed in 64 bits, so a
    // huge colour count cannot wrap round to a small one.
    if (pixelOffset < tableEnd || pixelOffset > file.size()) {
        in.fail("pixel data offset field says " + str(pixelOffset) + ", outside " + str(tableEnd) + ".." +
                str(file.size()));
    }
    // The offset is known to be within the file by now, so the subtraction cannot wrap. Bytes left
    // over after the last row are accepted.
    if (file.size() - pixelOffset < pixelBytes) {
        in.fail("pixel data needs " + str(pixelBytes) + " bytes from offset " + str(pixelOffset) + " but " +
                str(file.size() - pixelOffset) + " bytes follow");
    }

    // The sign of the height survives only as bottomUp; the height returned is positive.
    return {width, static_cast<int>(rows), height > 0, static_cast<std::size_t>(stride), pixelOffset};
}

Image decodeBmp(std::span<const std::uint8_t> file) {
    const BmpHeader header = readBmpHeader(file);
    Image image;
    image.width = header.width;
    image.height = header.height;
    const auto width = static_cast<std::size_t>(header.width), rows = static_cast<std::size_t>(header.height);
    image.pixels.resize(width * rows);
    for (std::size_t stored = 0; stored < rows; ++stored) {
        const std::uint8_t* src = file.data() + header.pixelOffset + stored * header.stride;
        // With 3 bottom-up rows, stored row 0 lands in y = 2 and stored row 2 in y = 0.
        const std::size_t y = header.bottomUp ? rows - 1 - stored : stored;
        Pixel* dst = image.pixels.data() + y * width;
        for (std::size_t x = 0; x < width; ++x, src += 3) {
            // The file stores blue, green, red: the bytes 10 20 30 (hex) become 0x00302010. The
            // fill at the row's end is skipped because src is computed afresh from the stride for
            // each row.
            dst[x] = static_cast<Pixel>(src[2]) << 16 | static_cast<Pixel>(src[1]) << 8 | src[0];
        }
    }
    return image;
}

}  // namespace tk::gfx
