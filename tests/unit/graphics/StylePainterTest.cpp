/*
 * Paints button frames and a sunken edge onto small canvases and compares the result, pixel by
 * pixel, with pictures drawn as rows of letters. Each button test goes through paintButton, which
 * surrounds the frame with a one-pixel margin of background, so paint that strays outside the
 * given rectangle shows up as a letter in place of a dot. The edge test builds its canvas
 * directly, with the same margin. A picture's size is therefore the painted size plus two in both
 * directions, and a change to a bevel means redrawing the rows.
 */
#include <gtest/gtest.h>

#include "Picture.h"
#include "toolkit/graphics/StylePainter.h"

namespace tk::gfx {
namespace {

using test::backgroundCanvas;
using test::picture;
using Rows = std::vector<std::string>;

// W BtnHighlight, F BtnFace (and Light3D), S BtnShadow, D DkShadow3D, K black frame,
// f focus dots, . untouched background.
Rows paintButton(Size size, const ButtonLook& look) {
    // Two extra pixels in each direction leave one on every side of the frame, which starts at
    // 1,1. A 6 by 6 button gives an 8 by 8 picture.
    Canvas canvas = backgroundCanvas({size.width + 2, size.height + 2});
    paintButtonFrame(canvas, {1, 1, size.width, size.height}, look);
    return picture(canvas);
}

// The bevel has two one-pixel rings around the face. In the outer ring the dark right and bottom
// edges own the shared corners, so the top row is five W and then D, and the bottom row is D
// throughout.
TEST(ButtonFrame, RaisedHasTheWhiteOuterAndDarkShadowEdges) {
    EXPECT_EQ(paintButton({6, 6}, {}), (Rows{
                                           "........",
                                           ".WWWWWD.",
                                           ".WFFFSD.",
                                           ".WFFFSD.",
                                           ".WFFFSD.",
                                           ".WSSSSD.",
                                           ".DDDDDD.",
                                           "........",
                                       }));
}

// Light and dark change sides: S and D now lie along the top and left, with F and W along the
// bottom and right. The right and bottom edges still own the corners.
TEST(ButtonFrame, PressedIsSunken) {
    EXPECT_EQ(paintButton({6, 6}, {.pressed = true}), (Rows{
                                                          "........",
                                                          ".SSSSSW.",
                                                          ".SDDDFW.",
                                                          ".SDFFFW.",
                                                          ".SDFFFW.",
                                                          ".SFFFFW.",
                                                          ".WWWWWW.",
                                                          "........",
                                                      }));
}

// The black frame takes one pixel from each side, so an 8 by 8 default button holds exactly the 6
// by 6 bevel of the raised test.
TEST(ButtonFrame, DefaultAddsABlackFrameAroundASmallerBevel) {
    EXPECT_EQ(paintButton({8, 8}, {.isDefault = true}), (Rows{
                                                            "..........",
                                                            ".KKKKKKKK.",
                                                            ".KWWWWWDK.",
                                                            ".KWFFFSDK.",
                                                            ".KWFFFSDK.",
                                                            ".KWFFFSDK.",
                                                            ".KWSSSSDK.",
                                                            ".KDDDDDDK.",
                                                            ".KKKKKKKK.",
                                                            "..........",
                                                        }));
}

// With both flags set the two-ring bevel is gone: one S ring of even colour lies inside the black
// frame, leaving a 2 by 2 face in a 6 by 6 button.
TEST(ButtonFrame, PressedDefaultIsFlatInsideFrameAndShadow) {
    EXPECT_EQ(paintButton({6, 6}, {.pressed = true, .isDefault = true}), (Rows{
                                                                             "........",
                                                                             ".KKKKKK.",
                                                                             ".KSSSSK.",
                                                                             ".KSFFSK.",
                                                                             ".KSFFSK.",
                                                                             ".KSSSSK.",
                                                                             ".KKKKKK.",
                                                                             "........",
                                                                         }));
}

TEST(ButtonFrame, FocusDotsSitFourPixelsInside) {
    // Four pixels come off every side, so the position grows by 4 and the size shrinks by 8: 75 by
    // 25 becomes 67 by 17. The 12 by 12 button below gets a 4 by 4 ring at 5,5 on the canvas, with
    // dots where x + y is even.
    EXPECT_EQ(buttonFocusRect({10, 20, 75, 25}), (Rect{14, 24, 67, 17}));
    EXPECT_EQ(paintButton({12, 12}, {.isDefault = true, .focused = true}), (Rows{
                                                                               "..............",
                                                                               ".KKKKKKKKKKKK.",
                                                                               ".KWWWWWWWWWDK.",
                                                                               ".KWFFFFFFFSDK.",
                                                                               ".KWFFFFFFFSDK.",
                                                                               ".KWFFfFfFFSDK.",
                                                                               ".KWFFFFFfFSDK.",
                                                                               ".KWFFfFFFFSDK.",
                                                                               ".KWFFFfFfFSDK.",
                                                                               ".KWFFFFFFFSDK.",
                                                                               ".KWSSSSSSSSDK.",
                                                                               ".KDDDDDDDDDDK.",
                                                                               ".KKKKKKKKKKKK.",
                                                                               "..............",
                                                                           }));
}

// A 4 by 4 rectangle is used up by the two rings, so no interior is left and the picture shows
// edge colours alone.
TEST(Edge, SunkenFieldEdgeMirrorsTheRaisedOne) {
    Canvas canvas = backgroundCanvas({6, 6});
    paintEdge(canvas, {1, 1, 4, 4}, Edge::Sunken);
    EXPECT_EQ(picture(canvas), (Rows{"......", ".SSSW.", ".SDFW.", ".SFFW.", ".WWWW.", "......"}));
}

}  // namespace
}  // namespace tk::gfx
