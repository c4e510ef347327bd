#pragma once

// What a key message means to the core: the key, the modifiers held, the character typed.

#include <string>

#include "toolkit/platform/Event.h"

namespace tk::platform::win32 {

// The key a WM_KEYDOWN/WM_KEYUP virtual-key code names; Key::None for the rest.
Key keyFromVirtualKey(unsigned virtualKey);

// The modifiers held while the message being handled was made (GetKeyState).
unsigned heldModifiers();

// The UTF-8 of the characters a key typed (its WM_CHAR units), empty for control
// characters (Ctrl+C gives U+0003, Enter CR, Tab HT): those keys act through KeyEvent::key.
std::string typedText(const std::wstring& units);

}  // namespace tk::platform::win32
