#include "toolkit/platform/win32/MsaaTerms.h"

#include "toolkit/platform/win32/ComLibraries.h"

namespace tk::platform::win32 {

long msaaRole(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::Window:
            return ROLE_SYSTEM_CLIENT;
        case AccessibleRole::Dialog:
            return ROLE_SYSTEM_DIALOG;
        case AccessibleRole::PushButton:
            return ROLE_SYSTEM_PUSHBUTTON;
        case AccessibleRole::Label:
            return ROLE_SYSTEM_STATICTEXT;
        case AccessibleRole::Text:
            return ROLE_SYSTEM_TEXT;
        case AccessibleRole::Image:
            return ROLE_SYSTEM_GRAPHIC;
    }
    return ROLE_SYSTEM_CLIENT;
}

long msaaState(const AccessibleNode& node, const AccessibleNode& window) {
    long state = 0;
    const bool isWindow = &node == &window;
    if (!node.has(Visible)) state |= STATE_SYSTEM_INVISIBLE;
    // A disabled window's controls are unavailable too: they take no press.
    if (!node.has(Enabled) || !window.has(Enabled)) state |= STATE_SYSTEM_UNAVAILABLE;
    if (node.has(Focusable) || (isWindow && node.has(Visible))) state |= STATE_SYSTEM_FOCUSABLE;
    // Windows calls focused only what takes the keys now: nothing of an inactive window.
    if (window.has(Active) && node.has(Focused)) state |= STATE_SYSTEM_FOCUSED;
    if (node.has(IsDefault)) state |= STATE_SYSTEM_DEFAULT;
    // Windows' static text and read-only edit boxes say read-only; an edit box its text may
    // be selected in either way.
    if (node.role == AccessibleRole::Label || (node.text && !node.has(Editable)))
        state |= STATE_SYSTEM_READONLY;
    if (node.text) state |= STATE_SYSTEM_SELECTABLE;
    if (!isWindow && node.has(Visible) && node.bounds.intersected(window.bounds).empty())
        state |= STATE_SYSTEM_OFFSCREEN;
    return state;
}

}  // namespace tk::platform::win32
