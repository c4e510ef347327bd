/*
 * Turns the keysyms of a key press into the key the toolkit acts on, and filters the text typed
 * with it. keyOfPress asks keyFromKeysym about the active keysym first and looks through the
 * groups only when that gives no key and the keysym is no Latin letter. Letters on both routes end
 * in letterKey, so a shortcut means the same whichever group supplied it.
 */
#include "toolkit/platform/keysyms/KeysymMeaning.h"

#include "toolkit/unicode/Utf8.h"

namespace tk::platform::keysyms {
namespace {

bool isLatinLetter(Keysym keysym) {
    return (keysym >= a && keysym <= z) || (keysym >= A && keysym <= Z);
}

}  // namespace

Key letterKey(char letter) {
    // Setting bit 0x20 folds case: 'C' is 0x43 and becomes 0x63, 'c'.
    switch (letter | 0x20) {  // lower case
        case 'a':
            return Key::A;
        case 'c':
            return Key::C;
        case 'v':
            return Key::V;
        case 'x':
            return Key::X;
        case 'z':
            return Key::Z;
        default:
            return Key::None;  // a letter with no meaning of its own
    }
}

Key keyFromKeysym(Keysym keysym) {
    // isLatinLetter has bounded the value to 0x41..0x7a, so the cast to char loses nothing.
    if (isLatinLetter(keysym)) return letterKey(static_cast<char>(keysym));
    switch (keysym) {
        case Return:
        case KP_Enter:
            return Key::Enter;
        case space:
        case KP_Space:
            return Key::Space;
        case Tab:
        case KP_Tab:
        case ISO_Left_Tab:
            return Key::Tab;
        case Escape:
            return Key::Escape;
        case BackSpace:
            return Key::Backspace;
        case Delete:
        case KP_Delete:
            return Key::Delete;
        case Insert:
        case KP_Insert:
            return Key::Insert;
        case Left:
        case KP_Left:
            return Key::Left;
        case Right:
        case KP_Right:
            return Key::Right;
        case Up:
        case KP_Up:
            return Key::Up;
        case Down:
        case KP_Down:
            return Key::Down;
        case Home:
        case KP_Home:
            return Key::Home;
        case End:
        case KP_End:
            return Key::End;
        case Prior:
        case KP_Prior:
            return Key::PageUp;
        case Next:
        case KP_Next:
            return Key::PageDown;
        default:
            return Key::None;  // a key with no meaning of its own
    }
}

Key keyOfPress(Keysym pressed, std::span<const Keysym> groups) {
    const Key key = keyFromKeysym(pressed);
    // A Latin letter without a meaning stops here: b stays Key::None even if another group has c
    // on that key, or Ctrl+B would copy.
    if (key != Key::None || isLatinLetter(pressed)) return key;
    for (const Keysym inGroup : groups)
        if (isLatinLetter(inGroup)) return letterKey(static_cast<char>(inGroup));
    return Key::None;
}

std::string typedText(std::string utf8) {
    // One control character empties the whole string.
    return unicode::hasControlCharacter(utf8) ? std::string() : utf8;
}

}  // namespace tk::platform::keysyms
