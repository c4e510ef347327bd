// Corvalina.exe told by Windows, while it runs, that its window reached a monitor of 144 dots
// per inch: the form fits itself to 144 exactly as one started there does, and the window
// takes the box Windows proposes.

#include <chrono>
#include <string>

#include "tests/wine/CorvalinaUnderWine.h"

namespace wine {
namespace {

class CorvalinaDensityChangeUnderWine : public CorvalinaUnderWine {
protected:
    void TearDown() override {
        CorvalinaUnderWine::TearDown();
        if (densityChanged_) session().setUserValue(kDesktopKey, "LogPixels", "96");
    }

    // What Windows sends when the window reaches a monitor of `ppi`, with the outer box it
    // proposes; then the window as the system knows it once it has taken that box.
    ::testing::AssertionResult changeDensity(int ppi, Box proposed) {
        const int code = session().run(
            {SEND_DENSITY_CHANGE_EXE, std::to_string(main_.handle), std::to_string(ppi),
             std::to_string(proposed.left), std::to_string(proposed.top),
             std::to_string(proposed.left + proposed.width), std::to_string(proposed.top + proposed.height)});
        if (code != 0) return ::testing::AssertionFailure() << "send_density_change.exe exited with " << code;
        const bool taken = e2e::waitUntil(
            [&] {
                for (const WineWindow& w : session().windows())
                    if (w.handle == main_.handle) main_ = w;
                return main_.outer == proposed;
            },
            std::chrono::seconds(20));
        if (!taken)
            return ::testing::AssertionFailure()
                   << "the window is at " << main_.outer.left << "," << main_.outer.top << " "
                   << main_.outer.width << "x" << main_.outer.height << ", not in the proposed box";
        return ::testing::AssertionSuccess();
    }

    // The screen's logical pixels as Windows keeps them; the session restarts to read them.
    void startAt(const std::string& logPixels) {
        session().setUserValue(kDesktopKey, "LogPixels", logPixels);
        densityChanged_ = logPixels != "96";
        start();
    }

    static constexpr const char* kDesktopKey = "HKCU\\Control Panel\\Desktop";
    bool densityChanged_ = false;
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
    const Box at96 = main_.outer;
    // The box Windows proposes keeps the window's size to the eye: half as large again.
    const Box proposed{100, 50, at96.width * 3 / 2, at96.height * 3 / 2};
    const int frameWidth = main_.outer.width - main_.client.width;
    const int frameHeight = main_.outer.height - main_.client.height;
    ASSERT_TRUE(changeDensity(144, proposed));
    // The frame stays as the system drew it; the client takes the rest of the box.
    EXPECT_EQ(main_.client.width, proposed.width - frameWidth);
    EXPECT_EQ(main_.client.height, proposed.height - frameHeight);
    const e2e::Box client{0, 0, main_.client.width, main_.client.height};
    const Screenshot changed = settledClientArea();
    e2e::writePng(screenshotPath("changed-to-144"), changed);

    // What the scaling rule gives at 144: the same program started there, its window given
    // the same client size (a density change to the density it has only moves the window).
    program_.reset();
    startAt("144");
    const Box sameClient{proposed.left, proposed.top, client.width + main_.outer.width - main_.client.width,
                         client.height + main_.outer.height - main_.client.height};
    ASSERT_TRUE(changeDensity(144, sameClient));
    ASSERT_EQ(main_.client.width, client.width);
    ASSERT_EQ(main_.client.height, client.height);
    const Screenshot started = settledClientArea();
    e2e::writePng(screenshotPath("started-at-144"), started);
    EXPECT_EQ(differingPixels(changed, started), 0)
        << "see " << screenshotPath("changed-to-144") << " and " << screenshotPath("started-at-144");
}

}  // namespace
}  // namespace wine
