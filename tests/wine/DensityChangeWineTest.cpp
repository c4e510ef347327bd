// Corvalina.exe told by Windows, while it runs, that its window reached a monitor of 144 dots
// per inch: the form fits itself to 144 exactly as one started there does, and the window
// takes the box Windows proposes.

#include <string>

#include "tests/wine/CorvalinaUnderWine.h"

namespace wine {
namespace {

class CorvalinaDensityChangeUnderWine : public CorvalinaUnderWine {
protected:
    // What Windows sends when the window reaches a monitor of `ppi`, with the outer box it
    // proposes; then the window as the system knows it once it has taken that box.
    ::testing::AssertionResult changeDensity(int ppi, Box proposed) {
        const WineWindow before = mainWindow();
        const int code = session().run(
            {SEND_DENSITY_CHANGE_EXE, std::to_string(before.handle), std::to_string(ppi),
             std::to_string(proposed.left), std::to_string(proposed.top),
             std::to_string(proposed.left + proposed.width), std::to_string(proposed.top + proposed.height)});
        if (code != 0) return ::testing::AssertionFailure() << "send_density_change.exe exited with " << code;
        const auto moved = waitForWindow(
            [&](const WineWindow& w) { return w.handle == before.handle && w.outer == proposed; });
        if (!moved) return ::testing::AssertionFailure() << "the window did not take the proposed box";
        return ::testing::AssertionSuccess();
    }
};

int differingPixels(const Screenshot& a, const Screenshot& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += a.at(x, y) != b.at(x, y);
    return differing;
}

TEST_F(CorvalinaDensityChangeUnderWine, TheRunningFormFitsItselfAsOneStartedAt144AndTakesTheProposedBox) {
    start();
    ASSERT_TRUE(waitForPage(e2e::titlePage()));
    const Box at96 = mainWindow().outer;
    // The box Windows proposes keeps the window's size to the eye: half as large again.
    const Box proposed{100, 50, at96.width * 3 / 2, at96.height * 3 / 2};
    const int frameWidth = mainWindow().outer.width - mainWindow().client.width;
    const int frameHeight = mainWindow().outer.height - mainWindow().client.height;
    ASSERT_TRUE(changeDensity(144, proposed));
    // The frame stays as the system drew it; the client takes the rest of the box.
    EXPECT_EQ(mainWindow().client.width, proposed.width - frameWidth);
    EXPECT_EQ(mainWindow().client.height, proposed.height - frameHeight);
    const e2e::Box client{0, 0, mainWindow().client.width, mainWindow().client.height};
    const Screenshot changed = settledClientArea();
    e2e::writePng(screenshotPath("changed-to-144"), changed);

    // What the scaling rule gives at 144: the same program started there, its window given
    // the same client size (a density change to the density it has only moves the window).
    stop();
    ASSERT_TRUE(windows_.start(CORVALINA_WINDOWS_EXE, 144));
    const WineWindow at144 = mainWindow();
    const Box sameClient{proposed.left, proposed.top, client.width + at144.outer.width - at144.client.width,
                         client.height + at144.outer.height - at144.client.height};
    ASSERT_TRUE(changeDensity(144, sameClient));
    ASSERT_EQ(mainWindow().client.width, client.width);
    ASSERT_EQ(mainWindow().client.height, client.height);
    const Screenshot started = settledClientArea();
    e2e::writePng(screenshotPath("started-at-144"), started);
    EXPECT_EQ(differingPixels(changed, started), 0)
        << "see " << screenshotPath("changed-to-144") << " and " << screenshotPath("started-at-144");
}

}  // namespace
}  // namespace wine
