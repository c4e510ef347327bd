// The editing keys and clicks of a text box, each case from a starting state to the state it
// must leave: the text, the caret and the selection, at line starts, ends and wrap points.
// The box is as wide as "one two t" less a pixel, so "one two three" wraps as
// "one two " / "three".

#include <variant>
#include <vector>

#include "tests/unit/memo/MemoFixture.h"

namespace corvalina::test {
namespace {

using tk::platform::Ctrl;
using tk::platform::Shift;

// One keyboard step in one of two forms: text to type, with key None and no modifiers, or a key
// press with its modifiers, which may carry text as well, as Ctrl with b does.
struct Press {
    Key key = Key::None;
    unsigned modifiers = 0;
    std::string typed;  // UTF-8, typed a character at a time
};

// Positions count the box's own bytes, where a line break is CR LF: in "ab\ncd" the d is byte 5 (a
// 0, b 1, CR 2, LF 3, c 4), so Click{5} leaves the caret before d. The marks for caret and
// selection are not counted.
struct Click {
    std::size_t position = 0;  // a byte of the starting text
    unsigned modifiers = 0;
    bool twice = false;        // a double click
    bool atRightEdge = false;  // at the box's right edge, in the row of `position`
};

using Action = std::variant<Press, Click>;

// In before and after, | is the caret and ^ the other end of the selection: a^bc|d selects bc with
// the caret on the right, |ab^c selects ab with it on the left. Without ^ nothing is selected.
struct EditCase {
    const char* name;
    const char* before;
    std::vector<Action> actions;
    const char* after;
};

Press key(Key k, unsigned modifiers = 0) {
    return {k, modifiers, {}};
}
// Input is UTF-8 while the expected text is in Windows-1252, so typing C3 A8 must show as the
// single byte E8.
Press typed(std::string utf8) {
    return {Key::None, 0, std::move(utf8)};
}

class EditingTest : public MemoFixture {
protected:
    void perform(const Action& action) {
        if (const auto* press = std::get_if<Press>(&action)) {
            // Plain text goes through type. With a modifier it must go through pressKey even when
            // no key is named; otherwise Press{Key::None, Ctrl, "b"} would lose its Ctrl and test
            // ordinary typing.
            if (press->key == Key::None && press->modifiers == 0)
                platform.type(press->typed);
            else
                platform.pressKey(press->key, press->modifiers, press->typed);
        } else {
            const Click& click = std::get<Click>(action);
            // The point is worked out when the action runs, after the steps before it, rather than
            // when the table is built.
            Point p = pointAt(click.position);
            // Only x changes, so the click stays in the row of the position. Left edge plus width
            // is the first column outside the box; one less is the last inside.
            if (click.atRightEdge) p.x = kMemoLeft + memo->Width() - 1;
            // A double click passes no modifiers, so a case that sets both would have them
            // ignored.
            if (click.twice)
                platform.doubleClick(&window(), p);
            else
                platform.click(&window(), p, tk::platform::MouseButton::Left, click.modifiers);
        }
        drain();
    }
};

// The wrap cases turn on one byte having two places: in "one two three" byte 8 is both the end of
// the upper row and the start of three. End leaves the caret on the upper row, so Down then Up
// brings it back there and X goes in at byte 8; were it taken as on the lower row, Up would lead
// to the start of the text, as the case before it shows.
TEST_F(EditingTest, KeysAndClicksLeaveTheExpectedTextCaretAndSelection) {
    // Some cases chain steps whose middle states matter. In the undone paste, Ctrl+C copies ab,
    // Left moves from the caret to a|bc, Shift+Right selects b, the paste makes aab|c, and undo
    // must bring back b still selected. In the run ended by a caret move, ab, Left and c give
    // ac|b, and undo takes away only the c. A redo leaves the text it restored selected, as in
    // ab^cd|.
    const std::vector<EditCase> cases{
        // Characters; a CR LF counts as one, and the caret moves from where it is, even
        // out of a selection.
        {"Left", "ab|c", {key(Key::Left)}, "a|bc"},
        {"Left at the start", "|abc", {key(Key::Left)}, "|abc"},
        {"Right at the end", "abc|", {key(Key::Right)}, "abc|"},
        {"Left over a line break", "ab\n|cd", {key(Key::Left)}, "ab|\ncd"},
        {"Right over a line break", "ab|\ncd", {key(Key::Right)}, "ab\n|cd"},
        {"Left out of a selection", "a^bc|d", {key(Key::Left)}, "ab|cd"},
        {"Shift+Left twice", "ab|c", {key(Key::Left, Shift), key(Key::Left, Shift)}, "|ab^c"},
        {"Shift+Right over a line break",
         "a|b\nc",
         {key(Key::Right, Shift), key(Key::Right, Shift)},
         "a^b\n|c"},

        // Words.
        {"Ctrl+Left inside a word", "one tw|o", {key(Key::Left, Ctrl)}, "one |two"},
        {"Ctrl+Left over blanks", "one  |two", {key(Key::Left, Ctrl)}, "|one  two"},
        {"Ctrl+Right over the word and its blanks", "o|ne  two", {key(Key::Right, Ctrl)}, "one  |two"},
        {"Ctrl+Right stops at a line's end", "o|ne\ntwo", {key(Key::Right, Ctrl)}, "one|\ntwo"},
        {"Ctrl+Right then crosses it",
         "o|ne\ntwo",
         {key(Key::Right, Ctrl), key(Key::Right, Ctrl)},
         "one\n|two"},
        {"Ctrl+Left from a line's start", "one\n|two", {key(Key::Left, Ctrl)}, "one|\ntwo"},
        {"Ctrl+Shift+Right", "|one two", {key(Key::Right, Ctrl | Shift)}, "^one |two"},

        // Rows and the whole text.
        {"Home", "ab\ncd|e", {key(Key::Home)}, "ab\n|cde"},
        {"End", "a|b\ncd", {key(Key::End)}, "ab|\ncd"},
        {"Ctrl+End", "ab\nc|d", {key(Key::End, Ctrl)}, "ab\ncd|"},
        {"Ctrl+Home", "ab\nc|d", {key(Key::Home, Ctrl)}, "|ab\ncd"},
        {"Ctrl+Shift+Home", "ab\nc|d", {key(Key::Home, Ctrl | Shift)}, "|ab\nc^d"},
        {"Up keeps the column", "aaa\na|a", {key(Key::Up)}, "a|aa\naa"},
        {"Down to a shorter line", "aa|aa\naa", {key(Key::Down)}, "aaaa\naa|"},
        {"Down twice keeps its goal across an empty line",
         "aa|aa\n\naaaa",
         {key(Key::Down), key(Key::Down)},
         "aaaa\n\naa|aa"},
        {"Down on the last row", "a|b", {key(Key::Down)}, "a|b"},
        {"Up on the first row", "a|b\ncd", {key(Key::Up)}, "a|b\ncd"},
        {"Shift+Down", "a|aa\naaa", {key(Key::Down, Shift)}, "a^aa\na|aa"},

        // Wrap points: the caret after End shows at the end of the upper row, and typing
        // goes in where it shows.
        {"Home on a wrapped row", "one two thr|ee", {key(Key::Home)}, "one two |three"},
        {"End on a wrapped row", "o|ne two three", {key(Key::End), typed("X")}, "one two X|three"},
        {"Up from a wrapped row's start", "one two |three", {key(Key::Up)}, "|one two three"},
        {"Down then Up keep the row's end",
         "o|ne two three",
         {key(Key::End), key(Key::Down), key(Key::Up), typed("X")},
         "one two X|three"},
        {"Backspace at a wrap point", "one two |three", {key(Key::Backspace)}, "one two|three"},
        {"Delete before a wrap point", "one two| three", {key(Key::Delete)}, "one two|three"},

        // Deleting.
        {"Backspace", "ab|c", {key(Key::Backspace)}, "a|c"},
        {"Backspace at the start", "|ab", {key(Key::Backspace)}, "|ab"},
        {"Backspace joins lines", "ab\n|cd", {key(Key::Backspace)}, "ab|cd"},
        {"Backspace takes the selection", "a^bc|d", {key(Key::Backspace)}, "a|d"},
        {"Delete", "a|bc", {key(Key::Delete)}, "a|c"},
        {"Delete joins lines", "ab|\ncd", {key(Key::Delete)}, "ab|cd"},
        {"Delete at the end", "ab|", {key(Key::Delete)}, "ab|"},
        {"Delete takes the selection", "a^bc|d", {key(Key::Delete)}, "a|d"},
        {"Ctrl+Backspace", "one two|", {key(Key::Backspace, Ctrl)}, "one |"},
        {"Ctrl+Backspace with blanks", "one two  |", {key(Key::Backspace, Ctrl)}, "one |"},
        {"Ctrl+Backspace at a line's start", "ab\n|cd", {key(Key::Backspace, Ctrl)}, "ab|cd"},

        // Typing.
        {"Enter", "ab|cd", {key(Key::Enter)}, "ab\n|cd"},
        {"Enter over a selection", "a^bc|d", {key(Key::Enter)}, "a\n|d"},
        {"A character over a selection", "a^bc|d", {typed("x")}, "ax|d"},
        {"Space", "a|b", {typed(" ")}, "a |b"},
        {"Ctrl with a letter types nothing", "a|", {Press{Key::None, Ctrl, "b"}}, "a|"},
        {"Esc does nothing", "a^b|", {key(Key::Escape)}, "a^b|"},
        {"Tab is not typed", "a|b", {key(Key::Tab)}, "a|b"},
        {"A character Windows-1252 lacks", "|", {typed("\xC5\x82")}, "?|"},
        {"A character Windows-1252 has", "|", {typed("\xC3\xA8\xE2\x82\xAC")}, "\xE8\x80|"},
        {"Ctrl+A", "ab|\ncd", {key(Key::A, Ctrl)}, "^ab\ncd|"},

        // The clipboard inside one box.
        {"Ctrl+X", "a^bc|d", {key(Key::X, Ctrl)}, "a|d"},
        {"Ctrl+X then Ctrl+V", "a^bc|d", {key(Key::X, Ctrl), key(Key::V, Ctrl)}, "abc|d"},
        {"Ctrl+C then Ctrl+V at the end",
         "^ab|\ncd",
         {key(Key::C, Ctrl), key(Key::End, Ctrl), key(Key::V, Ctrl)},
         "ab\ncdab|"},
        {"Shift+Delete cuts and Shift+Insert pastes",
         "a^bc|d",
         {key(Key::Delete, Shift), key(Key::End), key(Key::Insert, Shift)},
         "adbc|"},
        {"Ctrl+Insert copies",
         "^ab|c",
         {key(Key::Insert, Ctrl), key(Key::End), key(Key::Insert, Shift)},
         "abcab|"},
        {"A pasted line break",
         "^a\nb|",
         {key(Key::C, Ctrl), key(Key::Home), key(Key::V, Ctrl)},
         "a\na\nb|b"},

        // One level of undo; the second Ctrl+Z redoes, selecting what came back.
        {"Nothing to undo", "ab|", {key(Key::Z, Ctrl)}, "ab|"},
        {"Undo a typed run", "ab|", {typed("cd"), key(Key::Z, Ctrl)}, "ab|"},
        {"Redo it", "ab|", {typed("cd"), key(Key::Z, Ctrl), key(Key::Z, Ctrl)}, "ab^cd|"},
        {"Undo a typed replacement", "a^bc|d", {typed("x"), key(Key::Z, Ctrl)}, "a^bc|d"},
        {"Undo Backspaces as one",
         "abc|",
         {key(Key::Backspace), key(Key::Backspace), key(Key::Z, Ctrl)},
         "a^bc|"},
        {"Undo Deletes as one", "|abc", {key(Key::Delete), key(Key::Delete), key(Key::Z, Ctrl)}, "^ab|c"},
        {"A caret move ends a typed run",
         "|",
         {typed("ab"), key(Key::Left), typed("c"), key(Key::Z, Ctrl)},
         "a|b"},
        {"Undo Enter", "ab|cd", {key(Key::Enter), key(Key::Z, Ctrl)}, "ab|cd"},
        {"Undo a cut", "a^bc|d", {key(Key::X, Ctrl), key(Key::Z, Ctrl)}, "a^bc|d"},
        {"Undo a paste over a selection",
         "^ab|c",
         {key(Key::C, Ctrl), key(Key::Left), key(Key::Right, Shift), key(Key::V, Ctrl), key(Key::Z, Ctrl)},
         "a^b|c"},

        // The mouse.
        {"A click", "abcd|", {Click{2}}, "ab|cd"},
        {"A click on the second line", "ab\ncd|", {Click{5}}, "ab\nc|d"},
        {"Shift+click", "a|bcd", {Click{3, Shift}}, "a^bc|d"},
        {"A double click on a word", "|one two three", {Click{5, 0, true}}, "one ^two |three"},
        {"A double click on the last word", "|one two three", {Click{10, 0, true}}, "one two ^three|"},
        {"A double click on blanks", "|a   b", {Click{2, 0, true}}, "a^   |b"},
        {"A click past a wrapped row's end",
         "|one two three",
         {Click{0, 0, false, true}, typed("X")},
         "one two X|three"},
    };
    // The cases share one box and one clipboard. Those that paste copy or cut first, so they do
    // not depend on what an earlier case left there.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must also drop the undo left by the case before, or Ctrl+Z in "Nothing to undo" would
        // change the text.
        setState(c.before);
        drain();
        for (const Action& action : c.actions) perform(action);
        // Not an ASSERT, so one wrong case does not hide the ones after it.
        EXPECT_EQ(renderState(*memo), c.after) << c.name;
        // Done after each case because a key such as Tab may move the focus, and the next case's
        // keys would then miss the box.
        memo->SetFocus();
    }
}

}  // namespace
}  // namespace corvalina::test
