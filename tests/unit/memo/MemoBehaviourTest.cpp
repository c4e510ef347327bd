// A text box's behaviour beyond single edits: paging and scrolling, drags beyond its edges,
// Enter against the form's default button, the read-only and length settings, painting of
// the caret and the selection, the caret's blinking, and a megabyte of text.

#include <chrono>

#include "tests/unit/memo/MemoFixture.h"
#include "toolkit/core/controls/TButton.h"
#include "toolkit/graphics/SystemColors.h"

namespace corvalina::test {
namespace {

using tk::gfx::Rgb;
using tk::gfx::SystemColor;
using tk::gfx::systemColor;
using tk::platform::Ctrl;
using tk::platform::Shift;

// Twelve one-letter lines, "a" to "l", in a box five rows high.
std::string twelveLines() {
    std::string text;
    for (char c = 'a'; c <= 'l'; ++c) text += std::string(c == 'a' ? "" : "\r\n") + c;
    return text;
}

class MemoBehaviourTest : public MemoFixture {
protected:
    Rgb at(int x, int y) { return window().pixel(kMemoLeft + x, kMemoTop + y); }

    // Whether the column x of the box is ink from top to bottom over the given row: only the
    // caret draws a whole column.
    bool caretAt(int x, int row) {
        const Rgb ink = 0x000000;
        for (int y = row * lineHeight; y < (row + 1) * lineHeight; ++y)
            if (at(x, y) != ink) return false;
        return true;
    }

    int countColour(Rgb colour) {
        int n = 0;
        for (int y = 0; y < memo->Height(); ++y)
            for (int x = 0; x < memo->Width(); ++x) n += at(x, y) == colour;
        return n;
    }

    tk::TButton& addButton() {
        auto& button = form->create<tk::TButton>();
        button.SetParent(form);
        button.SetBounds({300, 200, 75, 25});
        button.SetCaption("OK");
        return button;
    }
};

TEST_F(MemoBehaviourTest, PageDownAndPageUpMoveTheViewAndTheCaretByAPage) {
    memo->SetText(twelveLines());
    platform.pressKey(Key::PageDown);
    drain();
    EXPECT_EQ(memo->topLine(), 5);
    EXPECT_EQ(memo->document().caretRow(), 5u);
    platform.pressKey(Key::PageDown);
    drain();
    EXPECT_EQ(memo->topLine(), 7);  // the last page
    EXPECT_EQ(memo->document().caretRow(), 10u);
    platform.pressKey(Key::PageUp, Shift);
    drain();
    EXPECT_EQ(memo->topLine(), 2);
    EXPECT_EQ(memo->document().caretRow(), 5u);
    EXPECT_EQ(memo->SelText(), "f\r\ng\r\nh\r\ni\r\nj\r\n");
    platform.pressKey(Key::End, Ctrl);
    drain();
    EXPECT_EQ(memo->topLine(), 7);
    platform.pressKey(Key::Home, Ctrl);
    drain();
    EXPECT_EQ(memo->topLine(), 0);
}

TEST_F(MemoBehaviourTest, ADragBeyondTheBoxSelectsAndScrollsARowAtATime) {
    memo->SetText(twelveLines());
    platform.mouseDown(&window(), pointAt(0));
    platform.mouseMove(&window(), {kMemoLeft + 2, kMemoTop + memo->Height() + 40});
    drain();
    EXPECT_EQ(memo->topLine(), 1);
    EXPECT_EQ(memo->document().caretRow(), 5u);
    EXPECT_EQ(memo->document().anchor(), 0u);
    // Holding the pointer there keeps scrolling, from the event loop's timer.
    platform.advanceTime(std::chrono::milliseconds(150));
    app->handleMessage();
    EXPECT_EQ(memo->topLine(), 2);
    // Back above the top edge it scrolls up; the release ends the drag and its scrolling.
    platform.mouseMove(&window(), {kMemoLeft + 2, kMemoTop - 30});
    drain();
    EXPECT_EQ(memo->topLine(), 1);
    platform.mouseUp(&window(), {kMemoLeft + 2, kMemoTop + memo->Height() + 40});
    drain();
    EXPECT_EQ(memo->topLine(), 2);
    EXPECT_EQ(memo->document().anchor(), 0u);
    platform.advanceTime(std::chrono::milliseconds(150));
    app->processMessages();
    EXPECT_EQ(memo->topLine(), 2);
}

TEST_F(MemoBehaviourTest, ADragAfterADoubleClickSelectsWholeWords) {
    memo->SetWidth(memo->Width() * 4);
    setState("|aa bb cc dd");
    platform.click(&window(), pointAt(4));
    platform.pressAgain(&window(), pointAt(4));
    drain();
    EXPECT_EQ(renderState(*memo), "aa ^bb |cc dd");
    platform.mouseMove(&window(), pointAt(7));
    drain();
    EXPECT_EQ(renderState(*memo), "aa ^bb cc |dd");
    platform.mouseMove(&window(), pointAt(1));
    platform.mouseUp(&window(), pointAt(1));
    drain();
    EXPECT_EQ(renderState(*memo), "|aa bb ^cc dd");
}

TEST_F(MemoBehaviourTest, EnterGoesIntoTheTextNotToTheDefaultButton) {
    tk::TButton& button = addButton();
    button.SetDefault(true);
    int clicks = 0;
    button.OnClick = [&](tk::TObject*) { ++clicks; };
    setState("ab|cd");
    platform.pressKey(Key::Enter);
    drain();
    EXPECT_EQ(renderState(*memo), "ab\n|cd");
    EXPECT_EQ(clicks, 0);

    // Without WantReturns Enter is the form's, though Ctrl+Enter still breaks the line.
    memo->SetWantReturns(false);
    platform.pressKey(Key::Enter);
    drain();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(renderState(*memo), "ab\n|cd");
    platform.pressKey(Key::Enter, Ctrl);
    drain();
    EXPECT_EQ(renderState(*memo), "ab\n\n|cd");
}

TEST_F(MemoBehaviourTest, TabAndShiftTabLeaveTheBox) {
    tk::TButton& button = addButton();
    button.SetTabOrder(1);
    memo->SetTabOrder(0);
    platform.pressKey(Key::Tab);
    drain();
    EXPECT_EQ(form->ActiveControl(), &button);
    platform.pressKey(Key::Tab, Shift);
    drain();
    EXPECT_EQ(form->ActiveControl(), memo);
    platform.pressKey(Key::Tab, Shift);
    drain();
    EXPECT_EQ(form->ActiveControl(), &button);
    EXPECT_EQ(memo->Text(), "");
}

TEST_F(MemoBehaviourTest, AReadOnlyBoxMovesAndCopiesButDoesNotChange) {
    setState("a^bc|d");
    memo->SetReadOnly(true);
    for (Key k : {Key::Backspace, Key::Delete, Key::Enter}) platform.pressKey(k);
    platform.type("x");
    platform.pressKey(Key::X, Ctrl);
    platform.pressKey(Key::V, Ctrl);
    drain();
    EXPECT_EQ(renderState(*memo), "a^bc|d");
    platform.pressKey(Key::C, Ctrl);
    platform.pressKey(Key::Left);
    drain();
    EXPECT_EQ(platform.clipboardText(), "bc");
    EXPECT_EQ(renderState(*memo), "ab|cd");
}

TEST_F(MemoBehaviourTest, MaxLengthCutsTypedAndPastedTextWithoutSplittingALineBreak) {
    memo->SetMaxLength(5);
    platform.type("abcdefgh");
    drain();
    EXPECT_EQ(memo->Text(), "abcde");
    platform.pressKey(Key::Backspace);
    drain();
    // One byte free: a pasted line break does not fit, the letter before it does.
    platform.setClipboardText("\nxy");
    platform.pressKey(Key::V, Ctrl);
    drain();
    EXPECT_EQ(memo->Text(), "abcd");
    platform.setClipboardText("z\nxy");
    platform.pressKey(Key::V, Ctrl);
    drain();
    EXPECT_EQ(memo->Text(), "abcdz");
    EXPECT_THROW(memo->SetMaxLength(-1), std::invalid_argument);
}

TEST_F(MemoBehaviourTest, NothingUsableOnTheClipboardPastesNothing) {
    setState("a^b|c");
    ASSERT_EQ(platform.clipboardText(), std::nullopt);
    platform.pressKey(Key::V, Ctrl);
    drain();
    EXPECT_EQ(renderState(*memo), "a^b|c");
    platform.setClipboardText("");
    platform.pressKey(Key::V, Ctrl);
    drain();
    EXPECT_EQ(renderState(*memo), "a^b|c");
}

TEST_F(MemoBehaviourTest, TheCaretAndTheSelectionShowOnlyWhileTheBoxHasTheFocus) {
    tk::TButton& button = addButton();
    setState("ab|");
    const int caretX = advances->width("ab");
    EXPECT_TRUE(caretAt(caretX, 0));
    EXPECT_EQ(countColour(systemColor(SystemColor::Highlight)), 0);

    platform.pressKey(Key::Home, Shift);
    drain();
    EXPECT_TRUE(caretAt(0, 0));
    const int marked = countColour(systemColor(SystemColor::Highlight));
    EXPECT_GT(marked, 0);
    EXPECT_LE(marked, advances->width("ab") * lineHeight);

    button.SetFocus();
    drain();
    EXPECT_FALSE(caretAt(0, 0));
    EXPECT_EQ(countColour(systemColor(SystemColor::Highlight)), 0);
    // HideSelection off keeps it visible without the focus.
    memo->SetHideSelection(false);
    drain();
    EXPECT_GT(countColour(systemColor(SystemColor::Highlight)), 0);
}

TEST_F(MemoBehaviourTest, TheCaretBlinksFromTheEventLoopsTimerWhileFocused) {
    tk::TButton& button = addButton();
    ASSERT_TRUE(memo->caretShown());
    // The loop sleeps until the next blink instead of polling, and blinks when it wakes.
    const auto waitedBefore = platform.waitedFor();
    app->handleMessage();
    const auto waited = platform.waitedFor() - waitedBefore;
    EXPECT_GT(waited.count(), 0);
    EXPECT_LE(waited, tk::CaretBlink::kInterval);
    EXPECT_FALSE(memo->caretShown());
    EXPECT_FALSE(caretAt(0, 0));
    // Nothing blinks before its time: just short of the next blink the caret is still off.
    platform.advanceTime(tk::CaretBlink::kInterval - std::chrono::milliseconds(1));
    app->processMessages();
    EXPECT_FALSE(memo->caretShown());
    platform.advanceTime(std::chrono::milliseconds(1));
    app->processMessages();
    EXPECT_TRUE(memo->caretShown());
    platform.advanceTime(tk::CaretBlink::kInterval);
    app->processMessages();
    EXPECT_FALSE(memo->caretShown());
    // A key shows it again at once.
    platform.pressKey(Key::Right);
    drain();
    EXPECT_TRUE(memo->caretShown());
    EXPECT_TRUE(caretAt(0, 0));

    // Without the focus no timer is left: the loop would wait for input forever.
    button.SetFocus();
    drain();
    EXPECT_FALSE(memo->caretShown());
    EXPECT_THROW(app->handleMessage(), std::runtime_error);
}

TEST_F(MemoBehaviourTest, AnInactiveWindowShowsNoCaretAndNeverWakesForIt) {
    ASSERT_TRUE(memo->caretShown());
    window().report(tk::platform::Deactivated{});
    drain();
    EXPECT_FALSE(memo->caretShown());
    EXPECT_FALSE(caretAt(0, 0));
    EXPECT_THROW(app->handleMessage(), std::runtime_error);
    // The program changing the text meanwhile does not start it again.
    memo->SetText("x");
    drain();
    EXPECT_FALSE(memo->caretShown());
    EXPECT_THROW(app->handleMessage(), std::runtime_error);

    window().report(tk::platform::Activated{});
    drain();
    EXPECT_TRUE(memo->caretShown());
    EXPECT_TRUE(caretAt(0, 0));
    EXPECT_EQ(form->ActiveControl(), memo);
}

TEST_F(MemoBehaviourTest, ResizingOrRefontingTheBoxWrapsItsTextAgain) {
    memo->SetText("one two three");
    EXPECT_EQ(memo->document().layout().rowCount(), 2u);
    memo->SetWidth(memo->Width() * 4);
    EXPECT_EQ(memo->document().layout().rowCount(), 1u);
    memo->Font().SetName("DejaVu Sans");
    memo->Font().SetHeight(-40);
    const std::size_t rows = tk::wrapLine("one two three", memo->Font().face(), memo->Width()).size();
    EXPECT_GT(rows, 1u);
    EXPECT_EQ(memo->document().layout().rowCount(), rows);
    EXPECT_EQ(memo->visibleLineCount(), memo->Height() / memo->Font().face().height());
}

TEST_F(MemoBehaviourTest, AMegabyteOfPastedTextStaysEditable) {
    std::string utf8;
    for (int line = 0; utf8.size() < (1u << 20); ++line)
        utf8 += "Riga " + std::to_string(line) + ": la volpe marrone salta sopra il cane pigro " +
                (line % 3 == 0 ? "\xC3\xA8 " : "") + "e poi torna indietro.\n";
    platform.setClipboardText(utf8);
    platform.pressKey(Key::V, Ctrl);
    drain();
    const std::size_t lines = static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n'));
    EXPECT_EQ(memo->Lines().size(), lines + 1);
    EXPECT_EQ(memo->document().caret().position, memo->Text().size());
    const auto rows = static_cast<int>(memo->document().layout().rowCount());
    EXPECT_EQ(memo->topLine(), rows - kRows);

    platform.pressKey(Key::Home, Ctrl);
    platform.pressKey(Key::PageDown);
    platform.type("x");
    drain();
    EXPECT_EQ(memo->Text().substr(memo->SelStart() - 1, 1), "x");
    platform.pressKey(Key::Z, Ctrl);
    platform.pressKey(Key::A, Ctrl);
    platform.pressKey(Key::C, Ctrl);
    drain();
    EXPECT_EQ(platform.clipboardText(), utf8);
}

}  // namespace
}  // namespace corvalina::test
