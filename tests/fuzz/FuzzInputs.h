#pragma once

// What the fuzzers and their regression test do with one input: read it the way the
// program reads its stored layout, a BMP picture or its icon, and check what must hold of
// the answer. A clear error (LayoutError, DecodeError with a message that names the
// format) is a right answer to bad input. Anything else leaves these functions: another
// exception, or a FuzzFinding when a result breaks a promise of the reader. Crashes and
// hangs are the sanitizers' and libFuzzer's to catch.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "toolkit/graphics/FontEngine.h"

namespace corvalina::fuzz {

class FuzzFinding : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The stored-layout reader, then the names and values check the build runs, then the pictures.
void readStoredLayout(std::span<const std::uint8_t> input);
// The whole way of the program's stored layout on the headless platform: the main window
// built from it, shown with every control visible, painted, and destroyed. The font engine
// may serve many inputs: each gets a fresh application and so a fresh font cache.
void buildWindowFromLayout(std::span<const std::uint8_t> input,
                           std::shared_ptr<tk::gfx::FontEngine> fontEngine);
void readBmp(std::span<const std::uint8_t> input);
void readIco(std::span<const std::uint8_t> input);

}  // namespace corvalina::fuzz
