/*
 * Checks scroll bar geometry and painting in two stages. Parameterised cases and one parts test
 * compare computed rectangles without a canvas; the paint tests then draw a 16 x 64 bar on a
 * background canvas and compare small regions as letter pictures. Both stages take the same box,
 * orientation and look, so a geometry error tends to show in the pictures too.
 */
#include <gtest/gtest.h>

#include "Picture.h"
#include "toolkit/graphics/StylePainter.h"

namespace tk::gfx {
namespace {

struct ThumbCase {
    const char* what;
    Rect box;
    Orientation orientation;
    ScrollBarLook look;
    // An empty rectangle here means the bar is expected to show no thumb.
    Rect thumb;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its label;
// the suite has no name generator, and the labels contain spaces, which test names may not.
void PrintTo(const ThumbCase& c, std::ostream* os) {
    *os << c.what;
}

class ScrollBarThumb : public testing::TestWithParam<ThumbCase> {};

TEST_P(ScrollBarThumb, FollowsRangePageAndPosition) {
    const ThumbCase& c = GetParam();
    EXPECT_EQ(scrollBarThumb(c.box, c.orientation, c.look), c.thumb);
}

// A vertical bar 200 high: arrows 16 each, a track of 168 from y = 16 to 184.
constexpr Rect kBar{0, 0, 16, 200};
constexpr auto V = Orientation::Vertical;
constexpr auto H = Orientation::Horizontal;

// Length is track times page over range, rounded: 168 * 100 / 1000 = 16.8 gives 17, leaving 151 of
// travel. Halfway, 450 of a last position of 900 gives 75.5, rounded to 76, so the thumb starts at
// 16 + 76 = 92. In the huge range, 168 * 1000000000 exceeds 32 bits, so the products need a wider
// type.
INSTANTIATE_TEST_SUITE_P(
    Geometry, ScrollBarThumb,
    testing::Values(
        ThumbCase{"at the start", kBar, V, {1000, 100, 0}, {0, 16, 16, 17}},
        ThumbCase{"halfway", kBar, V, {1000, 100, 450}, {0, 92, 16, 17}},
        ThumbCase{"at the end", kBar, V, {1000, 100, 900}, {0, 167, 16, 17}},
        ThumbCase{"past the end", kBar, V, {1000, 100, 5000}, {0, 167, 16, 17}},
        ThumbCase{"before the start", kBar, V, {1000, 100, -10}, {0, 16, 16, 17}},
        ThumbCase{"never shorter than 8", kBar, V, {100000, 10, 0}, {0, 16, 16, 8}},
        ThumbCase{"content fits", kBar, V, {100, 100, 0}, {}},
        ThumbCase{"content smaller", kBar, V, {50, 100, 0}, {}},
        ThumbCase{"no page", kBar, V, {50, 0, 0}, {}},
        ThumbCase{"track just fits the thumb", {0, 0, 16, 40}, V, {1000, 100, 500}, {0, 16, 16, 8}},
        ThumbCase{"track too short", {0, 0, 16, 39}, V, {1000, 100, 0}, {}},
        ThumbCase{"horizontal, moved", {10, 50, 300, 16}, H, {600, 300, 300}, {160, 50, 134, 16}},
        ThumbCase{"huge range", kBar, V, {2000000000, 1000000000, 1000000000}, {0, 100, 16, 84}}));

// Two full arrows need 32 pixels; with 20 they get 10 each and no track remains.
TEST(ScrollBarParts, ArrowsShareAShortBar) {
    const ScrollBarParts parts = scrollBarParts({0, 0, 20, 16}, H, {100, 10, 0});
    EXPECT_EQ(parts.lineBack, (Rect{0, 0, 10, 16}));
    EXPECT_EQ(parts.lineForward, (Rect{10, 0, 10, 16}));
    EXPECT_TRUE(parts.track.empty());
    EXPECT_TRUE(parts.thumb.empty());
}

using test::picture;
using Rows = std::vector<std::string>;

// Arrow tips, the dithered track and the thumb's bevel of a 16 x 64 bar whose thumb
// covers the upper half of the track.
TEST(ScrollBarPaint, DrawsArrowsTrackAndThumb) {
    Canvas canvas = test::backgroundCanvas({16, 64});
    paintScrollBar(canvas, {0, 0, 16, 64}, V, {200, 100, 0});
    EXPECT_EQ(picture(canvas, {3, 5, 9, 6}), (Rows{
                                                 "FFFFFFFFF",
                                                 "FFFFKFFFF",
                                                 "FFFKKKFFF",
                                                 "FFKKKKKFF",
                                                 "FKKKKKKKF",
                                                 "FFFFFFFFF",
                                             }));
    // The lower arrow starts at y = 48, so this region sits 5 rows into it, as the first does in
    // the upper arrow.
    EXPECT_EQ(picture(canvas, {3, 53, 9, 6}), (Rows{
                                                  "FFFFFFFFF",
                                                  "FKKKKKKKF",
                                                  "FFKKKKKFF",
                                                  "FFFKKKFFF",
                                                  "FFFFKFFFF",
                                                  "FFFFFFFFF",
                                              }));
    // Thumb from y = 16 to 32, then the track's checker of BtnHighlight and ScrollBar.
    EXPECT_EQ(picture(canvas, {0, 30, 4, 4}), (Rows{"WSSS", "DDDD", "WFWF", "FWFW"}));
}

TEST(ScrollBarPaint, ADisabledBarHasEngravedArrowsAndNoThumb) {
    Canvas canvas = test::backgroundCanvas({16, 64});
    paintScrollBar(canvas, {0, 0, 16, 64}, V, {50, 100, 0});
    // One column wider than in the enabled test, to include the highlight copy shifted one pixel
    // right and down; the shadow arrow hides all of it but its bottom row.
    EXPECT_EQ(picture(canvas, {3, 5, 10, 6}), (Rows{
                                                  "FFFFFFFFFF",
                                                  "FFFFSFFFFF",
                                                  "FFFSSSFFFF",
                                                  "FFSSSSSFFF",
                                                  "FSSSSSSSFF",
                                                  "FFWWWWWWWF",
                                              }));
    // The checker begins directly below the arrow, where a thumb at position 0 would be.
    EXPECT_EQ(picture(canvas, {0, 16, 2, 2}), (Rows{"WF", "FW"}));
}

}  // namespace
}  // namespace tk::gfx
