/*
 * Packs a BMP file into the byte form of a picture property and unpacks it again. Unpacking walks
 * the fields in the order packing wrote them, checks that each is there before reading it, and
 * reports the first mismatch through failPicture(). Both directions must keep the same field order
 * and widths.
 */
#include "toolkit/core/layout/PictureValue.h"

#include <string>

#include "toolkit/core/layout/LayoutError.h"

namespace tk::layout {
namespace {

[[noreturn]] void failPicture(std::string_view owner, const std::string& what) {
    throw LayoutError("stored layout: picture of " + std::string(owner) + ": " + what);
}

}  // namespace

std::vector<std::uint8_t> bitmapPictureValue(std::span<const std::uint8_t> bmpFile) {
    std::vector<std::uint8_t> value;
    // One length byte, 7 tag bytes, 4 count bytes and the file: a 100-byte BMP gives 112 bytes.
    value.reserve(1 + kBitmapClassTag.size() + 4 + bmpFile.size());
    value.push_back(static_cast<std::uint8_t>(kBitmapClassTag.size()));
    value.insert(value.end(), kBitmapClassTag.begin(), kBitmapClassTag.end());
    const auto count = static_cast<std::uint32_t>(bmpFile.size());
    // Lowest byte first: a count of 300 (0x012C) is written as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) value.push_back(static_cast<std::uint8_t>(count >> shift));
    value.insert(value.end(), bmpFile.begin(), bmpFile.end());
    return value;
}

std::span<const std::uint8_t> bmpFileOfPictureValue(std::span<const std::uint8_t> value,
                                                    std::string_view owner) {
    if (value.empty()) failPicture(owner, "the value is empty");
    const std::size_t tagLength = value[0];
    // A length byte of 7 needs at least 8 bytes in all; this keeps the tag view below inside the
    // value.
    if (value.size() < 1 + tagLength) failPicture(owner, "truncated in the graphic class name");
    const std::string_view tag(reinterpret_cast<const char*>(value.data() + 1), tagLength);
    if (tag != kBitmapClassTag) failPicture(owner, "graphic class is not TBitmap");
    const std::size_t countAt = 1 + tagLength;
    if (value.size() < countAt + 4) failPicture(owner, "truncated in the byte count of the bitmap");
    std::uint32_t count = 0;
    // Starts at the highest byte, so 2C 01 00 00 gives 300 on a machine of either byte order.
    for (int i = 3; i >= 0; --i) count = (count << 8) | value[countAt + static_cast<std::size_t>(i)];
    // Cannot wrap below zero after the size check above. The count must match exactly, so trailing
    // extra bytes are refused as well as missing ones.
    const std::size_t left = value.size() - countAt - 4;
    if (count != left) {
        failPicture(owner, "the bitmap's byte count is " + std::to_string(count) + " but " +
                               std::to_string(left) + " bytes follow it");
    }
    const std::span<const std::uint8_t> file = value.subspan(countAt + 4);
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M')
        failPicture(owner, "the bitmap does not start with \"BM\"");
    // A view into `value`, not a copy: the caller must keep those bytes alive while using it.
    return file;
}

}  // namespace tk::layout
