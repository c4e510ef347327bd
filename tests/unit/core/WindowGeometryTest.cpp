// Placement on the desktop at first show, and scaling to the screen's density.

#include <array>
#include <climits>
#include <set>
#include <stdexcept>

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/core/form/DensityScaling.h"
#include "toolkit/graphics/StylePainter.h"

namespace corvalina::test {
namespace {

struct PlacementCase {
    Size desktop;
    Point topLeft;
};

using WindowGeometryTest = TrickFixture;

TEST_F(WindowGeometryTest, FirstShowCentresTheOuterFrameOnTheWholeDesktop) {
    const std::array cases{
        PlacementCase{{1024, 768}, {240, 196}},   PlacementCase{{800, 600}, {128, 112}},
        PlacementCase{{3840, 1080}, {1648, 352}},  // two monitors side by side
        PlacementCase{{500, 300}, {0, 0}},         // smaller than the window
        PlacementCase{{545, 376}, {0, 0}},         // halves truncate
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktop.width << "x" << c.desktop.height);
        start(c.desktop);
        const tk::gfx::Rect outer = mainWindow().outerBounds().value();
        EXPECT_EQ((Point{outer.left, outer.top}), c.topLeft);
        EXPECT_EQ((Size{outer.width, outer.height}), (Size{544, 375}));
        TearDown();
    }
}

TEST_F(WindowGeometryTest, TheWindowIsPlacedOnlyAtItsFirstShow) {
    start({1024, 768});
    mainWindow().moveTo({10, 20});
    form().Hide();
    form().Show();
    EXPECT_EQ(mainWindow().outerBounds().value().left, 10);
    EXPECT_EQ(mainWindow().outerBounds().value().top, 20);
}

TEST_F(WindowGeometryTest, AtTheStoredDensityEveryBoxIsAsStored) {
    start();
    struct Box {
        const tk::TControl* control;
        tk::gfx::Rect box;
    };
    Unit1::TForm1& f = form();
    for (const Box& b : {Box{f.Image1, {35, 168, 465, 105}}, Box{f.Image2, {91, 168, 353, 105}},
                         Box{f.Button1, {456, 304, 75, 25}}, Box{f.Memo1, {139, 64, 273, 73}},
                         Box{f.Button2, {231, 304, 75, 25}}, Box{f.Memo2, {176, 160, 185, 65}},
                         Box{f.Memo3, {175, 80, 185, 49}}, Box{f.Button3, {456, 16, 75, 25}}})
        EXPECT_EQ(b.control->BoundsRect(), b.box) << b.control->Name();
    // Labels keep their left and top edges and take their text's size: 13 pixels high.
    EXPECT_EQ(f.Label1->Left(), 221);
    EXPECT_EQ(f.Label1->Top(), 175);
    EXPECT_EQ(f.Label1->Height(), 13);
    EXPECT_EQ(f.Label2->Height(), 13);
    EXPECT_EQ(f.Label3->Left(), 96);
    EXPECT_EQ(f.Font().Height(), -11);
    EXPECT_EQ(f.Label3->Font().Height(), -37);
    EXPECT_FALSE(f.scrollBars().horizontal().shown);
    EXPECT_FALSE(f.scrollBars().vertical().shown);
}

TEST_F(WindowGeometryTest, At120DotsPerInchBoxesScaleThroughTheirEdges) {
    start({1024, 768}, 120);
    Unit1::TForm1& f = form();
    ASSERT_EQ(f.Font().Height(), -14);
    ASSERT_EQ(f.Font().face().height(), 16) << "the 14-pixel window font must measure 16";
    EXPECT_EQ(f.Button1->BoundsRect(), (tk::gfx::Rect{561, 374, 93, 31}));
    EXPECT_EQ(f.Button3->BoundsRect(), (tk::gfx::Rect{561, 20, 93, 30}));
    EXPECT_EQ(f.Label3->Font().Height(), -45);  // 27 points at 120 dots per inch
    EXPECT_EQ((Size{mainWindow().outerBounds().value().width, mainWindow().outerBounds().value().height}),
              (Size{544, 375}));
    // On the title page "Informazioni" ends at x 654 and "Inizia" at y 405.
    EXPECT_EQ(f.Button3->BoundsRect().right(), 654);
    EXPECT_EQ(f.Button2->BoundsRect().bottom(), 405);
    EXPECT_TRUE(f.scrollBars().horizontal().shown);
    EXPECT_TRUE(f.scrollBars().vertical().shown);
    EXPECT_EQ(f.scrollBars().horizontal().range, 654);
    EXPECT_EQ(f.scrollBars().vertical().range, 405);
}

TEST(DensityScaling, RoundsEachStepToTheNearestInteger) {
    EXPECT_EQ(tk::roundedRatio(-11 * 120, 96), -14);
    EXPECT_EQ(tk::roundedRatio(-11 * 144, 96), -17);  // -16.5 rounds away from zero
    EXPECT_EQ(tk::scaleFontHeightByPoints(-37, 120, 16, 13), -45);
    EXPECT_EQ(tk::scaleBoxByEdges({456, 16, 75, 25}, 16, 13), (tk::gfx::Rect{561, 20, 93, 30}));
}

TEST(DensityScaling, AResultAnIntCannotHoldIsAnErrorNotAWrappedNumber) {
    EXPECT_THROW(tk::roundedRatio(-11 * 96, 0), std::range_error);
    EXPECT_THROW(tk::scaleBoxByEdges({0, 0, 10, 10}, 16, 0), std::range_error);
    EXPECT_THROW(tk::roundedRatio(1LL << 40, 3), std::range_error);
    EXPECT_EQ(tk::roundedRatio(INT_MIN, 1), INT_MIN);
    EXPECT_EQ(tk::roundedRatio(LLONG_MIN, LLONG_MIN), 1);
    // Both edges fit, the width between them does not.
    EXPECT_THROW(tk::scaleBoxByEdges({-1500000000, 0, 2000000000, 10}, 16, 13), std::range_error);
    // The right edge lies beyond int before scaling and within it after.
    EXPECT_EQ(tk::scaleBoxByEdges({INT_MAX - 5, 0, 10, 10}, 1, 2), (tk::gfx::Rect{1073741821, 0, 5, 5}));
}

TEST_F(WindowGeometryTest, ScrollRangeFollowsVisibilityAndScrollingMovesTheContent) {
    start();
    // A window narrower than "Informazioni"'s right edge (531) needs a horizontal bar.
    mainWindow().resizeClient({500, 348});
    drain();
    EXPECT_TRUE(form().scrollBars().horizontal().shown);
    EXPECT_EQ(form().scrollBars().horizontal().range, 531);
    // Dragging nothing: a click on the right arrow scrolls the content left.
    const tk::gfx::Rect bar = form().scrollBars().barBox(tk::gfx::Orientation::Horizontal);
    platform.click(&mainWindow(), {bar.right() - 4, bar.top + 4});
    drain();
    EXPECT_GT(form().scrollBars().offset().x, 0);
    // A click lands on the control that shows under the pointer after scrolling.
    bool boxOpened = false;
    queueClick(*form().Button3);
    platform.call([&] { boxOpened = messageWindow() != nullptr; });
    platform.pressKey(Key::Escape);
    drain();
    EXPECT_TRUE(boxOpened);
    mainWindow().resizeClient({536, 348});
    drain();
    EXPECT_FALSE(form().scrollBars().horizontal().shown);
    EXPECT_EQ(form().scrollBars().offset().x, 0);
}

TEST_F(WindowGeometryTest, DraggingTheThumbScrollsToTheEnd) {
    start({1024, 768}, 120);
    const tk::gfx::Orientation vertical = tk::gfx::Orientation::Vertical;
    const tk::gfx::Rect bar = form().scrollBars().barBox(vertical);
    const tk::gfx::Rect thumb = tk::gfx::scrollBarThumb(bar, vertical, form().scrollBars().look(vertical));
    const Point grab{thumb.left + thumb.width / 2, thumb.top + 2};
    platform.mouseDown(&mainWindow(), grab);
    platform.mouseMove(&mainWindow(), {grab.x, bar.bottom() + 50});
    platform.mouseUp(&mainWindow(), {grab.x, bar.bottom() + 50});
    drain();
    const tk::ScrollAxis& axis = form().scrollBars().vertical();
    EXPECT_EQ(axis.position, axis.maxPosition());
    EXPECT_GT(axis.position, 0);
    // "Inizia" now shows inside the window and takes a click.
    queueClick(*form().Button2);
    drain();
    EXPECT_TRUE(form().Memo1->Visible());
}

TEST_F(WindowGeometryTest, HiddenControlsDoNotCountForTheScrollRange) {
    start();
    mainWindow().resizeClient({300, 200});
    drain();
    // Title page: "Inizia" (bottom 329) and "Informazioni" (right 531) set the range.
    EXPECT_EQ(form().scrollBars().vertical().range, 329);
    form().Button2->Hide();
    form().Button1->Hide();
    drain();
    EXPECT_EQ(form().scrollBars().vertical().range, 213);  // Label2's bottom
}

// The canvas holds only what can show more than the form's colour; the window shows that
// colour elsewhere. A bar sits at the client's far edge: the canvas holds the content, then
// the bar, and the window shows the bar at the edge with the form's colour between.
TEST_F(WindowGeometryTest, TheCanvasCoversTheContentNotAHugeClient) {
    constexpr int bar = tk::gfx::kScrollBarSize;
    struct CanvasCase {
        Size client;
        Size canvas;
    };
    const std::array cases{
        CanvasCase{{3000, 2000}, {531, 329}},  // "Informazioni" right, "Inizia" bottom
        CanvasCase{{536, 348}, {531, 329}},
        CanvasCase{{300, 2000}, {300, 329 + bar}},  // tall and narrow: a horizontal bar along the bottom
        CanvasCase{{3000, 200}, {531 + bar, 200}},  // wide and short: a vertical bar at the right
        CanvasCase{{16000, 300}, {531 + bar, 300}},
        CanvasCase{{300, 200}, {300, 200}},  // both bars: the whole client
    };
    start();
    for (const CanvasCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.width << "x" << c.client.height);
        mainWindow().resizeClient(c.client);
        drain();
        EXPECT_EQ(form().canvas().size(), c.canvas);
        const tk::gfx::Rgb background = tk::colorToRgb(form().Color());
        const auto colours = [&](tk::gfx::Rect box) {
            std::set<tk::gfx::Rgb> seen;
            for (int y = box.top; y < box.bottom(); ++y)
                for (int x = box.left; x < box.right(); ++x) seen.insert(mainWindow().pixel(x, y));
            return seen.size();
        };
        const bool vertical = form().scrollBars().vertical().shown;
        const bool horizontal = form().scrollBars().horizontal().shown;
        // At each far edge: a bar, or the form's colour.
        if (vertical) {
            EXPECT_GT(colours({c.client.width - bar, 0, bar, c.client.height - (horizontal ? bar : 0)}), 1u);
        } else {
            EXPECT_EQ(mainWindow().pixel(c.client.width - 1, 0), background);
        }
        if (horizontal) {
            EXPECT_GT(colours({0, c.client.height - bar, c.client.width - (vertical ? bar : 0), bar}), 1u);
        } else {
            EXPECT_EQ(mainWindow().pixel(0, c.client.height - 1), background);
        }
        // Between the content and a bar at the far edge: the form's colour only.
        if (c.client.width - bar > 540) {
            EXPECT_EQ(colours({540, 0, c.client.width - bar - 540, 200}), 1u);
        }
        if (c.client.height - bar > 340) {
            EXPECT_EQ(colours({0, 340, 300, c.client.height - bar - 340}), 1u);
        }
        // "Inizia" still shows: its face is not the form's colour everywhere.
        const tk::gfx::Rect button = form().Button2->BoundsRect();
        if (button.bottom() <= c.client.height) {
            EXPECT_NE(mainWindow().pixel(button.left, button.top), background);
        }
    }
}

}  // namespace
}  // namespace corvalina::test
