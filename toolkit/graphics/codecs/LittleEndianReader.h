#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tk::gfx::codec {

// Reads little-endian header fields by offset. A read past the end raises a DecodeError that names
// the format and the field, so a truncated header never reaches the decoding code.
class LittleEndianReader {
public:
    LittleEndianReader(std::span<const std::uint8_t> bytes, std::string_view format)
        : bytes_(bytes), format_(format) {}

    std::uint8_t u8(std::size_t offset, std::string_view field) const;
    std::uint16_t u16(std::size_t offset, std::string_view field) const;
    std::uint32_t u32(std::size_t offset, std::string_view field) const;
    std::int32_t i32(std::size_t offset, std::string_view field) const;

    // Raises a DecodeError whose message starts with the format name ("BMP: ...").
    [[noreturn]] void fail(const std::string& message) const;

private:
    void require(std::size_t offset, std::size_t width, std::string_view field) const;

    std::span<const std::uint8_t> bytes_;
    std::string_view format_;
};

// BMP files and ICO images both carry Windows' 40-byte BITMAPINFOHEADER.
inline constexpr std::size_t kInfoHeaderSize = 40;

// Numbers in the decoders' messages.
inline std::string str(std::uint64_t n) {
    return std::to_string(n);
}

}  // namespace tk::gfx::codec
