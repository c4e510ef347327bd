// A huge window's picture kept folded: which parts are kept as they are, where the window's
// positions land in the folded picture, and the pieces that show it, at whole and
// fractional scales. A fault here shows as a stretched or misplaced part of the window.

#include <gtest/gtest.h>

#include "toolkit/platform/wayland/Fold.h"

namespace {

using tk::gfx::Rect;
using tk::gfx::Size;
using tk::platform::wayland::Fold;
using tk::platform::wayland::FoldAxis;
using tk::platform::wayland::Scale;

struct AxisCase {
    int in120ths;
    int length, keepNear, keepFar;
    bool folded;
    int nearEnd, farStart, foldedLength;
};

class WaylandFoldAxis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(WaylandFoldAxis, KeepsWhatIsDrawnAndOneLineOfTheMiddle) {
    const AxisCase& c = GetParam();
    const Scale scale = Scale::fractional(c.in120ths);
    const FoldAxis axis = FoldAxis::fold(scale, c.length, c.keepNear, c.keepFar);
    ASSERT_EQ(axis.folded(), c.folded);
    EXPECT_EQ(axis.nearEnd(), c.nearEnd);
    EXPECT_EQ(axis.farStart(), c.farStart);
    EXPECT_EQ(axis.foldedLength(), c.foldedLength);
    EXPECT_EQ(axis.logicalLength(), scale.toLogicalCeil(c.length));
    if (!c.folded) return;
    // Borders on whole logical pixels, and the kept parts shown unstretched.
    EXPECT_EQ(scale.toDevice(axis.logicalNearEnd()), axis.nearEnd());
    EXPECT_EQ(scale.toDevice(axis.logicalFarStart()), axis.farStart());
    EXPECT_EQ(scale.toDevice(axis.logicalLength() - axis.logicalFarStart()), c.length - axis.farStart());
    // Positions: near ones stay, the middle's go to the middle one of its three lines, far
    // ones follow them.
    EXPECT_EQ(axis.toFolded(0), 0);
    EXPECT_EQ(axis.toFolded(c.nearEnd - 1), c.nearEnd - 1);
    EXPECT_EQ(axis.toFolded(c.nearEnd), c.nearEnd + 1);
    EXPECT_EQ(axis.toFolded(c.farStart - 1), c.nearEnd + 1);
    if (c.farStart < c.length) {
        EXPECT_EQ(axis.toFolded(c.farStart), c.nearEnd + 3);
        EXPECT_EQ(axis.toFolded(c.length - 1), c.foldedLength - 1);
    }
    // A span from the start to the end takes the whole folded picture.
    EXPECT_EQ(axis.toFolded(0, c.length), std::pair(0, c.foldedLength));
}

INSTANTIATE_TEST_SUITE_P(
    Axes, WaylandFoldAxis,
    ::testing::Values(
        // 16000 at 1: a form 544 wide inside a 4-pixel border, the border at the far edge.
        AxisCase{120, 16000, 548, 15996, true, 548, 15996, 555},
        // A part of the form kept at the far edge as well (a scroll bar 20 wide).
        AxisCase{120, 16000, 548, 15976, true, 548, 15976, 575},
        // Nothing kept at the far edge: the middle runs to it.
        AxisCase{120, 16000, 548, 16000, true, 548, 16000, 551},
        // 1.5: 10666 logical = 15999 device; 548 is 365 logical (547.5 rounds up).
        AxisCase{180, 15999, 548, 15993, true, 548, 15993, 557},
        // 1.25: 15996 logical is 19995 device exactly, and 4 logical are the 5 device left.
        AxisCase{150, 20000, 700, 19995, true, 700, 19995, 708},
        // 1.05: 641 logical = 673 device; 16790 (15990 logical) would leave 10 device pixels
        // for 10 logical (10.5, shown as 11), so the far part starts two back, 12 for 11.
        AxisCase{126, 16800, 673, 16790, true, 673, 16788, 688},
        // 2: whole multiples throughout.
        AxisCase{240, 32000, 1096, 31992, true, 1096, 31992, 1107},
        // No room between: kept whole.
        AxisCase{120, 600, 548, 549, false, 600, 600, 600},
        AxisCase{240, 1200, 1096, 1098, false, 1200, 1200, 1200},
        // Everything drawn near: nothing to fold.
        AxisCase{120, 300, 300, 300, false, 300, 300, 300}));

// At every scale and many lengths the far part is never stretched and never starts after
// what must be kept.
TEST(WaylandFoldAxis, FarPartExactAtEveryScale) {
    for (const int in120ths : {120, 126, 150, 180, 210, 240}) {
        const Scale scale = Scale::fractional(in120ths);
        for (int logical = 400; logical < 2000; logical += 37) {
            const int length = scale.toDevice(logical);
            for (const int far : {0, 1, 5, 23}) {
                const FoldAxis axis = FoldAxis::fold(scale, length, 300, length - far);
                ASSERT_TRUE(axis.folded()) << in120ths << " " << logical << " " << far;
                ASSERT_LE(axis.farStart(), length - far);
                ASSERT_GE(axis.nearEnd(), 300);
                ASSERT_EQ(scale.toDevice(axis.logicalLength() - axis.logicalFarStart()),
                          length - axis.farStart())
                    << in120ths << " " << logical << " " << far;
            }
        }
    }
}

// A length that is no whole number of logical pixels cannot be shown exactly in parts.
TEST(WaylandFoldAxis, LengthBetweenLogicalPixelsIsKeptWhole) {
    const FoldAxis axis = FoldAxis::fold(Scale::fractional(180), 16000, 548, 15990);
    EXPECT_FALSE(axis.folded());
    EXPECT_EQ(axis.foldedLength(), 16000);
}

// The pieces of a window folded both ways, one way, or not at all: together they show the
// whole window but the middle of both axes, and only middle pieces are stretched.
TEST(WaylandFold, PiecesCoverTheWindow) {
    const Scale scale = Scale::fractional(150);
    struct Case {
        Fold fold;
        std::size_t pieces;
    };
    const Case cases[] = {
        {{FoldAxis::fold(scale, 20000, 700, 19994), FoldAxis::fold(scale, 20000, 500, 19994)}, 8},
        {{FoldAxis::fold(scale, 20000, 700, 19994), FoldAxis::whole(scale, 250)}, 3},
        {{FoldAxis::fold(scale, 20000, 700, 20000), FoldAxis::fold(scale, 20000, 500, 20000)}, 3},
        {{FoldAxis::whole(scale, 250), FoldAxis::fold(scale, 20000, 500, 19994)}, 3},
        {{FoldAxis::whole(scale, 250), FoldAxis::whole(scale, 500)}, 1},
    };
    for (const Case& c : cases) {
        const auto pieces = tk::platform::wayland::foldPieces(c.fold);
        ASSERT_EQ(pieces.size(), c.pieces);
        const Size folded = c.fold.foldedSize();
        long long area = 0;
        for (const auto& piece : pieces) {
            area += static_cast<long long>(piece.shown.width) * piece.shown.height;
            EXPECT_EQ((Rect{0, 0, folded.width, folded.height}).intersected(piece.source), piece.source);
            // A middle piece shows the middle one of the middle's three lines.
            const bool middleAcross = c.fold.x.folded() && piece.source.left == c.fold.x.nearEnd() + 1;
            const bool middleDown = c.fold.y.folded() && piece.source.top == c.fold.y.nearEnd() + 1;
            EXPECT_TRUE(!middleAcross || piece.source.width == 1);
            EXPECT_TRUE(!middleDown || piece.source.height == 1);
            if (!middleAcross) {
                EXPECT_EQ(piece.source.width, scale.toDevice(piece.shown.width));
            }
            if (!middleDown) {
                EXPECT_EQ(piece.source.height, scale.toDevice(piece.shown.height));
            }
            for (const auto& other : pieces)
                if (&other != &piece) {
                    EXPECT_TRUE(other.shown.intersected(piece.shown).empty());
                }
        }
        const long long middle =
            c.fold.x.folded() && c.fold.y.folded()
                ? static_cast<long long>(c.fold.x.logicalFarStart() - c.fold.x.logicalNearEnd()) *
                      (c.fold.y.logicalFarStart() - c.fold.y.logicalNearEnd())
                : 0;
        EXPECT_EQ(area + middle, static_cast<long long>(c.fold.x.logicalLength()) * c.fold.y.logicalLength());
    }
}

// A rectangle of the window lands where the folded picture keeps it: one that reaches into
// the middle takes all three of its lines.
TEST(WaylandFold, RectanglesFold) {
    const Fold fold{FoldAxis::fold(Scale(), 16000, 548, 15996), FoldAxis::fold(Scale(), 16000, 400, 15996)};
    EXPECT_EQ(fold.toFolded({10, 10, 100, 100}), (Rect{10, 10, 100, 100}));
    EXPECT_EQ(fold.toFolded({0, 0, 16000, 16000}), (Rect{0, 0, 555, 407}));
    EXPECT_EQ(fold.toFolded({600, 500, 9000, 9000}), (Rect{548, 400, 3, 3}));
    EXPECT_EQ(fold.toFolded({15996, 0, 4, 30}), (Rect{551, 0, 4, 30}));
    EXPECT_EQ(fold.toFolded({500, 0, 15500, 1}), (Rect{500, 0, 55, 1}));
    EXPECT_EQ(fold.toFolded({10, 10, 539, 1}), (Rect{10, 10, 541, 1}));
    EXPECT_TRUE(fold.toFolded({}).empty());
}

// What of a rectangle the folded picture keeps pixel for pixel: a part of the form drawn
// across the middle keeps its ends and the middle's first line on each of the middle's
// lines, each the same size folded.
TEST(WaylandFold, KeptPartsOfARectangle) {
    const Fold fold{FoldAxis::fold(Scale(), 16000, 548, 15996), FoldAxis::whole(Scale(), 300)};
    using Kept = Fold::Kept;
    EXPECT_EQ(fold.keptParts({4, 30, 100, 20}), (std::vector<Kept>{{{4, 30, 100, 20}, {4, 30, 100, 20}}}));
    // Only the far part: the rest lies in the middle, past its first line.
    EXPECT_EQ(fold.keptParts({15990, 0, 10, 300}),
              (std::vector<Kept>{{{15996, 0, 4, 300}, {551, 0, 4, 300}}}));
    EXPECT_EQ(fold.keptParts({500, 10, 15500, 5}), (std::vector<Kept>{{{500, 10, 48, 5}, {500, 10, 48, 5}},
                                                                      {{548, 10, 1, 5}, {548, 10, 1, 5}},
                                                                      {{548, 10, 1, 5}, {549, 10, 1, 5}},
                                                                      {{548, 10, 1, 5}, {550, 10, 1, 5}},
                                                                      {{15996, 10, 4, 5}, {551, 10, 4, 5}}}));
    // Within the middle but past its first line: nothing kept.
    EXPECT_TRUE(fold.keptParts({600, 0, 100, 300}).empty());
    for (const Kept& kept : fold.keptParts({0, 0, 16000, 300})) {
        EXPECT_EQ(kept.window.width, kept.folded.width);
        EXPECT_EQ(kept.window.height, kept.folded.height);
    }
}

// When a window is too large to keep unfolded, and the size it takes where nothing can be
// stretched.
TEST(WaylandFold, HugeSizesAndTheirBounds) {
    struct Case {
        Size surface;
        bool huge;
        Size bounded;
    };
    const Case cases[] = {
        {{3840, 2160}, false, {3840, 2160}},  {{8192, 4608}, false, {8192, 4608}},
        {{7680, 7680}, true, {7680, 4915}},   {{16000, 200}, true, {8192, 200}},
        {{200, 16000}, true, {200, 8192}},    {{16000, 16000}, true, {8192, 4608}},
        {{30000, 30000}, true, {8192, 4608}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tk::platform::wayland::isHuge(c.surface), c.huge)
            << c.surface.width << "x" << c.surface.height;
        EXPECT_EQ(tk::platform::wayland::boundedSurface(c.surface), c.bounded)
            << c.surface.width << "x" << c.surface.height;
        EXPECT_FALSE(tk::platform::wayland::isHuge(tk::platform::wayland::boundedSurface(c.surface)));
    }
}

}  // namespace
