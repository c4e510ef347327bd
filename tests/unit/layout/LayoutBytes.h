#pragma once

// Building stored layouts byte by byte, to write expected encodings and broken inputs compactly.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tk::layout::testing_bytes {

using Bytes = std::vector<std::uint8_t>;

inline Bytes chars(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes shortString(std::string_view text) {
    Bytes bytes{static_cast<std::uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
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
