// What the main window shows: the background, opaque labels, the buttons' bevels, the
// focused button drawn as default, and text boxes that show whole lines only.

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/graphics/SystemColors.h"

namespace corvalina::test {
namespace {

using tk::gfx::Rgb;
using tk::gfx::SystemColor;
using tk::gfx::systemColor;

class PaintingTest : public TrickFixture {
protected:
    Rgb at(Point p) { return mainWindow().pixel(p.x, p.y); }
    Rgb at(const tk::TControl& c, int dx, int dy) { return at({c.Left() + dx, c.Top() + dy}); }

    // Whether any pixel of the rows [top, bottom) of a control's box differs from `colour`.
    bool anyInkInRows(const tk::TControl& c, int top, int bottom, Rgb colour) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (at(c, x, y) != colour) return true;
        return false;
    }
};

TEST_F(PaintingTest, BackgroundIsButtonFaceAndLabelsAreOpaqueBoxesWithText) {
    start();
    const Rgb face = systemColor(SystemColor::BtnFace);
    EXPECT_EQ(at({2, 2}), face);
    EXPECT_EQ(at({530, 340}), face);
    const Unit1::TForm1& f = form();
    EXPECT_TRUE(anyInkInRows(*f.Label1, 0, f.Label1->Height(), face));
    EXPECT_TRUE(anyInkInRows(*f.Label3, 0, f.Label3->Height(), face));
    // Just outside a label nothing is drawn.
    EXPECT_FALSE(anyInkInRows(*f.Label1, -3, 0, face));
    // Hidden controls leave the background: page 1's cards and text are not there.
    EXPECT_FALSE(anyInkInRows(*f.Memo1, 0, f.Memo1->Height(), face));
}

TEST_F(PaintingTest, ButtonsHaveTheClassicBevelAndTheFocusedOneIsDrawnAsDefault) {
    start();
    const Unit1::TForm1& f = form();
    const tk::TButton& plain = *f.Button3;
    const tk::TButton& focused = *f.Button2;
    const int w = plain.Width(), h = plain.Height();
    // Raised: light top-left, dark bottom-right.
    EXPECT_EQ(at(plain, 0, 0), systemColor(SystemColor::BtnHighlight));
    EXPECT_EQ(at(plain, w - 1, h - 1), systemColor(SystemColor::DkShadow3D));
    EXPECT_EQ(at(plain, w - 2, h / 2), systemColor(SystemColor::BtnShadow));
    // Default: a black frame all round, the bevel inside it.
    EXPECT_EQ(at(focused, 0, 0), 0x000000u);
    EXPECT_EQ(at(focused, w - 1, 0), 0x000000u);
    EXPECT_EQ(at(focused, 0, h - 1), 0x000000u);
    EXPECT_EQ(at(focused, 1, 1), systemColor(SystemColor::BtnHighlight));
    // The dotted focus rectangle shows inside the focused button only.
    const tk::gfx::Rect dots = tk::gfx::buttonFocusRect({0, 0, w, h});
    const Rgb face = systemColor(SystemColor::BtnFace);
    int dotsShown = 0;
    for (int x = dots.left; x < dots.right(); ++x) dotsShown += at(focused, x, dots.top) != face;
    EXPECT_GT(dotsShown, dots.width / 3);
    for (int x = dots.left; x < dots.right(); ++x) EXPECT_EQ(at(plain, x, dots.top), face);

    // Tab moves the default look with the focus.
    platform.pressKey(Key::Tab);
    drain();
    EXPECT_EQ(at(plain, 0, 0), 0x000000u);
    EXPECT_EQ(at(focused, 0, 0), systemColor(SystemColor::BtnHighlight));
}

TEST_F(PaintingTest, APressedButtonIsSunken) {
    start();
    const tk::TButton& b = *form().Button3;
    platform.mouseDown(&mainWindow(), centreOf(b));
    drain();
    EXPECT_EQ(at(b, 1, 1), systemColor(SystemColor::BtnShadow));
    platform.mouseMove(&mainWindow(), {2, 2});
    drain();
    EXPECT_EQ(at(b, 1, 1), systemColor(SystemColor::BtnHighlight));
    platform.mouseUp(&mainWindow(), {2, 2});
    drain();
}

TEST_F(PaintingTest, Memo1ShowsOnlyItsFirstFiveLines) {
    start();
    queueClick(*form().Button2);
    drain();
    const tk::TMemo& memo = *form().Memo1;
    const Rgb face = systemColor(SystemColor::BtnFace);
    ASSERT_EQ(memo.Font().face().height(), 13);
    for (int line = 0; line < 5; ++line)
        EXPECT_TRUE(anyInkInRows(memo, line * 13, line * 13 + 13, face)) << "line " << line + 1;
    // The sixth displayed line would start at 65; the box ends at 73 and stays empty there.
    EXPECT_FALSE(anyInkInRows(memo, 65, 73, face));
    EXPECT_EQ(memo.visibleLineCount(), 5);
}

TEST_F(PaintingTest, TextBoxesStandOnTheWindowsBackground) {
    start();
    queueClick(*form().Button2);
    queueClick(*form().Button1);
    drain();
    const tk::TMemo& memo = *form().Memo2;
    EXPECT_EQ(at(memo, memo.Width() - 1, 0), systemColor(SystemColor::BtnFace));
    EXPECT_EQ(at(memo, 0, memo.Height() - 1), systemColor(SystemColor::BtnFace));
}

}  // namespace
}  // namespace corvalina::test
