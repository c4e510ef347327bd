/*
 * Loads files from the assets directory fixed at build time and picks integers out of their bytes,
 * throwing when a file cannot be opened or a field runs past the end.
 */
#include "AssetFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace art_test {

std::vector<std::uint8_t> readAsset(std::string_view name) {
    // Appended in place: GCC 12 sees a false out-of-bounds copy in the chain of + here.
    std::string path = CORVALINA_ASSETS_DIR;
    path += '/';
    path += name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int size) {
    if (offset + static_cast<std::size_t>(size) > bytes.size())
        throw std::out_of_range("field past the end of the file");
    std::uint32_t value = 0;
    // Starts at the highest byte: the bytes 36 00 in hex give 0, then 0x36, which is 54.
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

}  // namespace art_test
