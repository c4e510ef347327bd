// Every committed fuzz input, seeds and the inputs that once found a fault, read by the
// normal build's readers: each must end in a clear error or a whole result.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

#include "tests/fuzz/FuzzInputs.h"
#include "toolkit/graphics/freetype/FreeTypeEngine.h"

namespace corvalina::fuzz {
namespace {

namespace fs = std::filesystem;

// The name picks the folder under regressions/ and the seeds the one under corpus/, so two targets
// can share seeds and still keep their own regressions, as layout and form do.
struct Target {
    const char* name;
    const char* seeds;  // the folder of corpus/ it starts from
    std::function<void(std::span<const std::uint8_t>)> read;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Target's namespace.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
    // Binary mode keeps the bytes as stored; an empty file gives an empty vector, which is an
    // input like the others.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegressionTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegressionTest, EveryCommittedInputEndsInAClearErrorOrAWholeResult) {
    int read = 0;
    const fs::path root(FUZZ_INPUTS_DIR);
    for (const fs::path& dir : {root / "corpus" / GetParam().seeds, root / "regressions" / GetParam().name}) {
        // A target may lack one of the folders, such as regressions/ico before there is anything
        // to put in it.
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(dir)) {
            SCOPED_TRACE(file.path().string());
            const std::vector<std::uint8_t> bytes = readFile(file.path());
            // The readers swallow clear errors themselves, so whatever is thrown here is a
            // failure. The check is not fatal: the remaining files are still read.
            EXPECT_NO_THROW(GetParam().read(bytes));
            ++read;
        }
    }
    // Without this count a wrong FUZZ_INPUTS_DIR would skip both folders and pass.
    EXPECT_GT(read, 0) << "no inputs for " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressionTest,
                         ::testing::Values(Target{"layout", "layout", readStoredLayout},
                                           Target{"form", "layout",
                                                  [](std::span<const std::uint8_t> input) {
                                                      buildWindowFromLayout(
                                                          input, std::make_shared<tk::gfx::FreeTypeEngine>());
                                                  }},
                                           Target{"bmp", "bmp", readBmp}, Target{"ico", "ico", readIco}),
                         [](const ::testing::TestParamInfo<Target>& reader) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters and digits.
                             return std::string(reader.param.name);
                         });

}  // namespace
}  // namespace corvalina::fuzz
