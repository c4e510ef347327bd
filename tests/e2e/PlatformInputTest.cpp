// Pointer and keys typed through the server reach the window's owner as the core expects
// them, and not at all while the window is disabled; closing always gets through.

// clang-format off
#include "tests/e2e/PlatformFixture.h"
// clang-format on

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "toolkit/core/application/ClickCounter.h"

namespace e2e {
namespace {

using tk::platform::Key;

// A release follows its press, so once "up" is logged the "down" must be there already.
TEST_F(PlatformOnXvfb, ClicksArriveInClientCoordinatesUnlessInputIsDisabled) {
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({100, 50, 300, 200}), events, nullptr);
    ASSERT_NE(id, None);
    session_.click(id, 30, 40);
    ASSERT_TRUE(pumpUntil([&] { return events.saw("up 30,40"); }));
    EXPECT_TRUE(events.saw("down 30,40"));

    window->setInputEnabled(false);
    events.log.clear();
    session_.click(id, 60, 70);
    session_.key("Return");
    // The close request is sent last. Once it is logged, the click and the key sent before it have
    // had their turn, so their absence means they were held back.
    session_.requestClose(id);
    ASSERT_TRUE(pumpUntil([&] { return events.saw("close"); }));
    EXPECT_FALSE(events.saw("down 60,70"));
    EXPECT_TRUE(events.keys.empty());

    window->setInputEnabled(true);
    // A new position, so that a late report of the click at 60,70 cannot pass for this one.
    session_.click(id, 61, 71);
    EXPECT_TRUE(pumpUntil([&] { return events.saw("down 61,71"); }));
}

TEST_F(PlatformOnXvfb, PointerMovesAreReportedOnlyWhileAButtonIsHeld) {
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({100, 50, 300, 200}), events, nullptr);
    ASSERT_NE(id, None);
    // No button is down yet, so this move must leave no entry: the first one expected is the
    // press.
    session_.pointerTo(id, 10, 10);
    session_.leftButton(true);
    session_.pointerTo(id, 20, 15);
    session_.pointerTo(id, 250, 190);
    session_.leftButton(false);
    // Again without a button: nothing may stand between "up 250,190" and "down 40,40".
    session_.pointerTo(id, 40, 40);
    session_.leftButton(true);
    session_.leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return events.saw("up 40,40"); }));
    std::vector<std::string> pointer;
    // The window gains the focus in its own time, so "activated" could fall anywhere among the
    // pointer entries and is left out.
    for (const auto& entry : events.log)
        if (entry.rfind("activated", 0) != 0) pointer.push_back(entry);
    // Moves in between may be merged, but the drag ends where the pointer was let go, in order.
    ASSERT_GE(pointer.size(), 5u);
    EXPECT_EQ(pointer.front(), "down 10,10");
    // Counted from the end because the number of moves varies. If 20,15 is merged away there are
    // five entries and this is the second; if it is kept there are six and this is the third.
    EXPECT_EQ(pointer[pointer.size() - 4], "move 250,190");
    EXPECT_EQ(pointer[pointer.size() - 3], "up 250,190");
    EXPECT_EQ(pointer[pointer.size() - 2], "down 40,40");
    EXPECT_EQ(pointer.back(), "up 40,40");
}

TEST_F(PlatformOnXvfb, PressesCarryTheServerClockSoThatTheCoreCountsDoubleClicks) {
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({100, 50, 300, 200}), events, nullptr);
    ASSERT_NE(id, None);
    // Double, then a third press that begins anew, then a second press too far away, then
    // one at the same place but too late.
    for (const auto& [x, y] : {std::pair(30, 40), {31, 41}, {31, 41}, {40, 41}}) session_.click(id, x, y);
    ASSERT_TRUE(pumpUntil([&] { return events.saw("up 40,41"); }));
    // The fourth click has been seen to its release by now, so the pause puts the fifth press
    // beyond the double-click time even though it is at the same place.
    std::this_thread::sleep_for(std::chrono::milliseconds(tk::ClickCounter::kDoubleClickTime + 100));
    session_.click(id, 40, 41);
    ASSERT_TRUE(pumpUntil([&] { return events.pressTimes.size() == 5; }));
    tk::ClickCounter counter;
    std::vector<int> counts;
    const tk::gfx::Point at[] = {{30, 40}, {31, 41}, {31, 41}, {40, 41}, {40, 41}};
    for (std::size_t i = 0; i < 5; ++i) {
        tk::platform::MouseEvent press;
        press.position = at[i];
        press.time = events.pressTimes[i];
        counts.push_back(counter.count(1, press));
    }
    // The second press is one pixel off the first and makes a double click. The third starts again
    // at 1, the fourth is nine pixels away, and the fifth comes too late.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 1, 1}));
}

struct KeyCase {
    // Key names joined by '+', with the modifiers first and the key under test last.
    const char* chord;
    Key key;
    unsigned modifiers;
    // The expected text in UTF-8, empty for a key that types nothing.
    const char* text;
};

class KeysOnXvfb : public PlatformOnXvfb, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysOnXvfb, KeyArrivesWithModifiersAndText) {
    const KeyCase& c = GetParam();
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({0, 0, 200, 100}), events, nullptr);
    ASSERT_NE(id, None);
    // Keys go to the window with the focus, so typing has to wait until it has it.
    ASSERT_TRUE(pumpUntil([&] { return events.saw("activated"); }));
    session_.key(c.chord);
    // Modifier keys arrive as presses of their own, before the key they modify.
    const auto presses =
        static_cast<std::size_t>(std::count(c.chord, c.chord + std::strlen(c.chord), '+') + 1);
    // One press for each part of the chord: "ctrl+shift+v" has two '+' and so makes three presses,
    // the last being V itself.
    ASSERT_TRUE(pumpUntil([&] { return events.keys.size() >= presses; }));
    EXPECT_EQ(events.keys.back().key, c.key);
    EXPECT_EQ(events.keys.back().modifiers, c.modifiers);
    EXPECT_EQ(events.keys.back().text, c.text);
}

using tk::platform::Alt;
using tk::platform::Ctrl;
using tk::platform::NoModifier;
using tk::platform::Shift;

// Key{} stands for keys the platform reports by their text alone, such as q or the accented
// letters. Ctrl leaves the text empty while Alt keeps it, and Shift changes the text to "A" but
// not the key.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysOnXvfb,
    ::testing::Values(KeyCase{"Return", Key::Enter, NoModifier, ""},
                      KeyCase{"KP_Enter", Key::Enter, NoModifier, ""},
                      KeyCase{"space", Key::Space, NoModifier, " "}, KeyCase{"Tab", Key::Tab, NoModifier, ""},
                      KeyCase{"shift+Tab", Key::Tab, Shift, ""},
                      KeyCase{"Escape", Key::Escape, NoModifier, ""}, KeyCase{"ctrl+c", Key::C, Ctrl, ""},
                      KeyCase{"ctrl+shift+v", Key::V, Ctrl | Shift, ""}, KeyCase{"alt+x", Key::X, Alt, "x"},
                      KeyCase{"a", Key::A, NoModifier, "a"}, KeyCase{"shift+a", Key::A, Shift, "A"},
                      KeyCase{"q", Key{}, NoModifier, "q"}, KeyCase{"egrave", Key{}, NoModifier, "\xc3\xa8"},
                      KeyCase{"ograve", Key{}, NoModifier, "\xc3\xb2"},
                      KeyCase{"EuroSign", Key{}, NoModifier, "\xe2\x82\xac"}),
    [](const auto& testInfo) {
        std::string name;
        // A '+' is not accepted in a GoogleTest name, so "ctrl+c" becomes "ctrl_c". The cast is
        // there because isalnum is undefined for negative values.
        for (const char ch : std::string(testInfo.param.chord))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(PlatformOnXvfb, HeldKeyRepeatsAsPressesWithoutReleases) {
    // A button that clicks when Space is released must click once however long Space is held.
    RecordedEvents events;
    ASSERT_NE(show(mainWindowOptions({0, 0, 200, 100}), events, nullptr).second, None);
    ASSERT_TRUE(pumpUntil([&] { return events.saw("activated"); }));
    // XTest takes key codes, which depend on the server's keyboard map, so the code is looked up.
    const KeyCode space = XKeysymToKeycode(session_.display(), XK_space);
    XTestFakeKeyEvent(session_.display(), space, True, CurrentTime);
    // Without this the press could sit in Xlib's output buffer, and the key would not be held
    // during the wait.
    XSync(session_.display(), False);
    // The result is not checked here, so that the key is let go below even when too few repeats
    // came. The number of presses is checked at the end.
    pumpUntil([&] { return events.keys.size() >= 3u; }, std::chrono::seconds(3));
    XTestFakeKeyEvent(session_.display(), space, False, CurrentTime);
    XSync(session_.display(), False);
    ASSERT_TRUE(pumpUntil([&] { return events.keyReleases > 0; }));
    // Leaves time for stray events to arrive before the final counts.
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_GE(events.keys.size(), 3u);
    EXPECT_EQ(events.keyReleases, 1);
}

}  // namespace
}  // namespace e2e
