#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace art_test {

// The bytes of a file in assets/; fails the calling test with a clear message when it is missing.
std::vector<std::uint8_t> readAsset(std::string_view name);

// Little-endian fields of a file, for checking headers byte by byte.
std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int size);

}  // namespace art_test
