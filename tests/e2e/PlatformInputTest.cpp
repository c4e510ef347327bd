// Keys typed through the server by their X names, modifiers held, reach the window's owner
// as the core expects them. What every backend keeps of pointer and keys (drags, press times,
// repeats, disabled windows) is the conformance suite's.

// clang-format off
#include "tests/e2e/PlatformFixture.h"
// clang-format on

#include <cctype>
#include <cstring>

namespace e2e {
namespace {

using tk::platform::Key;

struct KeyCase {
    const char* chord;
    Key key;
    unsigned modifiers;
    const char* text;
};

class KeysOnXvfb : public PlatformOnXvfb, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysOnXvfb, KeyArrivesWithModifiersAndText) {
    const KeyCase& c = GetParam();
    RecordedEvents events;
    const auto [window, id] = show(mainWindowOptions({0, 0, 200, 100}), events, nullptr);
    ASSERT_NE(id, None);
    ASSERT_TRUE(pumpUntil([&] { return events.saw("activated"); }));
    session_.key(c.chord);
    // Modifier keys arrive as presses of their own, before the key they modify.
    const auto presses =
        static_cast<std::size_t>(std::count(c.chord, c.chord + std::strlen(c.chord), '+') + 1);
    ASSERT_TRUE(pumpUntil([&] { return events.keys.size() >= presses; }));
    EXPECT_EQ(events.keys.back().key, c.key);
    EXPECT_EQ(events.keys.back().modifiers, c.modifiers);
    EXPECT_EQ(events.keys.back().text, c.text);
}

using tk::platform::Alt;
using tk::platform::Ctrl;
using tk::platform::NoModifier;
using tk::platform::Shift;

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
        for (const char ch : std::string(testInfo.param.chord))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
}  // namespace e2e
