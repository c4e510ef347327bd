#pragma once

// What a key event means to the core: the key, the modifiers held, the character typed.

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

// The key `event` means, `pressed` being the keysym its lookup gave, by the rule Event.h
// states for letters (keysyms::keyOfPress); it reads the key's keysyms in every group.
Key keyOfEvent(const XKeyEvent& event, KeySym pressed);

unsigned modifiersFromState(unsigned state);

}  // namespace tk::platform::x11
