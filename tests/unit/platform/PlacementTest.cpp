// Where the backends that place windows themselves put a window for each intent.

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "toolkit/platform/Placement.h"

namespace {

using tk::gfx::Point;
using tk::gfx::Rect;
using tk::gfx::Size;
using tk::platform::placedAt;
using tk::platform::Placement;

// Runs placedAt over a table of intents, outer sizes and whatever is known of the desktop and the
// owner, and compares the point it returns. Centring puts half of the spare room before the window
// on each axis, and none if there is no spare room. An owner whose place is unknown gives way to
// the desktop, and with neither known there is no point. A designed point is returned as it is.
struct PlacementCase {
    const char* what;
    Placement intent;
    // The size with the frame, where it is known. A frame that adds 8 to the width and 27 to the
    // height moves the centred dialog from (362, 333) to (358, 320).
    Size outer;
    // Empty when the size is unknown. It counts as one area however many monitors make it up: 3840
    // wide gives (3840 - 544) / 2 = 1648, across the middle of both.
    std::optional<Size> desktop;
    // Left, top, width and height in desktop coordinates. The left may be negative and is not
    // pulled back to 0: -300 + (544 - 308) / 2 = -182.
    std::optional<Rect> owner;
    // The outer box's top left corner, or empty where no place can be worked out.
    std::optional<Point> expected;
};

// Worked through for the first row: (1024 - 544) / 2 = 240 and (768 - 375) / 2 = 196.5, cut to
// 196. Each axis is held at the near edge by itself, so a 500 x 768 desktop gives x = 0 but still
// y = 196. For an owner the near edge is the owner's own: a 308 x 128 box over one of 200 x 100 at
// (100, 50) starts at (100, 50).
const std::array kCases{
    PlacementCase{"the main window on one screen",
                  Placement::centredOnDesktop(),
                  {544, 375},
                  Size{1024, 768},
                  std::nullopt,
                  Point{240, 196}},
    PlacementCase{"two monitors side by side",
                  Placement::centredOnDesktop(),
                  {544, 375},
                  Size{3840, 1080},
                  std::nullopt,
                  Point{1648, 352}},
    PlacementCase{"a desktop smaller than the window",
                  Placement::centredOnDesktop(),
                  {544, 375},
                  Size{500, 300},
                  std::nullopt,
                  Point{0, 0}},
    PlacementCase{"smaller in one direction only",
                  Placement::centredOnDesktop(),
                  {544, 375},
                  Size{500, 768},
                  std::nullopt,
                  Point{0, 196}},
    PlacementCase{"odd sizes: halves truncate",
                  Placement::centredOnDesktop(),
                  {301, 101},
                  Size{1024, 768},
                  std::nullopt,
                  Point{361, 333}},
    PlacementCase{"one pixel more than the window",
                  Placement::centredOnDesktop(),
                  {544, 375},
                  Size{545, 376},
                  std::nullopt,
                  Point{0, 0}},
    // The same box before and after the window manager told its frame: the frame counts.
    PlacementCase{"a dialog's client before its frame is known",
                  Placement::centredOnDesktop(),
                  {300, 101},
                  Size{1024, 768},
                  std::nullopt,
                  Point{362, 333}},
    PlacementCase{"the same dialog with its frame known late",
                  Placement::centredOnDesktop(),
                  {308, 128},
                  Size{1024, 768},
                  std::nullopt,
                  Point{358, 320}},
    PlacementCase{"centred on the owner",
                  Placement::centredOnOwner(),
                  {308, 128},
                  Size{1024, 768},
                  Rect{100, 50, 544, 375},
                  Point{218, 173}},
    PlacementCase{"an owner partly off the left edge",
                  Placement::centredOnOwner(),
                  {308, 128},
                  Size{1024, 768},
                  Rect{-300, 50, 544, 375},
                  Point{-182, 173}},
    PlacementCase{"an owner smaller than the box",
                  Placement::centredOnOwner(),
                  {308, 128},
                  Size{1024, 768},
                  Rect{100, 50, 200, 100},
                  Point{100, 50}},
    PlacementCase{"an owner whose place is unknown",
                  Placement::centredOnOwner(),
                  {308, 128},
                  Size{1024, 768},
                  std::nullopt,
                  Point{358, 320}},
    PlacementCase{"the desktop unknown",
                  Placement::centredOnDesktop(),
                  {544, 375},
                  std::nullopt,
                  std::nullopt,
                  std::nullopt},
    PlacementCase{"neither owner nor desktop known",
                  Placement::centredOnOwner(),
                  {308, 128},
                  std::nullopt,
                  std::nullopt,
                  std::nullopt},
    PlacementCase{"at the designed point, off the desktop",
                  Placement::atPoint({2000, -5}),
                  {544, 375},
                  Size{1024, 768},
                  std::nullopt,
                  Point{2000, -5}},
    PlacementCase{"at the designed point, desktop unknown",
                  Placement::atPoint({192, 107}),
                  {544, 375},
                  std::nullopt,
                  std::nullopt,
                  Point{192, 107}},
};

TEST(Placement, EachIntentPutsTheOuterBoxWhereItSays) {
    for (const PlacementCase& c : kCases) {
        // Adds the row's name to a failure message, since every row fails at the same line.
        SCOPED_TRACE(c.what);
        // Both sides are optionals, so an empty expectation is met only by an empty result, and
        // (0, 0) does not pass for "unknown".
        EXPECT_EQ(placedAt(c.intent, c.outer, c.desktop, c.owner), c.expected);
    }
}

}  // namespace
