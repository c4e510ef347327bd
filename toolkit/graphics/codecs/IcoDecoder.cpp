#include "toolkit/graphics/codecs/IcoDecoder.h"

#include <string>

#include "toolkit/graphics/codecs/LittleEndianReader.h"

namespace tk::gfx {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr Pixel kOpaque = 0xFF000000;

std::string str(std::uint64_t n) {
    return std::to_string(n);
}

struct Entry {
    int width = 0;
    int height = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// An entry stores 256 as 0 in its one-byte width and height.
int entryDimension(std::uint8_t stored) {
    return stored == 0 ? 256 : stored;
}

Entry readEntry(const codec::LittleEndianReader& in, std::size_t index) {
    const std::size_t at = kDirectorySize + index * kEntrySize;
    Entry e;
    e.width = entryDimension(in.u8(at, "image width"));
    e.height = entryDimension(in.u8(at + 1, "image height"));
    e.bitsPerPixel = in.u16(at + 6, "image bits per pixel");
    e.size = in.u32(at + 8, "image size");
    e.offset = in.u32(at + 12, "image offset");
    return e;
}

std::uint32_t paletteIndex(const std::uint8_t* row, int x, int bitsPerPixel) {
    const int bit = x * bitsPerPixel;
    const int shift = 8 - bitsPerPixel - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
}

}  // namespace

Image decodeIco(std::span<const std::uint8_t> file) {
    const codec::LittleEndianReader in(file, "ICO");

    if (in.u16(0, "reserved") != 0) in.fail("reserved field at offset 0 is not 0: not an icon file");
    const std::uint16_t type = in.u16(2, "type");
    if (type != 1) in.fail("type field says " + str(type) + ", expected 1 (an icon)");
    const std::uint16_t count = in.u16(4, "image count");
    if (count == 0) in.fail("image count field says 0");
    if (file.size() < kDirectorySize + count * kEntrySize) {
        in.fail("image count field says " + str(count) + " but the file has room for " +
                str((file.size() - kDirectorySize) / kEntrySize) + " directory entries");
    }

    std::size_t chosen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = readEntry(in, i);
        if (e.width == 32 && e.height == 32) {
            chosen = i;
            break;
        }
    }
    const Entry entry = readEntry(in, chosen);
    const std::string name = "image " + str(chosen + 1);
    if (entry.offset > file.size() || file.size() - entry.offset < entry.size) {
        in.fail(name + " takes " + str(entry.size) + " bytes from offset " + str(entry.offset) +
                " but the file has " + str(file.size()) + " bytes");
    }
    if (entry.size >= 4 && file[entry.offset] == 0x89 && file[entry.offset + 1] == 'P') {
        in.fail(name + " is PNG-compressed; only bitmap images are supported");
    }
    if (entry.size < kInfoHeaderSize) {
        in.fail(name + " has " + str(entry.size) + " bytes, fewer than its 40-byte information header");
    }
    const codec::LittleEndianReader bitmap(file.subspan(entry.offset, entry.size), "ICO");

    const std::uint32_t headerSize = bitmap.u32(0, "information header size");
    if (headerSize != kInfoHeaderSize) {
        in.fail(name + ": information header size field says " + str(headerSize) + ", expected 40");
    }
    const std::int32_t width = bitmap.i32(4, "width");
    const std::int32_t doubledHeight = bitmap.i32(8, "height");
    if (width != entry.width) {
        in.fail(name + ": width field says " + std::to_string(width) + " but the directory says " +
                str(entry.width));
    }
    // The stored height counts the colour rows and the mask rows.
    if (doubledHeight != 2 * entry.height) {
        in.fail(name + ": height field says " + std::to_string(doubledHeight) +
                " but the directory's height " + str(entry.height) + " needs " + str(2 * entry.height));
    }
    const std::uint16_t planes = bitmap.u16(12, "colour planes");
    if (planes != 1) in.fail(name + ": colour planes field says " + str(planes) + ", expected 1");
    const std::uint16_t bitsPerPixel = bitmap.u16(14, "bits per pixel");
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8) {
        in.fail(name + ": bits per pixel field says " + str(bitsPerPixel) +
                "; only 1, 4 and 8 are supported");
    }
    if (entry.bitsPerPixel != 0 && entry.bitsPerPixel != bitsPerPixel) {
        in.fail(name + ": bits per pixel field says " + str(bitsPerPixel) + " but the directory says " +
                str(entry.bitsPerPixel));
    }
    const std::uint32_t compression = bitmap.u32(16, "compression");
    if (compression != 0) in.fail(name + ": compression field says " + str(compression) + ", expected 0");
    const std::uint32_t maxColours = 1u << bitsPerPixel;
    std::uint32_t colours = bitmap.u32(32, "colours used");
    if (colours > maxColours) {
        in.fail(name + ": colours used field says " + str(colours) + " but " + str(bitsPerPixel) +
                " bits per pixel allow " + str(maxColours));
    }
    if (colours == 0) colours = maxColours;

    const int height = entry.height;
    const std::size_t colourStride = (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
    const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t paletteAt = kInfoHeaderSize;
    const std::size_t colourAt = paletteAt + 4 * colours;
    const std::size_t maskAt = colourAt + colourStride * height;
    const std::size_t needed = maskAt + maskStride * height;
    if (entry.size < needed) {
        in.fail(name + ": header, colour table, colour rows and mask need " + str(needed) +
                " bytes but the directory gives the image " + str(entry.size));
    }

    const std::uint8_t* base = file.data() + entry.offset;
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::size_t stored = static_cast<std::size_t>(height - 1 - y);
        const std::uint8_t* colourRow = base + colourAt + stored * colourStride;
        const std::uint8_t* maskRow = base + maskAt + stored * maskStride;
        for (int x = 0; x < width; ++x) {
            if (paletteIndex(maskRow, x, 1) != 0) continue;  // transparent: stays 0
            const std::uint32_t index = paletteIndex(colourRow, x, bitsPerPixel);
            if (index >= colours) {
                in.fail(name + ": pixel " + str(x) + "," + str(y) + " uses colour " + str(index) + " of a " +
                        str(colours) + "-colour table");
            }
            const std::uint8_t* bgr = base + paletteAt + 4 * index;
            image.pixels[static_cast<std::size_t>(y) * width + x] =
                kOpaque | static_cast<Pixel>(bgr[2]) << 16 | static_cast<Pixel>(bgr[1]) << 8 | bgr[0];
        }
    }
    return image;
}

}  // namespace tk::gfx
