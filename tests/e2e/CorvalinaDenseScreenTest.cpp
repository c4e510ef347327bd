// Dense screens: the window font grows with the screen's density as the density rule asks,
// also where the font's face has no drawn size that large. The window is enlarged so that
// the scaled layout shows whole on the screen; the text of "Corvalina" (Label1) is measured where it shows.

#include <algorithm>
#include <optional>
#include <string>

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

constexpr int kWindowWidth = 1500, kWindowHeight = 1100;

// The box around the first run of rows in `band` that show anything but the band's
// background (the colour of its top-left pixel): smoothed edges count as ink.
std::optional<Box> firstInk(const Screenshot& picture, Box band) {
    const std::uint32_t background = picture.at(band.left, band.top);
    int top = -1, bottom = -1, left = picture.width, right = -1;
    for (int y = band.top; y < band.top + band.height && y < picture.height; ++y) {
        bool ink = false;
        for (int x = band.left; x < band.left + band.width && x < picture.width; ++x)
            if (picture.at(x, y) != background) {
                ink = true;
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        if (ink && top < 0) top = y;
        if (ink) bottom = y + 1;
        if (!ink && top >= 0) break;
    }
    if (top < 0) return std::nullopt;
    return Box{left, top, right - left, bottom - top};
}

class CorvalinaOnADenseScreen : public CorvalinaOnXvfb, public ::testing::WithParamInterface<int> {
protected:
    // The ink of Label1 on the title page at `dpi` dots per inch.
    Box label1Ink(int dpi) {
        StartOptions options;
        options.desktopWidth = kWindowWidth + 100;
        options.desktopHeight = kWindowHeight + 100;
        options.resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
        start(options);
        XMoveResizeWindow(session().display(), mainWindow(), 0, 0, kWindowWidth, kWindowHeight);
        XSync(session().display(), False);
        EXPECT_TRUE(waitUntil([&] { return session().clientBox(mainWindow()).width == kWindowWidth; },
                              std::chrono::seconds(5)));
        EXPECT_TRUE(waitUntilSettled());
        const Screenshot picture = shot(std::to_string(dpi) + "dpi");
        // Below the letters of the big title (Label3) and above the buttons, Label1 is the
        // first text from the top whatever the layout's scale: the band is scaled from 96
        // dots per inch by the density's ratio, which is at least the layout's.
        const Box band{0, 60 * dpi / 96, kWindowWidth, 240 * dpi / 96};
        const auto ink = firstInk(picture, band);
        EXPECT_TRUE(ink) << "no text below the title at " << dpi << " dots per inch";
        return ink.value_or(Box{});
    }
};

TEST_P(CorvalinaOnADenseScreen, TextIsAsTallAsTheDensityRuleAsks) {
    const int dpi = GetParam();
    const Box atDesign = label1Ink(96);
    ASSERT_GT(atDesign.height, 0);
    const Box dense = label1Ink(dpi);
    // The rule asks for a window font of 11 × dpi / 96 pixels in place of 11: the text's
    // ink grows by that ratio, give or take a pixel or a tenth where another face of the
    // family draws it.
    const int asked = (11 * dpi + 48) / 96;
    const double expected = atDesign.height * asked / 11.0;
    EXPECT_NEAR(dense.height, expected, std::max(1.0, expected / 10))
        << "ink of \"Corvalina\" " << dense.height << " pixels high at " << dpi << " dots per inch, "
        << atDesign.height << " at 96";
}

INSTANTIATE_TEST_SUITE_P(Densities, CorvalinaOnADenseScreen, ::testing::Values(144, 168, 192, 288),
                         [](const auto& testInfo) { return std::to_string(testInfo.param) + "dpi"; });

}  // namespace
}  // namespace e2e
