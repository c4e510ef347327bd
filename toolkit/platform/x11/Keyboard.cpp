/*
 * Translates an X key event into the toolkit's key and modifier values, with two independent
 * functions that keep no state.
 */
#include "toolkit/platform/x11/Keyboard.h"

#include <array>

#include "toolkit/platform/keysyms/KeysymMeaning.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

Key keyOfEvent(const XKeyEvent& event, KeySym pressed) {
    // Level 0 is the unshifted keysym, so holding Shift does not change what the groups contain.
    std::array<keysyms::Keysym, XkbNumKbdGroups> groups{};
    for (std::size_t group = 0; group < groups.size(); ++group)
        groups[group] = static_cast<keysyms::Keysym>(XkbKeycodeToKeysym(
            event.display, static_cast<KeyCode>(event.keycode), static_cast<int>(group), 0));
    return keysyms::keyOfPress(static_cast<keysyms::Keysym>(pressed), groups);
}

unsigned modifiersFromState(unsigned state) {
    // Only these three are carried over; Caps Lock and mouse button bits in the state are dropped.
    unsigned modifiers = NoModifier;
    if (state & ShiftMask) modifiers |= Shift;
    if (state & ControlMask) modifiers |= Ctrl;
    if (state & Mod1Mask) modifiers |= Alt;
    return modifiers;
}

}  // namespace tk::platform::x11
