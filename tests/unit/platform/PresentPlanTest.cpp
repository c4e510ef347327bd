// What every backend stores, copies and fills for a present, and for the window system's
// own repaints. The expected rectangles are worked out by hand from the picture each case
// names.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "toolkit/platform/PresentPlan.h"

namespace tk::gfx {

// Checks planPresent and planRepaint against tables of cases. A present starts from the frame the
// window shows and a request, and yields the area to store, the copies and fills for the screen,
// and the frame shown afterwards, which is the starting point of the next present. A repaint
// starts from a shown frame and an area of the client, and yields copies and fills alone. The
// present table serves two tests, one for exact results and one for overlaps, so a new row must
// satisfy both.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}

}  // namespace tk::gfx

namespace tk::platform {

// Googletest finds PrintTo through the namespace of its argument, so this has to stay in
// tk::platform and the one for Rect in tk::gfx; elsewhere failures would not print through them.
void PrintTo(const CanvasPlacement::Part& p, std::ostream* os) {
    gfx::PrintTo(p.canvas, os);
    *os << " at (" << p.client.x << ", " << p.client.y << ")";
}

}  // namespace tk::platform

namespace {

using tk::gfx::Point;
using tk::gfx::Rect;
using tk::gfx::Rgb;
using tk::gfx::Size;
using tk::platform::CanvasPlacement;
using tk::platform::planPresent;
using tk::platform::planRepaint;
using tk::platform::PresentRequest;
using tk::platform::ShownFrame;
using Part = CanvasPlacement::Part;

// The two colours only have to differ: a request with the colour already shown needs no fill for
// it, one with the other colour does.
constexpr Rgb kGreen = 0x00FF00;
constexpr Rgb kBlue = 0x0000FF;

// A 100 x 60 canvas cut at (70, 40), its far parts against the right and bottom edges of a
// 300 x 200 client: four corners, the background in the cross between them.
const CanvasPlacement kCut{{70, 40}, {270, 180}};

// The state after an uncut present. The default colour matches the green most requests ask for, so
// a fill in such a row has another cause. Passing nullopt means that no known colour is showing
// beyond the canvas, which forces a fill.
ShownFrame settled(Size canvas, std::optional<Rgb> beyond = kGreen) {
    return {canvas, CanvasPlacement::whole(canvas), beyond};
}

struct PresentCase {
    const char* what;
    // Empty braces stand for a window that has shown nothing yet.
    ShownFrame before;
    // In order: the client's size, the canvas's size, the changed area in canvas coordinates, the
    // placement, and the background if there is one.
    PresentRequest request;
    // True where the requested canvas differs in size from the one in before, including a change
    // to an empty canvas.
    bool newKeptSize;
    // The changed area cut to the canvas but not to the window. With a 200 x 100 client, {150, 50,
    // 100, 100} of a 300 x 200 canvas is stored whole, though only 50 x 50 of it is copied to the
    // screen.
    Rect store;
    // Each has a rectangle of the canvas and the client point where its corner lands. Vectors
    // compare in order, so the parts must be listed as planned: near columns top then bottom, then
    // far columns top then bottom.
    std::vector<Part> copies;
    // In client coordinates, and compared in order too.
    std::vector<Rect> fills;
};

// With kCut, canvas columns from 70 on move right by 270 - 70 = 200 and rows from 40 on move down
// by 180 - 40 = 140, so a change at (80, 10) lands at (280, 10). When the cut is new, all four
// parts are copied although only 10 x 10 changed, because their places moved; what is stored stays
// 10 x 10.
const PresentCase kPresentCases[] = {
    {"the first frame, before any background: the canvas alone",
     {},
     {{200, 100}, {100, 60}, {0, 0, 100, 60}, CanvasPlacement::whole({100, 60}), std::nullopt},
     true,
     {0, 0, 100, 60},
     {{{0, 0, 100, 60}, {0, 0}}},
     {}},
    {"the first frame in a window bigger than the canvas: the rest right and below is filled",
     {},
     {{200, 100}, {100, 60}, {0, 0, 100, 60}, CanvasPlacement::whole({100, 60}), kGreen},
     true,
     {0, 0, 100, 60},
     {{{0, 0, 100, 60}, {0, 0}}},
     {{100, 0, 100, 100}, {0, 60, 100, 40}}},
    {"a window smaller than the canvas: what changed is kept whole, shown as far as the window goes",
     settled({300, 200}),
     {{200, 100}, {300, 200}, {150, 50, 100, 100}, CanvasPlacement::whole({300, 200}), kGreen},
     false,
     {150, 50, 100, 100},
     {{{150, 50, 50, 50}, {150, 50}}},
     {}},
    {"a changed area partly outside the canvas: only the canvas's share",
     settled({100, 60}),
     {{200, 100}, {100, 60}, {80, 50, 40, 40}, CanvasPlacement::whole({100, 60}), kGreen},
     false,
     {80, 50, 20, 10},
     {{{80, 50, 20, 10}, {80, 50}}},
     {}},
    {"a changed area wholly outside the canvas: nothing",
     settled({100, 60}),
     {{200, 100}, {100, 60}, {120, 0, 10, 10}, CanvasPlacement::whole({100, 60}), kGreen},
     false,
     {},
     {},
     {}},
    {"nothing changed: nothing",
     settled({100, 60}),
     {{200, 100}, {100, 60}, {}, CanvasPlacement::whole({100, 60}), kGreen},
     false,
     {},
     {},
     {}},
    {"nothing changed but the background: all of it beyond the canvas is filled",
     settled({100, 60}),
     {{200, 100}, {100, 60}, {}, CanvasPlacement::whole({100, 60}), kBlue},
     false,
     {},
     {},
     {{100, 0, 100, 100}, {0, 60, 100, 40}}},
    {"the window showed something else beyond: filled again",
     settled({100, 60}, std::nullopt),
     {{200, 100}, {100, 60}, {}, CanvasPlacement::whole({100, 60}), kGreen},
     false,
     {},
     {},
     {{100, 0, 100, 100}, {0, 60, 100, 40}}},
    {"a smaller canvas: where the larger one showed is filled",
     settled({300, 200}),
     {{300, 200}, {100, 60}, {0, 0, 100, 60}, CanvasPlacement::whole({100, 60}), kGreen},
     true,
     {0, 0, 100, 60},
     {{{0, 0, 100, 60}, {0, 0}}},
     {{100, 0, 200, 200}, {0, 60, 100, 140}}},
    {"an empty canvas: the window is all background",
     settled({100, 60}),
     {{200, 100}, {0, 0}, {0, 0, 100, 60}, CanvasPlacement::whole({0, 0}), kGreen},
     true,
     {},
     {},
     {{0, 0, 200, 100}}},
    {"newly cut: every part shows at its corner, all it keeps, the cross between them filled",
     settled({100, 60}),
     {{300, 200}, {100, 60}, {0, 0, 10, 10}, kCut, kGreen},
     false,
     {0, 0, 10, 10},
     {{{0, 0, 70, 40}, {0, 0}},
      {{0, 40, 70, 20}, {0, 180}},
      {{70, 0, 30, 40}, {270, 0}},
      {{70, 40, 30, 20}, {270, 180}}},
     {{70, 0, 200, 200}, {0, 40, 70, 140}, {270, 40, 30, 140}}},
    {"a change in a far part lands at the far edge",
     {{100, 60}, kCut, kGreen},
     {{300, 200}, {100, 60}, {80, 10, 5, 5}, kCut, kGreen},
     false,
     {80, 10, 5, 5},
     {{{80, 10, 5, 5}, {280, 10}}},
     {}},
    {"a change across the cut reaches the parts on both sides, not the cross",
     {{100, 60}, kCut, kGreen},
     {{300, 200}, {100, 60}, {60, 30, 20, 20}, kCut, kGreen},
     false,
     {60, 30, 20, 20},
     {{{60, 30, 10, 10}, {60, 30}},
      {{60, 40, 10, 10}, {60, 180}},
      {{70, 30, 10, 10}, {270, 30}},
      {{70, 40, 10, 10}, {270, 180}}},
     {}},
};

TEST(PresentPlan, StoresCopiesAndFillsWhatEachFrameNeeds) {
    for (const PresentCase& c : kPresentCases) {
        SCOPED_TRACE(c.what);
        const auto plan = planPresent(c.before, c.request);
        EXPECT_EQ(plan.newKeptSize, c.newKeptSize);
        EXPECT_EQ(plan.store, c.store);
        EXPECT_EQ(plan.screen.copies, c.copies);
        EXPECT_EQ(plan.screen.fills, c.fills);
        // The same frame again, with nothing changed, has nothing left to do.
        PresentRequest again = c.request;
        // Everything but the area stays as requested, so the second plan is empty only if
        // plan.shown recorded the canvas size, the placement and the background of the first.
        again.area = {};
        const auto next = planPresent(plan.shown, again);
        EXPECT_FALSE(next.newKeptSize);
        EXPECT_TRUE(next.screen.copies.empty());
        EXPECT_TRUE(next.screen.fills.empty());
    }
}

// Copies and fills of one plan cover each pixel of the client at most once, so that nothing
// is filled under the canvas (no flicker) and no work is done twice.
TEST(PresentPlan, NoPixelIsPutTwice) {
    for (const PresentCase& c : kPresentCases) {
        SCOPED_TRACE(c.what);
        const auto plan = planPresent(c.before, c.request);
        // Fills are already in client coordinates; copies are brought there below, at their canvas
        // size, since a copy does not scale.
        std::vector<Rect> put = plan.screen.fills;
        for (const Part& copy : plan.screen.copies)
            put.push_back({copy.client.x, copy.client.y, copy.canvas.width, copy.canvas.height});
        // Starting j after i tests each pair once and no rectangle against itself. Rectangles that
        // only touch pass: {70, 0, 200, 200} ends at column 270, where {270, 40, 30, 140} begins.
        for (std::size_t i = 0; i < put.size(); ++i)
            for (std::size_t j = i + 1; j < put.size(); ++j)
                EXPECT_TRUE(put[i].intersected(put[j]).empty()) << i << " and " << j;
    }
}

struct RepaintCase {
    const char* what;
    ShownFrame shown;
    // In client coordinates, unlike the area of a present, which is in the canvas's.
    Rect area;
    // Passed beside the shown frame. Without one, the part of the area beyond the canvas gets no
    // fill.
    std::optional<Rgb> background;
    std::vector<Part> copies;
    std::vector<Rect> fills;
};

// In the first row the area runs to (110, 70) and the canvas ends at (100, 60): 10 x 10 is copied,
// the strip on the right is filled at full height, and the rest below the copy. In the last row,
// client columns 260 to 269 lie in the cross and are filled, while 270 to 279 come from canvas
// columns 70 to 79.
const RepaintCase kRepaintCases[] = {
    {"an expose across the canvas's corner: the kept pixels and the background",
     settled({100, 60}),
     {90, 50, 20, 20},
     kGreen,
     {{{90, 50, 10, 10}, {90, 50}}},
     {{100, 50, 10, 20}, {90, 60, 10, 10}}},
    {"no background yet: the kept pixels alone",
     settled({100, 60}, std::nullopt),
     {90, 50, 20, 20},
     std::nullopt,
     {{{90, 50, 10, 10}, {90, 50}}},
     {}},
    {"before any present: all background", {}, {90, 50, 20, 20}, kGreen, {}, {{90, 50, 20, 20}}},
    {"an expose over a far part: copied from its own columns",
     {{100, 60}, kCut, kGreen},
     {260, 0, 20, 10},
     kGreen,
     {{{70, 0, 10, 10}, {270, 0}}},
     {{260, 0, 10, 10}}},
};

TEST(PresentPlan, ARepaintShowsWhatWasKept) {
    for (const RepaintCase& c : kRepaintCases) {
        SCOPED_TRACE(c.what);
        // The frame goes in as a case gives it, with no present before it, so a row can start from
        // any state.
        const auto update = planRepaint(c.shown, c.area, c.background);
        EXPECT_EQ(update.copies, c.copies);
        EXPECT_EQ(update.fills, c.fills);
    }
}

}  // namespace
