// The three text boxes of the main window: their stored lines in their boxes, Memo1's lines
// below its box coming into view, the clipboard, and the focus rules around a text box.

#include <algorithm>
#include <vector>

#include "tests/unit/core/TrickFixture.h"
#include "toolkit/graphics/SystemColors.h"

namespace corvalina::test {
namespace {

using tk::platform::Ctrl;
using tk::platform::Shift;

// Drives the main window with simulated clicks and keys and checks its text boxes by their state,
// their pixels and the clipboard. Each test calls start() first; those that send input then use
// toPage() to bring up the page with the box and clickStartOf() to put the caret at the start of
// its text. Input is queued, so drain() has to run before a result is read.
class MemoInWindowTest : public TrickFixture {
protected:
    // Button2 leads to page 1 and each click on Button1 goes one page further, so toPage(2) queues
    // one click on each. The count holds only from the state that start() leaves.
    void toPage(int page) {
        queueClick(*form().Button2);
        for (int i = 1; i < page; ++i) queueClick(*form().Button1);
        drain();
    }

    // A click just inside the box's top-left corner: the caret at the start of its text.
    void clickStartOf(const tk::TMemo& memo) {
        platform.click(&mainWindow(), {memo.Left() + 1, memo.Top() + 1});
        drain();
    }

    static int inkIn(const std::vector<tk::gfx::Rgb>& pixels) {
        const tk::gfx::Rgb face = tk::gfx::systemColor(tk::gfx::SystemColor::BtnFace);
        return static_cast<int>(
            std::count_if(pixels.begin(), pixels.end(), [&](tk::gfx::Rgb p) { return p != face; }));
    }

    // Coordinates are relative to the control and bottom is exclusive: 39 to 52 gives 13 pixel
    // rows. Samples of equal height can be compared directly, wherever in the box they were taken.
    std::vector<tk::gfx::Rgb> pixelRows(const tk::TControl& c, int top, int bottom) {
        std::vector<tk::gfx::Rgb> pixels;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < c.Width(); ++x)
                pixels.push_back(mainWindow().pixel(c.Left() + x, c.Top() + y));
        return pixels;
    }
};

TEST_F(MemoInWindowTest, EachStoredLineFitsOnOneRowOfItsBox) {
    start();
    for (const tk::TMemo* memo : {form().Memo1, form().Memo2, form().Memo3}) {
        SCOPED_TRACE(memo->Name());
        const std::vector<std::string> lines = memo->Lines();
        const tk::text::TextDocument& doc = memo->document();
        // A line that wrapped would add a row and make the counts differ. Stopping here also keeps
        // the loop below within the existing rows.
        ASSERT_EQ(doc.layout().rowCount(), lines.size());
        for (std::size_t r = 0; r < lines.size(); ++r)
            EXPECT_EQ(doc.buffer().copy(doc.layout().rowStart(r), doc.layout().rowEnd(r)), lines[r]);
    }
    EXPECT_EQ(form().Memo1->Lines().size(), 8u);
    EXPECT_EQ(form().Memo1->visibleLineCount(), 5);
    EXPECT_EQ(form().Memo2->visibleLineCount(), 5);
    EXPECT_EQ(form().Memo3->visibleLineCount(), 3);
}

TEST_F(MemoInWindowTest, Memo1sLastLinesComeIntoViewAsTheCaretMovesDown) {
    start();
    toPage(1);
    const tk::TMemo& memo = *form().Memo1;
    clickStartOf(memo);
    ASSERT_EQ(form().ActiveControl(), form().Memo1);
    const auto line4 = pixelRows(memo, 39, 52);
    const auto belowLastRow = pixelRows(memo, 65, 73);
    for (int i = 0; i < 4; ++i) platform.pressKey(Key::Down);
    drain();
    EXPECT_EQ(memo.topLine(), 0);
    platform.pressKey(Key::Down);
    drain();
    EXPECT_EQ(memo.topLine(), 1);
    // The caret goes from row 5 to row 7, and with five rows visible the top becomes 7 - 5 + 1 =
    // 3.
    platform.pressKey(Key::Down);
    platform.pressKey(Key::Down);
    drain();
    // Lines 4 to 8 are shown: line 4 at the top, line 8 at the bottom.
    EXPECT_EQ(memo.topLine(), 3);
    EXPECT_EQ(pixelRows(memo, 0, 13), line4);
    EXPECT_GT(inkIn(pixelRows(memo, 52, 65)), 13) << "line 8 holds more than the caret";
    EXPECT_EQ(pixelRows(memo, 65, 73), belowLastRow);
    // Down on the last line goes nowhere.
    platform.pressKey(Key::Down);
    drain();
    EXPECT_EQ(memo.topLine(), 3);
    platform.pressKey(Key::Home, Ctrl);
    drain();
    EXPECT_EQ(memo.topLine(), 0);
}

TEST_F(MemoInWindowTest, CopyingAllOfMemo2PutsItsTextOnTheClipboardAsUtf8WithLf) {
    start();
    toPage(2);
    clickStartOf(*form().Memo2);
    platform.pressKey(Key::A, Ctrl);
    platform.pressKey(Key::C, Ctrl);
    drain();
    EXPECT_EQ(platform.clipboardText(),
              "E adesso, pronuncia il nome della tua \ncarta.\nPer favore, non omettere di farlo, \xC3\xA8 \n"
              "molto importante. \nPoi premi il tasto Avanza");
}

TEST_F(MemoInWindowTest, PastedTextKeepsWhatWindows1252HasAndMarksTheRest) {
    start();
    toPage(2);
    clickStartOf(*form().Memo2);
    platform.setClipboardText("\xC3\xA8\xE2\x82\xAC\xC5\x82");  // e grave, euro, l with stroke
    // Ctrl+End puts the caret after the last line, so the paste lengthens that line by three
    // single bytes, one for each pasted character.
    platform.pressKey(Key::End, Ctrl);
    platform.pressKey(Key::V, Ctrl);
    drain();
    EXPECT_EQ(form().Memo2->Lines().back(), "Poi premi il tasto Avanza\xE8\x80?");
    platform.pressKey(Key::Left, Shift);
    platform.pressKey(Key::Left, Shift);
    platform.pressKey(Key::Left, Shift);
    platform.pressKey(Key::C, Ctrl);
    drain();
    // Copying turns the bytes back into UTF-8, but the question mark stays, since the letter it
    // replaced was already lost when pasting.
    EXPECT_EQ(platform.clipboardText(), "\xC3\xA8\xE2\x82\xAC?");
}

TEST_F(MemoInWindowTest, TabAndShiftTabMoveOnFromATextBox) {
    start();
    toPage(1);
    Unit1::TForm1& f = form();
    clickStartOf(*f.Memo1);
    platform.pressKey(Key::Tab);
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Button3);
    platform.pressKey(Key::Tab, Shift);
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Memo1);
    platform.pressKey(Key::Tab, Shift);
    drain();
    EXPECT_EQ(f.ActiveControl(), f.Button1);
    EXPECT_EQ(f.Memo1->Lines().size(), 8u);
}

TEST_F(MemoInWindowTest, EnterInATextBoxBreaksTheLineAndPressesNoButton) {
    start();
    toPage(1);
    Unit1::TForm1& f = form();
    clickStartOf(*f.Memo1);
    platform.type("Ciao");
    platform.pressKey(Key::Enter);
    platform.pressKey(Key::Escape);
    drain();
    EXPECT_EQ(Unit1::Step, 0);
    EXPECT_TRUE(f.Memo1->Visible());
    EXPECT_EQ(f.ActiveControl(), f.Memo1);
    // Enter splits the first line after the typed word, which adds one to the 8 stored lines.
    ASSERT_EQ(f.Memo1->Lines().size(), 9u);
    EXPECT_EQ(f.Memo1->Lines()[0], "Ciao");
    // The change lasts for the rest of the run.
    queueClick(*f.Button1);
    drain();
    EXPECT_FALSE(f.Memo1->Visible());
    EXPECT_EQ(f.Memo1->Lines()[0], "Ciao");
}

}  // namespace
}  // namespace corvalina::test
