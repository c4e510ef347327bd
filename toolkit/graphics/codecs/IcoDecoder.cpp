/*
 * Decodes one image of an ICO file into pixels with an opaque or fully transparent alpha.
 * readIcoHeader picks a directory entry, cuts out the bytes it names, checks the bitmap header in
 * them against the entry, and works out where the colour table, colour rows and mask rows lie.
 * decodePixels then combines these parts through raw pointers, relying on placeParts having shown
 * that they fit. Only the colour indices are left to check while decoding, as they are known only
 * from the pixel data.
 */
#include "toolkit/graphics/codecs/IcoDecoder.h"

#include <string>

#include "toolkit/graphics/codecs/LittleEndianReader.h"

namespace tk::gfx {
namespace {

using codec::kInfoHeaderSize;
using codec::str;

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr Pixel kOpaque = 0xFF000000;

// A directory entry's claims as the file states them; entryBytes and readInfoHeader test them
// before they are used to reach any pixel.
struct Entry {
    int width = 0;
    int height = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// The chosen image and where its parts lie, every one checked against the bytes the directory gives it.
struct IcoHeader {
    std::string name;  // "image 2", for messages
    int width = 0;
    int height = 0;  // colour rows; as many mask rows follow them
    int bitsPerPixel = 0;
    // Never 0 once readInfoHeader has filled it in, because a stored 0 is replaced by the full
    // table size.
    std::uint32_t colours = 0;  // entries of the colour table
    std::size_t imageOffset = 0;
    // From imageOffset: the information header, the colour table, the colour rows, the mask rows.
    std::size_t paletteAt = kInfoHeaderSize;
    // These offsets and strides stay 0 until placeParts sets them.
    std::size_t colourAt = 0;
    std::size_t maskAt = 0;
    std::size_t colourStride = 0;
    std::size_t maskStride = 0;
};

// An entry stores 256 as 0 in its one-byte width and height.
int entryDimension(std::uint8_t stored) {
    return stored == 0 ? 256 : stored;
}

// Entry 0 starts at byte 6 and entry 1 at byte 22. The caller must have checked the index against
// the image count for the entry to be a real one.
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

// The index of the first 32×32 image, or 0 when there is none.
std::size_t chooseEntry(const codec::LittleEndianReader& in, std::size_t fileSize) {
    if (in.u16(0, "reserved") != 0) in.fail("reserved field at offset 0 is not 0: not an icon file");
    const std::uint16_t type = in.u16(2, "type");
    if (type != 1) in.fail("type field says " + str(type) + ", expected 1 (an icon)");
    const std::uint16_t count = in.u16(4, "image count");
    if (count == 0) in.fail("image count field says 0");
    // Two images need 6 + 2 * 16 = 38 bytes. The count was read from bytes 4 and 5, so the file
    // has at least 6 bytes and the subtraction in the message cannot wrap.
    if (fileSize < kDirectorySize + count * kEntrySize) {
        in.fail("image count field says " + str(count) + " but the file has room for " +
                str((fileSize - kDirectorySize) / kEntrySize) + " directory entries");
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The first match wins whatever its colour depth. If that depth turns out to be
        // unsupported, decoding fails; no later image is tried.
        const Entry e = readEntry(in, i);
        if (e.width == 32 && e.height == 32) return i;
    }
    return 0;
}

// The bytes the directory gives the image, once they are known to start with a bitmap's information header.
std::span<const std::uint8_t> entryBytes(const codec::LittleEndianReader& in,
                                         std::span<const std::uint8_t> file, const Entry& entry,
                                         const std::string& name) {
    // Testing the offset first keeps the subtraction from wrapping, and comparing with the
    // remainder avoids a 32-bit sum of offset and size that could overflow.
    if (entry.offset > file.size() || file.size() - entry.offset < entry.size) {
        in.fail(name + " takes " + str(entry.size) + " bytes from offset " + str(entry.offset) +
                " but the file has " + str(file.size()) + " bytes");
    }
    // This goes before the header checks, which would otherwise report a PNG image as a bitmap
    // with a wrong header size.
    if (entry.size >= 4 && file[entry.offset] == 0x89 && file[entry.offset + 1] == 'P') {
        in.fail(name + " is PNG-compressed; only bitmap images are supported");
    }
    if (entry.size < kInfoHeaderSize) {
        in.fail(name + " has " + str(entry.size) + " bytes, fewer than its 40-byte information header");
    }
    return file.subspan(entry.offset, entry.size);
}

// The information header's fields, each checked against the directory entry.
IcoHeader readInfoHeader(const codec::LittleEndianReader& bitmap, const Entry& entry, std::string name) {
    // Offsets here count from the start of the image, not of the file, because this reader covers
    // only the entry's bytes.
    const std::uint32_t headerSize = bitmap.u32(0, "information header size");
    if (headerSize != kInfoHeaderSize) {
        bitmap.fail(name + ": information header size field says " + str(headerSize) + ", expected 40");
    }
    const std::int32_t width = bitmap.i32(4, "width");
    // A 32-row image stores 64 here.
    const std::int32_t doubledHeight = bitmap.i32(8, "height");
    if (width != entry.width) {
        bitmap.fail(name + ": width field says " + std::to_string(width) + " but the directory says " +
                    str(entry.width));
    }
    // The stored height counts the colour rows and the mask rows.
    if (doubledHeight != 2 * entry.height) {
        bitmap.fail(name + ": height field says " + std::to_string(doubledHeight) +
                    " but the directory's height " + str(entry.height) + " needs " + str(2 * entry.height));
    }
    const std::uint16_t planes = bitmap.u16(12, "colour planes");
    if (planes != 1) bitmap.fail(name + ": colour planes field says " + str(planes) + ", expected 1");
    const std::uint16_t bitsPerPixel = bitmap.u16(14, "bits per pixel");
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8) {
        bitmap.fail(name + ": bits per pixel field says " + str(bitsPerPixel) +
                    "; only 1, 4 and 8 are supported");
    }
    // A directory depth of 0 is taken as not stated; any other value must agree with the bitmap.
    if (entry.bitsPerPixel != 0 && entry.bitsPerPixel != bitsPerPixel) {
        bitmap.fail(name + ": bits per pixel field says " + str(bitsPerPixel) + " but the directory says " +
                    str(entry.bitsPerPixel));
    }
    const std::uint32_t compression = bitmap.u32(16, "compression");
    if (compression != 0) bitmap.fail(name + ": compression field says " + str(compression) + ", expected 0");
    // The depth is 1, 4 or 8 here, so the limit is 2, 16 or 256.
    const std::uint32_t maxColours = 1u << bitsPerPixel;
    const std::uint32_t colours = bitmap.u32(32, "colours used");
    if (colours > maxColours) {
        bitmap.fail(name + ": colours used field says " + str(colours) + " but " + str(bitsPerPixel) +
                    " bits per pixel allow " + str(maxColours));
    }
    IcoHeader h;
    h.name = std::move(name);
    h.width = width;
    h.height = entry.height;
    h.bitsPerPixel = bitsPerPixel;
    h.colours = colours == 0 ? maxColours : colours;
    return h;
}

// Places the colour table, the colour rows and the mask after the information header; together they
// must fit in the bytes the directory gives the image.
void placeParts(const codec::LittleEndianReader& in, const Entry& entry, IcoHeader& h) {
    h.imageOffset = entry.offset;
    // Rows are rounded up to whole 32-bit units: 32 pixels of 4 bits are 128 bits, or 16 bytes,
    // while their mask row is 32 bits, or 4 bytes.
    h.colourStride = (static_cast<std::size_t>(h.width) * h.bitsPerPixel + 31) / 32 * 4;
    h.maskStride = (static_cast<std::size_t>(h.width) + 31) / 32 * 4;
    h.colourAt = h.paletteAt + 4 * h.colours;
    h.maskAt = h.colourAt + h.colourStride * h.height;
    // For a 32×32 image of 16 colours the colour rows start at 40 + 64 = 104, the mask at 104 +
    // 512 = 616, and the end is 616 + 128 = 744. Sides are at most 256, so none of this can
    // overflow.
    const std::size_t needed = h.maskAt + h.maskStride * h.height;
    if (entry.size < needed) {
        in.fail(h.name + ": header, colour table, colour rows and mask need " + str(needed) +
                " bytes but the directory gives the image " + str(entry.size));
    }
}

// Two readers are at work: one over the whole file for the directory, one over the chosen image
// for its header. The order matters, since placeParts needs the depth and colour count that
// readInfoHeader has accepted.
IcoHeader readIcoHeader(const codec::LittleEndianReader& in, std::span<const std::uint8_t> file) {
    const std::size_t chosen = chooseEntry(in, file.size());
    const Entry entry = readEntry(in, chosen);
    std::string name = "image " + str(chosen + 1);
    const codec::LittleEndianReader bitmap(entryBytes(in, file, entry, name), "ICO");
    IcoHeader h = readInfoHeader(bitmap, entry, std::move(name));
    placeParts(in, entry, h);
    return h;
}

// Pixels are packed from the high bits down. At 4 bits, x = 0 shifts by 4 and x = 1 by 0; at 1
// bit, x = 10 is in byte 1, shifted by 5. This works only for depths that divide 8, where no pixel
// straddles two bytes.
std::uint32_t paletteIndex(const std::uint8_t* row, int x, int bitsPerPixel) {
    const int bit = x * bitsPerPixel;
    const int shift = 8 - bitsPerPixel - bit % 8;
    return (row[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1);
}

Image decodePixels(const codec::LittleEndianReader& in, std::span<const std::uint8_t> file,
                   const IcoHeader& h) {
    const std::uint8_t* base = file.data() + h.imageOffset;
    Image image;
    image.width = h.width;
    image.height = h.height;
    // The new pixels start as 0, which is what the masked-out ones keep.
    image.pixels.resize(static_cast<std::size_t>(h.width) * h.height);
    for (int y = 0; y < h.height; ++y) {
        // Colour and mask rows are both stored bottom-up, so in a 32-row image y = 0 reads stored
        // row 31 of each.
        const std::size_t stored = static_cast<std::size_t>(h.height - 1 - y);
        const std::uint8_t* colourRow = base + h.colourAt + stored * h.colourStride;
        const std::uint8_t* maskRow = base + h.maskAt + stored * h.maskStride;
        for (int x = 0; x < h.width; ++x) {
            if (paletteIndex(maskRow, x, 1) != 0) continue;  // transparent: stays 0
            const std::uint32_t index = paletteIndex(colourRow, x, h.bitsPerPixel);
            // A table may be shorter than the depth allows: with 10 colours at 4 bits, indices 10
            // to 15 would read past it into the colour rows. Masked-out pixels have been skipped
            // by now, so their indices are not checked.
            if (index >= h.colours) {
                in.fail(h.name + ": pixel " + str(x) + "," + str(y) + " uses colour " + str(index) +
                        " of a " + str(h.colours) + "-colour table");
            }
            // Table entries are four bytes, blue, green, red and one that is ignored here.
            const std::uint8_t* bgr = base + h.paletteAt + 4 * index;
            image.pixels[static_cast<std::size_t>(y) * h.width + x] =
                kOpaque | static_cast<Pixel>(bgr[2]) << 16 | static_cast<Pixel>(bgr[1]) << 8 | bgr[0];
        }
    }
    return image;
}

}  // namespace

Image decodeIco(std::span<const std::uint8_t> file) {
    const codec::LittleEndianReader in(file, "ICO");
    return decodePixels(in, file, readIcoHeader(in, file));
}

}  // namespace tk::gfx
