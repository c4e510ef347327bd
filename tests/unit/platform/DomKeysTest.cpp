// The web page's backend without a page: what a key the DOM names means.

#include <gtest/gtest.h>

#include "toolkit/platform/browser/DomKeys.h"

namespace tk::platform::browser {
namespace {

struct DomKeyCase {
    const char* key;
    const char* code;
    unsigned modifiers;
    Key expectedKey;
    const char* expectedText;
};

TEST(DomKeys, MeanWhatTheSameKeysMeanOnTheDesktop) {
    const DomKeyCase cases[] = {
        {"a", "KeyA", NoModifier, Key::A, "a"},
        {"A", "KeyA", Shift, Key::A, "A"},
        {"q", "KeyQ", NoModifier, Key::None, "q"},  // a letter with no meaning of its own
        {"è", "BracketLeft", NoModifier, Key::None, "è"},
        {"😀", "", NoModifier, Key::None, "😀"},  // four bytes of UTF-8 are one character
        {" ", "Space", NoModifier, Key::Space, " "},
        {"Enter", "Enter", NoModifier, Key::Enter, ""},
        {"Tab", "Tab", Shift, Key::Tab, ""},
        {"ArrowLeft", "ArrowLeft", Shift | Ctrl, Key::Left, ""},
        {"PageDown", "PageDown", NoModifier, Key::PageDown, ""},
        {"c", "KeyC", Ctrl, Key::C, ""},            // a command types nothing
        {"с", "KeyC", Ctrl, Key::C, ""},            // Cyrillic es on the C key still copies
        {"€", "KeyE", Ctrl | Alt, Key::None, "€"},  // AltGr, as Windows reports it
        {"e", "KeyE", Alt, Key::None, "e"},
        {"Dead", "BracketLeft", NoModifier, Key::None, ""},  // its result comes as text later
        {"F5", "F5", NoModifier, Key::None, ""},
        {"Shift", "ShiftLeft", Shift, Key::None, ""},
        {"", "", NoModifier, Key::None, ""},
    };
    for (const DomKeyCase& c : cases) {
        const KeyEvent event = keyFromDom(c.key, c.code, c.modifiers);
        EXPECT_EQ(event.key, c.expectedKey) << c.key << " " << c.code;
        EXPECT_EQ(event.text, c.expectedText) << c.key << " " << c.code;
        EXPECT_EQ(event.modifiers, c.modifiers) << c.key;
    }
}

}  // namespace
}  // namespace tk::platform::browser
