// libFuzzer entry: see FuzzInputs.h for what counts as a finding.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzInputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    corvalina::fuzz::buildWindowFromLayout({data, size});
    return 0;
}
