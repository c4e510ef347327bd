// A window far bigger than the screen (a maximize across a wall of monitors, or the largest
// size X allows): the trick still shows, the rest of the client shows the window's colour,
// and the program still answers clicks.

#include "tests/e2e/CorvalinaFixture.h"

namespace e2e {
namespace {

class CorvalinaHugeWindow : public CorvalinaOnXvfb, public ::testing::WithParamInterface<int> {
protected:
    // What lies on the screen of the window: it opens at (240, 196) on a 1024 × 768 screen.
    static constexpr Box onScreen{0, 0, 784, 572};

    bool waitForPageOnScreen(const Page& page) {
        const bool shown = waitUntil([&] { return shows(session().capture(mainWindow(), onScreen), page); },
                                     std::chrono::seconds(20));
        writePng(screenshotPath(page.name), session().capture(mainWindow(), onScreen));
        return shown;
    }
};

TEST_P(CorvalinaHugeWindow, ShowsTheTrickAndTheWindowsColourBeyondItAndStillAnswers) {
    start();
    ASSERT_TRUE(waitForPage(titlePage()));
    const auto side = static_cast<unsigned>(GetParam());
    XResizeWindow(session().display(), mainWindow(), side, side);
    XSync(session().display(), False);
    ASSERT_TRUE(waitUntil([&] { return session().clientBox(mainWindow()).width == GetParam(); },
                          std::chrono::seconds(5)));
    EXPECT_TRUE(waitForPageOnScreen(titlePage()));
    const Screenshot shown = session().capture(mainWindow(), onScreen);
    // "Avanza" is hidden on the title page: its place shows the window's colour.
    const std::uint32_t colour = shown.at(controls::button1.left, controls::button1.top);
    EXPECT_EQ(shown.coloursIn({544, 0, 240, 572}), 1);
    EXPECT_EQ(shown.coloursIn({0, 375, 784, 197}), 1);
    EXPECT_EQ(shown.at(783, 571), colour);
    click(controls::button2);
    EXPECT_TRUE(waitForPageOnScreen(page1()));
}

// Very wide and short: the vertical scroll bar shows at the far right edge, the window's
// colour lies between it and the trick, and the bar still scrolls the trick.
TEST_F(CorvalinaOnXvfb, AWideShortWindowShowsItsScrollBarAtTheFarEdge) {
    constexpr int width = 16000, height = 200, bar = 16;
    StartOptions options;
    options.desktopWidth = width;
    options.desktopHeight = 400;
    start(options);
    ASSERT_TRUE(waitForPage(titlePage()));
    XMoveResizeWindow(session().display(), mainWindow(), 0, 0, width, height);
    XSync(session().display(), False);
    ASSERT_TRUE(
        waitUntil([&] { return session().clientBox(mainWindow()).width == width; }, std::chrono::seconds(5)));
    const Box farEdge{width - bar, 0, bar, height}, between{600, 0, width - bar - 600, height};
    const Box content{0, 0, 600, height - 1};
    ASSERT_TRUE(waitUntil(
        [&] {
            return session().capture(mainWindow(), farEdge).coloursIn({0, 0, bar, height}) > 1;
        },
        std::chrono::seconds(10)))
        << "no scroll bar at the far edge";
    writePng(screenshotPath("far-edge"), session().capture(mainWindow(), {width - 784, 0, 784, height}));
    EXPECT_EQ(session().capture(mainWindow(), between).coloursIn({0, 0, between.width, height}), 1);
    const Screenshot before = session().capture(mainWindow(), content);
    session().click(mainWindow(), width - bar / 2, height - bar / 2);  // the bar's down arrow
    EXPECT_TRUE(waitUntil([&] { return session().capture(mainWindow(), content) != before; },
                          std::chrono::seconds(5)))
        << "the trick did not scroll";
}

INSTANTIATE_TEST_SUITE_P(Sides, CorvalinaHugeWindow, ::testing::Values(16000, 32767),
                         [](const auto& testInfo) { return std::to_string(testInfo.param); });

}  // namespace
}  // namespace e2e
