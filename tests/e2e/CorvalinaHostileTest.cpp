// The program where others are unkind to it: started with a standard descriptor closed,
// its window destroyed by another client.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

struct ClosedDescriptorCase {
    const char* name;
    std::vector<int> closed;
    // Makes fontconfig write to the closed descriptor once the program looks for its fonts
    // (the user's fonts.conf only where the user names it as the configuration to read).
    std::map<std::string, std::string> environment;
};

class CorvalinaWithClosedDescriptor : public CorvalinaOnXvfb,
                                      public ::testing::WithParamInterface<ClosedDescriptorCase> {
protected:
    void TearDown() override { std::filesystem::remove_all(configHome_); }
    const std::filesystem::path configHome_ =
        std::filesystem::temp_directory_path() / ("corvalina-e2e-config-" + std::to_string(getpid()));
};

TEST_P(CorvalinaWithClosedDescriptor, ShowsItsWindowAndEndsNormally) {
    // A user fonts.conf that fontconfig cannot parse: it says so on standard error when read.
    std::filesystem::create_directories(configHome_ / "fontconfig");
    std::ofstream(configHome_ / "fontconfig" / "fonts.conf") << "<fontconfig><dir>unclosed</fontconfig>\n";
    StartOptions options;
    options.closedDescriptors = GetParam().closed;
    options.environment = GetParam().environment;
    for (auto& [name, value] : options.environment)
        if (value.rfind("@config", 0) == 0) value = configHome_.string() + value.substr(7);
    start(options);
    ASSERT_TRUE(waitForPage(titlePage()));
    session().requestClose(mainWindow());
    EXPECT_EQ(waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, CorvalinaWithClosedDescriptor,
                         ::testing::Values(
                             ClosedDescriptorCase{
                                 "StderrWithABrokenFontsConf", {2}, {{"XDG_CONFIG_HOME", "@config"}}},
                             ClosedDescriptorCase{"StderrWithABrokenFontsConfNamedByTheUser",
                                                  {2},
                                                  {{"FONTCONFIG_FILE", "@config/fontconfig/fonts.conf"}}},
                             ClosedDescriptorCase{"StdoutWithFontconfigDebugging", {1}, {{"FC_DEBUG", "1"}}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CorvalinaOnXvfb, MainWindowDestroyedByAnotherClientEndsTheProgramAsAClose) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    XDestroyWindow(session().display(), mainWindow());
    XSync(session().display(), False);
    EXPECT_EQ(waitForExit(), 0);
}

}  // namespace
}  // namespace e2e
