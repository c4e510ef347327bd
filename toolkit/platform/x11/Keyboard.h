#pragma once

// What a key event means to the core: the key, the modifiers held, the character typed.

#include <string>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

Key keyFromKeysym(KeySym keysym);

unsigned modifiersFromState(unsigned state);

// The text a key types, with control characters (Ctrl+C gives U+0003, Enter CR, Tab HT)
// dropped: those keys act through KeyEvent::key.
std::string typedText(std::string utf8);

}  // namespace tk::platform::x11
