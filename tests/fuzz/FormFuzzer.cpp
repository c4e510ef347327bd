// libFuzzer entry: see FuzzInputs.h for what counts as a finding.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzInputs.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One engine for the fuzzer's life: loading the font configuration for every input
    // would take most of the time.
    static const auto fontEngine = std::make_shared<tk::gfx::FreeTypeEngine>();
    corvalina::fuzz::buildWindowFromLayout({data, size}, fontEngine);
    return 0;
}
