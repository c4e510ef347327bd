/*
 * Checks where a canvas lets drawing land and what colour it leaves there. Each picture test
 * paints a tiny canvas in plain colours and compares it with rows of letters, one letter per
 * pixel, where a dot is background left untouched. Shapes are given relative to the current
 * origin, which a ClipScope moves, while clip() and the pictures use canvas coordinates; several
 * expected results depend on that difference. The remaining checks cover resizing within a scope
 * and the errors for bad input.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Picture.h"
#include "toolkit/graphics/Canvas.h"

namespace tk::gfx {
namespace {

using test::backgroundCanvas;
using test::Palette;
using test::picture;

const Palette kPrimaries = {{test::kBackground, '.'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}, {0x0000FF, 'b'}};

TEST(Canvas, FillStopsAtTheCanvasEdges) {
    Canvas canvas = backgroundCanvas({4, 3});
    // Covers x and y from -2 to 1, so just the 2x2 corner at the top left remains. The next fill
    // keeps a single pixel, (3, 2).
    canvas.fillRect({-2, -2, 4, 4}, 0xFF0000);
    canvas.fillRect({3, 2, 10, 10}, 0x00FF00);
    EXPECT_EQ(picture(canvas, {0, 0, 4, 3}, kPrimaries), (std::vector<std::string>{"rr..", "rr..", "...g"}));
}

TEST(Canvas, ClipScopesMoveTheOriginAndNarrowTheClipUntilTheyEnd) {
    Canvas canvas = backgroundCanvas({8, 4});
    {
        ClipScope control(canvas, {2, 1}, {0, 0, 5, 3});
        EXPECT_EQ(canvas.origin(), (Point{2, 1}));
        EXPECT_EQ(canvas.clip(), (Rect{2, 1, 5, 3}));
        {
            // The inner area reaches past the outer one: only the overlap may be painted.
            ClipScope inner(canvas, {1, 1}, {-5, -5, 20, 20});
            // Origins add up: (2, 1) plus (1, 1) is (3, 2), so the inner area runs from (-2, -3)
            // to (18, 17). It encloses the outer clip, which therefore stays as it was.
            EXPECT_EQ(canvas.clip(), (Rect{2, 1, 5, 3}));
            canvas.fillRect({-9, -9, 40, 40}, 0x00FF00);
            canvas.fillRect({0, 0, 1, 1}, 0x0000FF);  // canvas (3, 2)
        }
        canvas.setPixel({0, 0}, 0xFF0000);  // canvas (2, 1), after the inner scope ended
    }
    EXPECT_EQ(canvas.origin(), (Point{0, 0}));
    EXPECT_EQ(canvas.clip(), (Rect{0, 0, 8, 4}));
    EXPECT_EQ(picture(canvas, {0, 0, 8, 4}, kPrimaries),
              (std::vector<std::string>{"........", "..rgggg.", "..gbggg.", "..ggggg."}));
}

TEST(Canvas, ResizeInsideAClipScopeLeavesAClipWithinTheNewSize) {
    Canvas canvas({10, 10});
    {
        ClipScope scope(canvas, {0, 0}, {0, 0, 10, 10});
        // The scope began with a 10x10 clip. Putting that back unchanged at its end would let
        // later fills reach beyond the nine pixels left.
        canvas.resize({3, 3});
    }
    EXPECT_EQ(canvas.clip(), (Rect{0, 0, 3, 3}));
    canvas.fillRect({0, 0, 10, 10}, 0xFF0000);  // must not write past the 3x3 pixels
    EXPECT_EQ(canvas.pixel(2, 2), 0xFF0000u);
}

TEST(Canvas, LinesAreHalfOpenAndEmptyWhenReversed) {
    Canvas canvas = backgroundCanvas({5, 4});
    // The end is excluded: x runs from 1 to 3, and the vertical line below covers y 1 and 2. The
    // two blue lines have their end before their start and must leave no mark.
    canvas.drawHLine(1, 4, 0, 0xFF0000);
    canvas.drawVLine(0, 1, 3, 0x00FF00);
    canvas.drawHLine(4, 1, 3, 0x0000FF);
    canvas.drawVLine(4, 3, 1, 0x0000FF);
    EXPECT_EQ(picture(canvas, {0, 0, 5, 4}, kPrimaries),
              (std::vector<std::string>{".rrr.", "g....", "g....", "....."}));
}

TEST(Canvas, FocusRectangleDotsEveryOtherPixelOfItsOutline) {
    Canvas canvas = backgroundCanvas({7, 6});
    // A pixel of the outline is dotted when x + y is even: (0, 0) and (0, 2) are, (0, 1) is not.
    canvas.drawFocusRect({0, 0, 7, 5}, 0xFF0000);
    EXPECT_EQ(picture(canvas, {0, 0, 7, 6}, kPrimaries),
              (std::vector<std::string>{"r.r.r.r", ".......", "r.....r", ".......", "r.r.r.r", "......."}));
}

TEST(Canvas, FocusRectangleDotsFollowTheControlsOriginNotTheCanvas) {
    Canvas canvas = backgroundCanvas({6, 3});
    ClipScope control(canvas, {1, 0}, {0, 0, 5, 3});
    // The control's (0, 0) is canvas (1, 0), and it gets a dot although 1 + 0 is odd. Counting
    // from the canvas would shift the pattern whenever a control moved.
    canvas.drawFocusRect({0, 0, 5, 3}, 0xFF0000);
    EXPECT_EQ(picture(canvas, {0, 0, 6, 3}, kPrimaries),
              (std::vector<std::string>{".r.r.r", "......", ".r.r.r"}));
}

TEST(Canvas, CheckerFollowsTheControlsOrigin) {
    Canvas canvas = backgroundCanvas({4, 2});
    ClipScope control(canvas, {1, 0}, {0, 0, 3, 2});
    // The first colour falls on the control's own (0, 0), which is canvas (1, 0).
    canvas.fillChecker({0, 0, 3, 2}, 0xFF0000, 0x00FF00);
    EXPECT_EQ(picture(canvas, {0, 0, 4, 2}, kPrimaries), (std::vector<std::string>{".rgr", ".grg"}));
}

TEST(Canvas, ImagesAreCopiedOpaqueClippedAndWithoutAlpha) {
    Canvas canvas = backgroundCanvas({3, 3});
    // 2x2: the top row carries alpha, as an icon's pixels do.
    const Image image{2, 2, {0x80FF0000, 0xFF00FF00, 0x000000FF, 0x00FF0000}};
    // Only the image's right column lands on the canvas, green above red; the second copy keeps
    // only the left column, red above blue. Alpha bytes of 80, FF and 00 all give the full colour.
    canvas.drawImage({-1, 1}, image);
    canvas.drawImage({2, 0}, image);
    EXPECT_EQ(picture(canvas, {0, 0, 3, 3}, kPrimaries), (std::vector<std::string>{"..r", "g.b", "r.."}));
}

TEST(Canvas, RejectsBadInputWithAClearError) {
    Canvas canvas({2, 2});
    EXPECT_THROW(canvas.pixel(2, 0), std::out_of_range);
    EXPECT_THROW(canvas.pixel(0, -1), std::out_of_range);
    EXPECT_THROW(canvas.resize({-1, 4}), std::invalid_argument);
    // A 2x2 image needs four pixels and this one has three.
    EXPECT_THROW(canvas.drawImage({0, 0}, Image{2, 2, {1, 2, 3}}), std::invalid_argument);
}

}  // namespace
}  // namespace tk::gfx
