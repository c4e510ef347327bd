// embed: carries a file inside the program as a byte array.
//
//   embed <input-file> <output.cpp> <function-name>
//
// The output defines `std::span<const std::uint8_t> <function-name>()`.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "tools/layoutc/EmbeddedSource.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: embed <input-file> <output.cpp> <function-name>\n";
        return 1;
    }
    const std::filesystem::path input = argv[1], output = argv[2];
    // Checked before any file is opened, so a bad name leaves an existing output untouched.
    if (!layoutc::isQualifiedFunctionName(argv[3])) {
        std::cerr << "embed: '" << argv[3] << "' is not a C++ function name\n";
        return 1;
    }
    std::ifstream in(input, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the buffer directly, so the stream state mainly tells whether the file
    // opened. An empty file is refused with the same message.
    if (!in || bytes.empty()) {
        std::cerr << "embed: cannot read " << input.string() << '\n';
        return 1;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << layoutc::embeddedSource(bytes, argv[3], input.filename().string());
    // Closing flushes the buffered text, so a write that fails only then still shows in the test
    // below and gives exit code 1.
    out.close();
    if (!out) {
        std::cerr << "embed: cannot write " << output.string() << '\n';
        return 1;
    }
    return 0;
}
