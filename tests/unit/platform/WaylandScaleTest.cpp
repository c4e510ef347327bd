// The arithmetic of a Wayland window's scale: densities the form is laid out at, and the
// conversions between the compositor's logical pixels and the buffer's device pixels. No
// compositor here offers fractional scales, so these are tested here alone.

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/platform/wayland/Fold.h"
#include "toolkit/platform/wayland/Scale.h"
#include "toolkit/platform/wayland/SurfaceLayout.h"

namespace {

using tk::gfx::Size;
using tk::platform::wayland::Scale;
using tk::platform::wayland::ScalePath;

struct ScaleCase {
    int in120ths;
    int pixelsPerInch;
    int bufferFactor;
    int device100;      // a logical length of 100
    int deviceOf1;      // a logical length of 1: rounded half away from zero
    int logicalOf101;   // a device length of 101, covered in full
    int pointerAt10_5;  // a pointer at logical 10.5, in whole device pixels
};

class WaylandScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WaylandScale, DensityAndConversions) {
    const ScaleCase& c = GetParam();
    const Scale scale = Scale::fractional(c.in120ths);
    EXPECT_EQ(scale.pixelsPerInch(), c.pixelsPerInch);
    EXPECT_EQ(scale.bufferFactor(), c.bufferFactor);
    EXPECT_EQ(scale.isIntegral(), c.in120ths % 120 == 0);
    EXPECT_EQ(scale.toDevice(100), c.device100);
    EXPECT_EQ(scale.toDevice(1), c.deviceOf1);
    EXPECT_EQ(scale.toDevice(-1), -c.deviceOf1);
    EXPECT_EQ(scale.toLogicalCeil(101), c.logicalOf101);
    EXPECT_EQ(scale.toDeviceFromFixed(10 * 256 + 128), c.pointerAt10_5);
}

INSTANTIATE_TEST_SUITE_P(Scales, WaylandScale,
                         ::testing::Values(ScaleCase{120, 96, 1, 100, 1, 101, 10},
                                           ScaleCase{150, 120, 2, 125, 1, 81, 13},
                                           ScaleCase{180, 144, 2, 150, 2, 67, 15},
                                           ScaleCase{240, 192, 2, 200, 2, 51, 21},
                                           ScaleCase{360, 288, 3, 300, 3, 34, 31}));

// A box of device pixels told to the compositor in logical ones never comes back smaller,
// nor larger than it need be.
TEST(WaylandScale, LogicalSizesCoverTheirDevicePixels) {
    for (const int in120ths : {120, 126, 150, 180, 210, 240}) {
        const Scale scale = Scale::fractional(in120ths);
        for (int device = 1; device <= 1000; ++device) {
            const int logical = scale.toLogicalCeil(device);
            ASSERT_GE(scale.toDevice(logical), device) << in120ths << " " << device;
            // And it is the least that does: one logical pixel less falls short.
            ASSERT_LT(scale.toDevice(logical - 1), device) << in120ths << " " << device;
        }
    }
}

// A compositor that says nothing sensible about the scale leaves the window at 1.
TEST(WaylandScale, NoScaleOrANonsenseOneIsOne) {
    EXPECT_EQ(Scale(), Scale::integral(1));
    EXPECT_EQ(Scale::fractional(0), Scale::integral(1));
    EXPECT_EQ(Scale::integral(-2).pixelsPerInch(), 96);
}

// Which path a compositor's globals allow, and which scale a window then draws at.
struct PathCase {
    bool fractionalOffered;
    bool viewporterOffered;
    std::optional<int> preferred;  // the compositor's preferred scale, once told
    int outputFactor;              // the largest whole scale of the window's outputs
    ScalePath path;
    int in120ths;
};

class WaylandScalePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(WaylandScalePath, PathAndScale) {
    const PathCase& c = GetParam();
    const ScalePath path = tk::platform::wayland::chooseScalePath(c.fractionalOffered, c.viewporterOffered);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(tk::platform::wayland::chooseScale(path, c.preferred, c.outputFactor).in120ths(), c.in120ths);
}

INSTANTIATE_TEST_SUITE_P(Globals, WaylandScalePath,
                         ::testing::Values(
                             // Both globals: the preferred scale, whatever the outputs say.
                             PathCase{true, true, 150, 2, ScalePath::Fractional, 150},
                             PathCase{true, true, 126, 1, ScalePath::Fractional, 126},
                             PathCase{true, true, 240, 1, ScalePath::Fractional, 240},
                             // Not told yet: the outputs' whole scale until it is.
                             PathCase{true, true, std::nullopt, 2, ScalePath::Fractional, 240},
                             PathCase{true, true, 0, 1, ScalePath::Fractional, 120},
                             // Either global missing: whole scales only, a preferred fraction ignored.
                             PathCase{true, false, 150, 1, ScalePath::Integral, 120},
                             PathCase{false, true, 150, 2, ScalePath::Integral, 240},
                             PathCase{false, false, std::nullopt, 0, ScalePath::Integral, 120}));

// A surface's buffer at a scale: never stretched, i.e. exactly the logical size times the
// scale, rounded half away from zero, on either path.
struct LayoutCase {
    int in120ths;
    Size logical;
    Size buffer;
};

class WaylandSurfaceLayout : public ::testing::TestWithParam<LayoutCase> {};

// The device length a logical one shows at, worked out apart from Scale.
int exactDevice(int logical, int in120ths) {
    return static_cast<int>(std::floor(logical * in120ths / 120.0 + 0.5));
}

TEST_P(WaylandSurfaceLayout, FractionalBufferIsTheLogicalSizeTimesTheScale) {
    const LayoutCase& c = GetParam();
    const Scale scale = Scale::fractional(c.in120ths);
    const auto layout = tk::platform::wayland::layoutSurface(ScalePath::Fractional, scale, c.logical);
    EXPECT_EQ(layout.buffer, c.buffer);
    EXPECT_EQ(layout.buffer.width, exactDevice(c.logical.width, c.in120ths));
    EXPECT_EQ(layout.buffer.height, exactDevice(c.logical.height, c.in120ths));
    EXPECT_EQ(layout.bufferScale, 1);
    EXPECT_EQ(layout.viewport, c.logical);
    // The window told this logical size gets its device size back.
    EXPECT_EQ(tk::platform::wayland::toLogical(scale, layout.buffer), c.logical);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaylandSurfaceLayout,
                         ::testing::Values(LayoutCase{120, {640, 480}, {640, 480}},
                                           LayoutCase{150, {640, 480}, {800, 600}},
                                           LayoutCase{180, {640, 480}, {960, 720}},
                                           LayoutCase{240, {640, 480}, {1280, 960}},
                                           // Odd sizes whose device size rounds: 1.25 × 3 = 3.75,
                                           // 1.5 × 1 = 1.5 (up), 1.05 × 10 = 10.5 (up).
                                           LayoutCase{150, {3, 1}, {4, 1}}, LayoutCase{180, {1, 7}, {2, 11}},
                                           LayoutCase{126, {10, 641}, {11, 673}},
                                           LayoutCase{126, {1, 9}, {1, 9}}, LayoutCase{150, {1, 2}, {1, 3}}));

// The integral path keeps today's arithmetic: a buffer of whole multiples of the scale, told
// as that scale, so that it is shown at the logical size exactly.
TEST(WaylandSurfaceLayout, IntegralPathDrawsWholeMultiples) {
    for (const int factor : {1, 2, 3}) {
        const auto layout =
            tk::platform::wayland::layoutSurface(ScalePath::Integral, Scale::integral(factor), {641, 37});
        EXPECT_EQ(layout.buffer, (Size{641 * factor, 37 * factor})) << factor;
        EXPECT_EQ(layout.bufferScale, factor);
        EXPECT_FALSE(layout.viewport);
    }
}

// Every size the program asks for becomes one the compositor can be told in whole logical
// pixels, no smaller, and fitting again changes nothing; the layout of its logical size is
// then that very buffer (the picture drawn is the picture shown, not stretched).
TEST(WaylandSurfaceLayout, FittedSizesRoundTripThroughLogicalPixels) {
    for (const int in120ths : {120, 126, 150, 180, 240}) {
        const Scale scale = Scale::fractional(in120ths);
        const ScalePath path = scale.isIntegral() ? ScalePath::Integral : ScalePath::Fractional;
        for (int device = 1; device <= 700; device += 3) {
            const Size fitted = tk::platform::wayland::fitToScale(scale, {device, 701 - device});
            ASSERT_GE(fitted.width, device) << in120ths;
            ASSERT_GE(fitted.height, 701 - device) << in120ths;
            ASSERT_EQ(tk::platform::wayland::fitToScale(scale, fitted), fitted) << in120ths << " " << device;
            const Size logical = tk::platform::wayland::toLogical(scale, fitted);
            ASSERT_EQ(tk::platform::wayland::layoutSurface(path, scale, logical).buffer, fitted)
                << in120ths << " " << device;
        }
    }
}

// A pointer's logical position lands on the device pixel under it: the one whose span holds it.
TEST(WaylandScale, PointerLandsOnTheDevicePixelUnderIt) {
    for (const int in120ths : {120, 126, 150, 180, 240}) {
        const Scale scale = Scale::fractional(in120ths);
        for (const int fixed : {0, 1, 127, 128, 255, 256, 2687, 10 * 256 + 200, 639 * 256 + 255}) {
            const double device = fixed / 256.0 * in120ths / 120.0;
            EXPECT_EQ(scale.toDeviceFromFixed(fixed), static_cast<int>(std::floor(device)))
                << in120ths << " " << fixed;
        }
        // Left of or above the surface (a pointer grabbed while dragging out of it).
        EXPECT_EQ(scale.toDeviceFromFixed(-1), -1) << in120ths;
    }
}

// The client size a window takes: fitted to whole logical pixels with its frame, and where
// the compositor cannot stretch a huge window's middle, cut to what can be kept unfolded.
struct ClientCase {
    int in120ths;
    Size frame;
    Size asked;
    bool canFold;
    Size client;
};

class WaylandClientSize : public ::testing::TestWithParam<ClientCase> {};

TEST_P(WaylandClientSize, FittedAndBounded) {
    const ClientCase& c = GetParam();
    const Scale scale = Scale::fractional(c.in120ths);
    const Size client = tk::platform::wayland::fitClient(scale, c.frame, c.asked, c.canFold);
    EXPECT_EQ(client, c.client);
    const Size surface{client.width + c.frame.width, client.height + c.frame.height};
    EXPECT_EQ(tk::platform::wayland::fitToScale(scale, surface), surface);
    if (!c.canFold) {
        EXPECT_FALSE(tk::platform::wayland::isHuge(surface));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WaylandClientSize,
    ::testing::Values(
        // Not huge: as asked, fitted.
        ClientCase{120, {8, 27}, {536, 348}, false, {536, 348}},
        ClientCase{240, {16, 54}, {1073, 697}, false, {1074, 698}},
        // 1.25: 682 device pixels are no whole number of logical ones (545 show 681, 546 683).
        ClientCase{150, {10, 34}, {672, 435}, true, {673, 435}},
        // Huge, and the compositor can stretch: as asked.
        ClientCase{120, {8, 27}, {16000, 16000}, true, {16000, 16000}},
        ClientCase{240, {16, 54}, {30000, 30000}, true, {30000, 30000}},
        // Huge, and it cannot: cut to 8192 on a side and 8192 × 4608 in area, frame included,
        // a side cut one logical pixel short of the bound so that fitting stays within it, a
        // side within it as asked.
        ClientCase{120, {8, 27}, {16000, 16000}, false, {8183, 4580}},
        ClientCase{120, {8, 27}, {16000, 200}, false, {8183, 200}},
        ClientCase{240, {16, 54}, {16001, 201}, false, {8174, 202}},
        ClientCase{120, {8, 27}, {200, 30000}, false, {200, 8164}},
        // Nothing asked: one pixel.
        ClientCase{120, {8, 27}, {0, -5}, false, {1, 1}}));

}  // namespace
