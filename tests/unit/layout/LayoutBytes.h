#pragma once

// Building stored layouts byte by byte, to write expected encodings and broken inputs compactly.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tk::layout::testing_bytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes chars(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Sized once: GCC 12 at -O3 reports a false out-of-bounds copy when a one-byte vector grows by insert.
inline Bytes shortString(std::string_view text) {
    Bytes bytes(1 + text.size());
    bytes[0] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
}

inline Bytes u32(std::uint32_t number) {
    return {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
            static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
}

inline Bytes repeat(const Bytes& piece, std::size_t times) {
    Bytes bytes;
    for (std::size_t i = 0; i < times; ++i) bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

inline Bytes join(std::initializer_list<Bytes> pieces) {
    Bytes bytes;
    for (const Bytes& piece : pieces) bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

}  // namespace tk::layout::testing_bytes
