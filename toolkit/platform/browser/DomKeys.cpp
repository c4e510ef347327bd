#include "toolkit/platform/browser/DomKeys.h"

#include <array>
#include <utility>

#include "toolkit/platform/keysyms/KeysymMeaning.h"

namespace tk::platform::browser {
namespace {

constexpr std::array<std::pair<std::string_view, Key>, 15> kNamedKeys{{
    {"Enter", Key::Enter},
    {"Tab", Key::Tab},
    {"Escape", Key::Escape},
    {"Backspace", Key::Backspace},
    {"Delete", Key::Delete},
    {"Insert", Key::Insert},
    {"ArrowLeft", Key::Left},
    {"ArrowRight", Key::Right},
    {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},
    {"Home", Key::Home},
    {"End", Key::End},
    {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},
    {" ", Key::Space},
}};

bool isLatinLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A name the DOM gives a key that types nothing ("Shift", "F5", "Dead") is a word; the key
// that types a character is named by that one character.
bool isOneCharacter(std::string_view key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length;
}

}  // namespace

KeyEvent keyFromDom(std::string_view key, std::string_view code, unsigned modifiers) {
    KeyEvent event;
    event.modifiers = modifiers;
    for (const auto& [name, meaning] : kNamedKeys)
        if (key == name) event.key = meaning;
    if (!isOneCharacter(key)) return event;
    if (key.size() == 1 && isLatinLetter(key[0]))
        event.key = keysyms::letterKey(key[0]);
    else if ((modifiers & Ctrl) && code.size() == 4 && code.starts_with("Key"))
        event.key = keysyms::letterKey(code[3]);  // the letter's place on a US keyboard
    // With Ctrl held a key gives a command, not a character, as on the desktop; Ctrl with Alt
    // is how Windows reports AltGr, whose characters are typed.
    const bool command = (modifiers & Ctrl) && !(modifiers & Alt);
    if (!command) event.text = keysyms::typedText(std::string(key));
    return event;
}

}  // namespace tk::platform::browser
