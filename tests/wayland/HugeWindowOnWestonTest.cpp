// The program on weston in a window far larger than any screen, at the size the compositor
// gives it (the kiosk shell makes every window as large as its output, and the program must
// take it): drawn where it draws, its colour beyond, its frame's far edges where they are,
// and input still reaching the form, near and far.

#include <gtest/gtest.h>

#include "tests/e2e/TrickPages.h"
#include "tests/wayland/WestonDriver.h"
#include "toolkit/graphics/SystemColors.h"

namespace e2e {
namespace {

std::uint32_t rgb(tk::gfx::SystemColor colour) {
    return tk::gfx::systemColor(colour);
}

// The program started on a kiosk output, its window as large as the output.
::testing::AssertionResult startAsLargeAsTheOutput(WestonDriver& program, int width, int height) {
    if (auto started = program.start(96); !started) return started;
    if (!waitUntil([&] { return program.outerBox().width == width && program.outerBox().height == height; },
                   std::chrono::seconds(10)))
        return ::testing::AssertionFailure() << "the window is " << program.outerBox().width << " x "
                                             << program.outerBox().height << ", not as large as the output";
    return ::testing::AssertionSuccess();
}

// Wide and short: the form's vertical scroll bar at the far right edge, the window's colour
// between it and the trick, and the bar's down arrow scrolling the trick.
TEST(OnWaylandHuge, AWideShortWindowShowsItsFarEdgeAndItsScrollBarScrolls) {
    constexpr int width = 16000, height = 200, bar = 16;
    const auto weston = Weston::kiosk(width, height);
    WestonDriver program(*weston);
    ASSERT_TRUE(startAsLargeAsTheOutput(program, width, height));
    const int side = kWindowFrame.side, top = kWindowFrame.top;
    const Box farBar{width - side - bar, top, bar, height - top - side};
    ASSERT_TRUE(waitUntil([&] { return weston->screen().coloursIn(farBar) > 1; }, std::chrono::seconds(10)))
        << "no scroll bar at the far edge";
    const Screenshot screen = weston->screen();
    save(screen.crop({0, 0, 784, height}), "huge-wide-near");
    save(screen.crop({width - 784, 0, 784, height}), "huge-wide-far");
    // Between the trick and the bar: the window's colour only.
    EXPECT_EQ(screen.coloursIn({side + 600, top, width - 2 * side - bar - 600, height - top - side}), 1);
    // The frame's edges run through the middle to the far corner.
    EXPECT_EQ(screen.at(width / 2, 0) & 0xFFFFFF, rgb(tk::gfx::SystemColor::Light3D));
    EXPECT_EQ(screen.at(width / 2, height - 1) & 0xFFFFFF, rgb(tk::gfx::SystemColor::DkShadow3D));
    // (Not the very corner: the compositor's pointer waits there while the screen is taken.)
    EXPECT_EQ(screen.at(width - 1, height / 2) & 0xFFFFFF, rgb(tk::gfx::SystemColor::DkShadow3D));
    const Box content{side, top, 600, height - top - side - 1};
    const Screenshot before = weston->screen().crop(content);
    weston->click(width - side - bar / 2, height - side - bar / 2);
    EXPECT_TRUE(waitUntil([&] { return weston->screen().crop(content) != before; }, std::chrono::seconds(5)))
        << "the trick did not scroll";
    program.close(Closing::FrameClose);
    EXPECT_EQ(program.waitForExit(), 0);
}

// Tall and narrow: the trick drawn at the top, the window's colour below it down to the
// frame's far edge, and its buttons still answering.
TEST(OnWaylandHuge, ATallNarrowWindowShowsTheTrickAndItsButtonsAnswer) {
    constexpr int width = 560, height = 9000;
    const auto weston = Weston::kiosk(width, height);
    WestonDriver program(*weston);
    ASSERT_TRUE(startAsLargeAsTheOutput(program, width, height));
    ASSERT_TRUE(waitForPage(program, titlePage()));
    const int side = kWindowFrame.side, top = kWindowFrame.top;
    const Screenshot screen = weston->screen();
    save(screen.crop({0, 0, width, 572}), "huge-tall-near");
    save(screen.crop({0, height - 300, width, 300}), "huge-tall-far");
    EXPECT_EQ(screen.coloursIn({side, top + 400, width - 2 * side, height - top - side - 400}), 1);
    EXPECT_EQ(screen.at(0, height / 2) & 0xFFFFFF, rgb(tk::gfx::SystemColor::Light3D));
    EXPECT_EQ(screen.at(width - 1, height / 2) & 0xFFFFFF, rgb(tk::gfx::SystemColor::DkShadow3D));
    EXPECT_EQ(screen.at(width / 2, height - 1) & 0xFFFFFF, rgb(tk::gfx::SystemColor::DkShadow3D));
    program.click(controls::button2);
    EXPECT_TRUE(waitForPage(program, page1()));
    program.close(Closing::FrameClose);
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
}  // namespace e2e
