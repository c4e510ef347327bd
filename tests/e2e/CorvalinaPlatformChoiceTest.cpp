// The window system the program runs on: chosen by the build's order, or forced by name
// with CORVALINA_PLATFORM; a name it cannot honour ends it at once with one clear line.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

struct ChoiceCase {
    const char* name;
    std::map<std::string, std::string> environment;
};

class CorvalinaChoosingItsPlatform : public CorvalinaOnXvfb,
                                     public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(CorvalinaChoosingItsPlatform, RunsTheTrickOnX11) {
    StartOptions options;
    options.environment = GetParam().environment;
    start(options);
    ASSERT_TRUE(waitForPage(titlePage()));
    session().requestClose(mainWindow());
    EXPECT_EQ(waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, CorvalinaChoosingItsPlatform,
                         ::testing::Values(ChoiceCase{"ForcedByName", {{"CORVALINA_PLATFORM", "x11"}}},
                                           ChoiceCase{"ForcedInCapitals", {{"CORVALINA_PLATFORM", "X11"}}},
                                           ChoiceCase{"EmptyNameChoosesAsUnset",
                                                      {{"CORVALINA_PLATFORM", ""}}},
                                           // A Wayland display named that is not there (a name left from
                                           // another session), or a build without Wayland: X11 serves.
                                           ChoiceCase{"WaylandDisplaySetButAbsent",
                                                      {{"WAYLAND_DISPLAY", "wayland-corvalina-e2e"}}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

#if CORVALINA_HAS_WAYLAND
constexpr const char* kBuilt = "the build has wayland x11\n";
#else
constexpr const char* kBuilt = "the build has x11\n";
#endif

struct RefusedCase {
    const char* test;
    std::string forced;
    std::string shown;   // the name as the message shows it
    const char* saying;  // part of the one line on standard error
};

class CorvalinaRefusingAPlatform : public ::testing::TestWithParam<RefusedCase> {};

// With a live X server, so that nothing but the name can be what fails.
TEST_P(CorvalinaRefusingAPlatform, SaysWhyInOneLineAndEndsWithCode1) {
    const RefusedCase& c = GetParam();
    Xvfb server(640, 480);
    LaunchOptions launch;
    launch.environment["DISPLAY"] = server.display();
    launch.environment["CORVALINA_PLATFORM"] = c.forced;
    const Ended ended = runToEnd(CORVALINA_EXECUTABLE, launch, std::chrono::seconds(10));
    EXPECT_EQ(ended.exitCode, 1);
    const std::string& text = ended.errors;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("Corvalina: CORVALINA_PLATFORM names \"" + c.shown + "\", ", 0), 0u) << text;
    EXPECT_NE(text.find(c.saying), std::string::npos) << text;
    EXPECT_NE(text.find(kBuilt), std::string::npos) << text;
}

std::vector<RefusedCase> refusedCases() {
    // Built apart: GCC 12 sees a false out-of-bounds copy when the + is inside the list.
    std::string longShown(40, 'w');
    longShown += "...";
    std::vector<RefusedCase> cases{RefusedCase{"Unknown", "tastiera", "tastiera", "no window system"},
                                   RefusedCase{"OfAnotherSystem", "win32", "win32", "left out"},
                                   // Only the in-process tests run without anyone to see the program.
                                   RefusedCase{"Headless", "headless", "headless", "no window system"},
                                   RefusedCase{"WithBlanks", " x11", " x11", "no window system"},
                                   // Still one line, and a short one.
                                   RefusedCase{"WithALineBreak", "x1\n1", "x1?1", "no window system"},
                                   RefusedCase{"Long", std::string(300, 'w'), longShown, "no window system"}};
#if !CORVALINA_HAS_WAYLAND
    cases.push_back({"NotBuilt", "wayland", "wayland", "left out"});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, CorvalinaRefusingAPlatform, ::testing::ValuesIn(refusedCases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.test); });

#if CORVALINA_HAS_WAYLAND
// Wayland forced where no compositor answers: its own one line, and code 1.
TEST(CorvalinaForcedOntoWayland, WithoutACompositorSaysSoInOneLineAndEndsWithCode1) {
    Xvfb server(640, 480);
    LaunchOptions launch;
    launch.environment["DISPLAY"] = server.display();
    launch.environment["CORVALINA_PLATFORM"] = "wayland";
    launch.environment["WAYLAND_DISPLAY"] = "wayland-corvalina-e2e";
    const Ended ended = runToEnd(CORVALINA_EXECUTABLE, launch, std::chrono::seconds(10));
    EXPECT_EQ(ended.exitCode, 1);
    const std::string& text = ended.errors;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("Corvalina: cannot connect to the Wayland compositor \"wayland-corvalina-e2e\"", 0),
              0u)
        << text;
}
#endif

}  // namespace
}  // namespace e2e
