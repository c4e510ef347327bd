// The arithmetic of a Wayland window's scale: densities the form is laid out at, and the
// conversions between the compositor's logical pixels and the buffer's device pixels. No
// compositor here offers fractional scales, so these are tested here alone.

#include <gtest/gtest.h>

#include "toolkit/platform/wayland/Scale.h"

namespace {

using tk::platform::wayland::Scale;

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
                                           ScaleCase{180, 144, 2, 150, 2, 68, 15},
                                           ScaleCase{240, 192, 2, 200, 2, 51, 21},
                                           ScaleCase{360, 288, 3, 300, 3, 34, 31}));

// A box of device pixels told to the compositor in logical ones never comes back smaller.
TEST(WaylandScale, LogicalSizesCoverTheirDevicePixels) {
    for (const int in120ths : {120, 150, 180, 210, 240}) {
        const Scale scale = Scale::fractional(in120ths);
        for (int device = 1; device <= 1000; ++device) {
            const int logical = scale.toLogicalCeil(device);
            ASSERT_GE(scale.toDevice(logical), device) << in120ths << " " << device;
            ASSERT_LT(scale.toDevice(logical - 1), device + (in120ths + 119) / 120)
                << in120ths << " " << device;
        }
    }
}

// A compositor that says nothing sensible about the scale leaves the window at 1.
TEST(WaylandScale, NoScaleOrANonsenseOneIsOne) {
    EXPECT_EQ(Scale(), Scale::integral(1));
    EXPECT_EQ(Scale::fractional(0), Scale::integral(1));
    EXPECT_EQ(Scale::integral(-2).pixelsPerInch(), 96);
}

}  // namespace
