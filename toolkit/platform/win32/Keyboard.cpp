/*
 * Translates Win32 key input into the toolkit's terms: virtual-key codes into Key values, the
 * thread's key state into modifier bits, and typed UTF-16 units into UTF-8. The functions are
 * independent and keep no state.
 */
#include "toolkit/platform/win32/Keyboard.h"

#include "toolkit/platform/win32/Windows.h"
#include "toolkit/unicode/Utf16.h"
#include "toolkit/unicode/Utf8.h"

namespace tk::platform::win32 {

Key keyFromVirtualKey(unsigned virtualKey) {
    switch (virtualKey) {
        case VK_RETURN:
            return Key::Enter;
        case VK_SPACE:
            return Key::Space;
        case VK_TAB:
            return Key::Tab;
        case VK_ESCAPE:
            return Key::Escape;
        case VK_BACK:
            return Key::Backspace;
        case VK_DELETE:
            return Key::Delete;
        case VK_INSERT:
            return Key::Insert;
        case VK_LEFT:
            return Key::Left;
        case VK_RIGHT:
            return Key::Right;
        case VK_UP:
            return Key::Up;
        case VK_DOWN:
            return Key::Down;
        case VK_HOME:
            return Key::Home;
        case VK_END:
            return Key::End;
        case VK_PRIOR:
            return Key::PageUp;
        case VK_NEXT:
            return Key::PageDown;
        // A letter's virtual-key code is its upper-case ASCII code, with or without Shift. Letters
        // not listed give Key::None.
        case 'A':
            return Key::A;
        case 'C':
            return Key::C;
        case 'V':
            return Key::V;
        case 'X':
            return Key::X;
        case 'Z':
            return Key::Z;
        default:
            return Key::None;  // a key with no meaning of its own
    }
}

unsigned heldModifiers() {
    // The high bit means the key is down; the low bit, the toggle state, is masked out.
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    unsigned modifiers = NoModifier;
    if (held(VK_SHIFT)) modifiers |= Shift;
    if (held(VK_CONTROL)) modifiers |= Ctrl;
    // VK_MENU is the Alt key. On layouts with AltGr, that key reports both Ctrl and Alt.
    if (held(VK_MENU)) modifiers |= Alt;
    return modifiers;
}

std::string typedText(const std::wstring& units) {
    // The units are converted together, since a character beyond U+FFFF comes as two surrogates
    // that mean nothing apart. A single control character then empties the whole text.
    std::string text = unicode::wideToUtf8(units);
    return unicode::hasControlCharacter(text) ? std::string() : text;
}

}  // namespace tk::platform::win32
