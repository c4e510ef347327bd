/*
 * Reads a command's pipe in chunks of up to 4096 bytes until fread returns zero.
 */
#include "tests/wayland/CommandOutput.h"

#include <array>
#include <cstdio>

namespace e2e {

std::string commandOutput(const std::string& command) {
    std::string text;
    // A failed popen gives an empty string.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk;
        while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
            text.append(chunk.data(), n);
        pclose(pipe);
    }
    return text;
}

}  // namespace e2e
