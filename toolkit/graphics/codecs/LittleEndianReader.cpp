/*
 * Assembles little-endian integers from single bytes, so neither the machine's byte order nor
 * alignment matters. The multi-byte reads go through require first, and each failure ends in fail,
 * which adds the format name.
 */
#include "toolkit/graphics/codecs/LittleEndianReader.h"

#include "toolkit/graphics/codecs/DecodeError.h"

namespace tk::gfx::codec {

void LittleEndianReader::fail(const std::string& message) const {
    throw DecodeError(std::string(format_) + ": " + message);
}

void LittleEndianReader::require(std::size_t offset, std::size_t width, std::string_view field) const {
    // Comparing with the bytes left avoids an overflowing sum: in 10 bytes, a 4-byte field at
    // offset 8 has only 2 left and fails.
    if (offset > bytes_.size() || bytes_.size() - offset < width) {
        fail("file ends at byte " + std::to_string(bytes_.size()) + " inside the " + std::string(field) +
             " field at offset " + std::to_string(offset));
    }
}

std::uint8_t LittleEndianReader::u8(std::size_t offset, std::string_view field) const {
    require(offset, 1, field);
    return bytes_[offset];
}

std::uint16_t LittleEndianReader::u16(std::size_t offset, std::string_view field) const {
    require(offset, 2, field);
    return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
}

std::uint32_t LittleEndianReader::u32(std::size_t offset, std::string_view field) const {
    require(offset, 4, field);
    // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return static_cast<std::uint32_t>(bytes_[offset]) | static_cast<std::uint32_t>(bytes_[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
}

std::int32_t LittleEndianReader::i32(std::size_t offset, std::string_view field) const {
    // The bits are kept, so 0xFFFFFFFF reads as -1.
    return static_cast<std::int32_t>(u32(offset, field));
}

}  // namespace tk::gfx::codec
