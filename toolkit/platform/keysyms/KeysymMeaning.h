#pragma once

// What a key press read as keysyms means to the core: the key and the text it types.

#include <span>
#include <string>

#include "toolkit/platform/Event.h"
#include "toolkit/platform/keysyms/Keysyms.h"

namespace tk::platform::keysyms {

// The key a Latin letter names, either case (Ctrl+C copies); Key::None for the letters
// with no meaning of their own. Keysyms and DOM key names spell the letters alike.
Key letterKey(char letter);

// The key one keysym names; Key::None for the rest.
Key keyFromKeysym(Keysym keysym);

// The key a press means, by the rule Event.h states for letters: `pressed` is the keysym of
// the active group (modifiers applied); `groups` holds the same key's first-level keysym in
// each group of the keymap, in order. When `pressed` names no key and is no Latin letter, the
// first group whose keysym is a Latin letter decides, so Ctrl+C copies under a Cyrillic
// layout too.
Key keyOfPress(Keysym pressed, std::span<const Keysym> groups);

// The text a key types, empty when it holds a control character (Ctrl+C gives U+0003, Enter
// CR, Tab HT): those keys act through KeyEvent::key.
std::string typedText(std::string utf8);

}  // namespace tk::platform::keysyms
