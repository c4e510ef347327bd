#pragma once

// The system's caret, never shown, kept where the focused text box's caret is drawn:
// magnifiers and readers follow the system caret, which a program that draws its own cannot
// otherwise give them. One per thread, as Windows has it, owned by the window that holds the
// keys.

#include "toolkit/platform/Accessibility.h"
#include "toolkit/platform/win32/Windows.h"

namespace tk::platform::win32 {

class SystemCaret {
public:
    // From the window's latest description: made, moved, or given up.
    void follow(HWND window, const AccessibleTree& tree);
    // Gives it up if the window still owns it.
    void drop(HWND window);

private:
    gfx::Size size_;
};

}  // namespace tk::platform::win32
