// The frame that windows draw themselves where no window system does: its sides at each
// density, and which part lies under the pointer.

#include <gtest/gtest.h>

#include "toolkit/platform/frame/ClassicFrame.h"

namespace tk::platform {
namespace {

TEST(ClassicFrame, FollowsTheDensity) {
    const ClassicFrame window(nullptr, false), dialog(nullptr, true);
    EXPECT_EQ(window.insets(96), (FrameInsets{4, 23, 4, 4}));
    EXPECT_EQ(dialog.insets(96), (FrameInsets{3, 22, 3, 3}));
    EXPECT_EQ(window.insets(192), (FrameInsets{8, 46, 8, 8}));  // twice, at twice the density
    EXPECT_EQ(window.insets(120), (FrameInsets{5, 29, 5, 5}));  // each length rounded as the layout rounds
    EXPECT_EQ(window.outer({536, 348}, 96), (gfx::Size{544, 375}));
    EXPECT_EQ(captionFontSpec(144).height, -17);
}

TEST(ClassicFrame, TellsWhichPartIsUnderThePointer) {
    const ClassicFrame frame(nullptr, false);
    const gfx::Size outer{544, 375};
    const gfx::Rect close = frame.closeButton(outer, 96);
    using Part = ClassicFrame::Part;
    struct PartCase {
        gfx::Point at;
        Part part;
    };
    const PartCase cases[] = {
        {{0, 0}, Part::Border},
        {{543, 374}, Part::Border},
        {{3, 100}, Part::Border},
        {{4, 4}, Part::Caption},
        {{200, 21}, Part::Caption},
        {{close.left, close.top}, Part::CloseButton},
        {{close.right() - 1, close.bottom() - 1}, Part::CloseButton},
        {{close.right(), close.top}, Part::Caption},
        {{4, 23}, Part::Client},
        {{539, 370}, Part::Client},
        {{540, 370}, Part::Border},
    };
    for (const PartCase& c : cases) EXPECT_EQ(frame.hit(c.at, outer, 96), c.part) << c.at.x << "," << c.at.y;
    EXPECT_LE(close.right(), outer.width - 4);  // inside the caption bar, clear of the border
}

}  // namespace
}  // namespace tk::platform
