// Every committed fuzz input, seeds and the inputs that once found a fault, read by the
// normal build's readers: each must end in a clear error or a whole result.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "tests/fuzz/FuzzInputs.h"

namespace corvalina::fuzz {
namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    std::function<void(std::span<const std::uint8_t>)> read;
};

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegressionTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegressionTest, EveryCommittedInputEndsInAClearErrorOrAWholeResult) {
    int inputs = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(FUZZ_INPUTS_DIR) / folder / GetParam().name;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(dir)) {
            SCOPED_TRACE(file.path().string());
            const std::vector<std::uint8_t> bytes = readFile(file.path());
            EXPECT_NO_THROW(GetParam().read(bytes));
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no inputs for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressionTest,
                         ::testing::Values(Target{"layout", readStoredLayout}, Target{"bmp", readBmp},
                                           Target{"ico", readIco}),
                         [](const ::testing::TestParamInfo<Target>& reader) {
                             return std::string(reader.param.name);
                         });

}  // namespace
}  // namespace corvalina::fuzz
