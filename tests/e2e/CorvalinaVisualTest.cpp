// Screens other than 24-bit TrueColor: the title page shows the colours a TrueColor screen
// shows, or, where the window's colormap cannot hold one, the nearest colour it holds.

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

// Takes the title page twice, first on the fixture's default screen and then on a screen with the
// case's depth and server arguments, and compares the two pictures pixel by pixel. Each colour of
// the first picture is mapped to the nearest one in the second window's colormap before the
// comparison, so a screen with few colours is held to its best match, not to equality.
struct VisualCase {
    const char* name;
    int depth;
    std::vector<std::string> serverArguments;
};

int distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

// With no colours listed the wanted one is returned, so the pixel must then match exactly. On a
// tie the earlier entry stays. Between black and white, 0x808080 becomes white: 3 × 127² = 48387
// against 3 × 128² = 49152.
std::uint32_t nearest(std::uint32_t wanted, const std::vector<std::uint32_t>& colours) {
    if (colours.empty()) return wanted;
    std::uint32_t best = colours.front();
    for (const std::uint32_t c : colours)
        if (distance(c, wanted) < distance(best, wanted)) best = c;
    return best;
}

class CorvalinaOnVisual : public CorvalinaOnXvfb, public ::testing::WithParamInterface<VisualCase> {
protected:
    Screenshot titleAsShown(const StartOptions& options, const std::string& label) {
        start(options);
        EXPECT_TRUE(waitForPage(titlePage()));
        EXPECT_TRUE(waitUntilSettled());
        return shot(label);
    }
};

TEST_P(CorvalinaOnVisual, TitlePageShowsTheColoursOfATrueColorScreen) {
    const Screenshot expected = titleAsShown({}, "truecolor");
    StartOptions options;
    options.depth = GetParam().depth;
    options.serverArguments = GetParam().serverArguments;
    const Screenshot seen = titleAsShown(options, GetParam().name);
    // Read after the second start, so that the session asked is the one on the case's screen.
    const std::vector<std::uint32_t> colormap = session().colormapColours(mainWindow());
    // The loops index both pictures with the same coordinates, so a difference in size has to end
    // the test here.
    ASSERT_EQ(seen.width, expected.width);
    ASSERT_EQ(seen.height, expected.height);
    int wrong = 0;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x) {
            const std::uint32_t want = nearest(expected.at(x, y), colormap);
            // Every mismatch is counted, but the first five alone are printed.
            if (seen.at(x, y) != want && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": 0x" << std::hex << seen.at(x, y) << " for 0x"
                              << expected.at(x, y) << " (nearest the screen holds 0x" << want << ")";
        }
    EXPECT_EQ(wrong, 0) << "pixels unlike a TrueColor screen's";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CorvalinaOnVisual,
    ::testing::Values(VisualCase{"PseudoColor8", 8, {}}, VisualCase{"StaticGray8", 8, {"-cc", "0"}},
                      VisualCase{"GrayScale8", 8, {"-cc", "1"}}, VisualCase{"StaticColor8", 8, {"-cc", "2"}},
                      VisualCase{"DirectColor24", 24, {"-cc", "5"}}, VisualCase{"TrueColor30", 30, {}},
                      VisualCase{"TrueColor16", 16, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace e2e
