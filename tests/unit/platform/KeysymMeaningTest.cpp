#include <gtest/gtest.h>

#include <vector>

#include "toolkit/platform/keysyms/KeysymMeaning.h"

namespace tk::platform::keysyms {
namespace {

// Keysyms of other scripts, by their X numbers.
constexpr Keysym Cyrillic_es = 0x6d3;  // the key of C on a Russian keyboard
constexpr Keysym Cyrillic_ES = 0x6f3;
constexpr Keysym Cyrillic_em = 0x6cd;  // V
constexpr Keysym Cyrillic_yu = 0x6c0;  // the key of '.' on a US keyboard
constexpr Keysym Greek_psi = 0x7f8;    // C on a Greek keyboard
constexpr Keysym period = 0x2e;
constexpr Keysym slash = 0x2f;
constexpr Keysym q = 0x71;
constexpr Keysym digit1 = 0x31;

struct PressCase {
    const char* what;
    Keysym pressed;
    std::vector<Keysym> groups;
    Key key;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.what;
}

class KeyOfPress : public testing::TestWithParam<PressCase> {};

TEST_P(KeyOfPress, LettersByTheLatinLetterTheKeyBears) {
    EXPECT_EQ(keyOfPress(GetParam().pressed, GetParam().groups), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeyOfPress,
    testing::Values(
        PressCase{"Latin layout", 'c', {'c'}, Key::C},
        PressCase{"Latin capital (Shift held)", 'C', {'c'}, Key::C},
        PressCase{"Latin letter with no meaning", q, {q}, Key::None},
        PressCase{"Cyrillic group over a US first group", Cyrillic_es, {'c', Cyrillic_es}, Key::C},
        PressCase{"Cyrillic capital", Cyrillic_ES, {'c', Cyrillic_es}, Key::C},
        PressCase{"Cyrillic first, US second", Cyrillic_em, {Cyrillic_em, 'v'}, Key::V},
        PressCase{"Greek", Greek_psi, {'c', Greek_psi}, Key::C},
        PressCase{"first Latin group decides, not the last", Cyrillic_es, {Cyrillic_es, 'x', 'c'}, Key::X},
        PressCase{"first Latin group bears a letter with no meaning", Cyrillic_es, {q, 'c'}, Key::None},
        PressCase{"Cyrillic alone: no Latin letter to go by", Cyrillic_es, {Cyrillic_es}, Key::None},
        PressCase{
            "key that bears punctuation in the US group", Cyrillic_yu, {period, Cyrillic_yu}, Key::None},
        // The active group decides when it gives a Latin letter or a named key: a second
        // Latin layout is never overruled by the first.
        PressCase{"German z over a US y", 'z', {'y', 'z'}, Key::Z},
        PressCase{"German y over a US z", 'y', {'z', 'y'}, Key::None},
        PressCase{"named key", Return, {Return, Return}, Key::Enter},
        PressCase{"punctuation in the active group", period, {slash, period}, Key::None},
        PressCase{"digit", digit1, {digit1, digit1}, Key::None},
        PressCase{"nothing known of the groups", Cyrillic_es, {}, Key::None}));

struct NamedCase {
    Keysym keysym;
    Key key;
};

TEST(KeyFromKeysym, MainAndKeypadKeysMeanTheSame) {
    const NamedCase cases[] = {
        {Return, Key::Enter},
        {KP_Enter, Key::Enter},
        {space, Key::Space},
        {KP_Space, Key::Space},
        {Tab, Key::Tab},
        {ISO_Left_Tab, Key::Tab},
        {KP_Tab, Key::Tab},
        {Escape, Key::Escape},
        {BackSpace, Key::Backspace},
        {Delete, Key::Delete},
        {KP_Delete, Key::Delete},
        {Insert, Key::Insert},
        {KP_Insert, Key::Insert},
        {Left, Key::Left},
        {KP_Left, Key::Left},
        {Right, Key::Right},
        {KP_Right, Key::Right},
        {Up, Key::Up},
        {KP_Up, Key::Up},
        {Down, Key::Down},
        {KP_Down, Key::Down},
        {Home, Key::Home},
        {KP_Home, Key::Home},
        {End, Key::End},
        {KP_End, Key::End},
        {Prior, Key::PageUp},
        {KP_Prior, Key::PageUp},
        {Next, Key::PageDown},
        {KP_Next, Key::PageDown},
        {'a', Key::A},
        {'A', Key::A},
        {'x', Key::X},
        {'Z', Key::Z},
        // Neighbours of the letters: '@' and '[' sit next to 'A' and 'Z', '`' and '{' next to
        // 'a' and 'z'; the lower-casing must not make letters of them.
        {'@', Key::None},
        {'[', Key::None},
        {'`', Key::None},
        {'{', Key::None},
        {0xe3 /* atilde */, Key::None},
        {0xffc4 /* F4 */, Key::None},
    };
    for (const auto& [keysym, key] : cases) EXPECT_EQ(keyFromKeysym(keysym), key) << std::hex << keysym;
}

TEST(TypedText, ControlCharactersTypeNothing) {
    EXPECT_EQ(typedText("\x03"), "");  // Ctrl+C
    EXPECT_EQ(typedText("\r"), "");
    EXPECT_EQ(typedText("\x7F"), "");
    EXPECT_EQ(typedText("с"), "с");
    EXPECT_EQ(typedText("è"), "è");
}

}  // namespace
}  // namespace tk::platform::keysyms
