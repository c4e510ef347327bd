/*
 * Builds a binary file in memory, with fields landing in the order of the calls. Wider fields are
 * split by shifts into single bytes, so the result does not depend on the machine's own byte
 * order.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cardart {

// Appends little- and big-endian fields to a growing file image.
class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        u16(static_cast<std::uint16_t>(value));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void u32BigEndian(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) u8(static_cast<std::uint8_t>(value >> shift));
    }
    // Writes the characters alone, with no length or terminator.
    void text(std::string_view ascii) { bytes_.insert(bytes_.end(), ascii.begin(), ascii.end()); }
    void append(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Moves the buffer out instead of copying it, so this should be the last call.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace cardart
