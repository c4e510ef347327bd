#include "toolkit/platform/x11/Keyboard.h"

#include "toolkit/platform/x11/Xlib.h"
#include "toolkit/unicode/Utf8.h"

namespace tk::platform::x11 {

Key keyFromKeysym(KeySym keysym) {
    switch (keysym) {
        case XK_Return:
        case XK_KP_Enter:
            return Key::Enter;
        case XK_space:
        case XK_KP_Space:
            return Key::Space;
        case XK_Tab:
        case XK_KP_Tab:
        case XK_ISO_Left_Tab:
            return Key::Tab;
        case XK_Escape:
            return Key::Escape;
        case XK_BackSpace:
            return Key::Backspace;
        case XK_Delete:
        case XK_KP_Delete:
            return Key::Delete;
        case XK_Insert:
        case XK_KP_Insert:
            return Key::Insert;
        case XK_Left:
        case XK_KP_Left:
            return Key::Left;
        case XK_Right:
        case XK_KP_Right:
            return Key::Right;
        case XK_Up:
        case XK_KP_Up:
            return Key::Up;
        case XK_Down:
        case XK_KP_Down:
            return Key::Down;
        case XK_Home:
        case XK_KP_Home:
            return Key::Home;
        case XK_End:
        case XK_KP_End:
            return Key::End;
        case XK_Prior:
        case XK_KP_Prior:
            return Key::PageUp;
        case XK_Next:
        case XK_KP_Next:
            return Key::PageDown;
        case XK_a:
        case XK_A:
            return Key::A;
        case XK_c:
        case XK_C:
            return Key::C;
        case XK_v:
        case XK_V:
            return Key::V;
        case XK_x:
        case XK_X:
            return Key::X;
        case XK_z:
        case XK_Z:
            return Key::Z;
        default:
            return Key{};  // a key with no meaning of its own
    }
}

unsigned modifiersFromState(unsigned state) {
    unsigned modifiers = NoModifier;
    if (state & ShiftMask) modifiers |= Shift;
    if (state & ControlMask) modifiers |= Ctrl;
    if (state & Mod1Mask) modifiers |= Alt;
    return modifiers;
}

std::string typedText(std::string utf8) {
    return unicode::hasControlCharacter(utf8) ? std::string() : utf8;
}

}  // namespace tk::platform::x11
