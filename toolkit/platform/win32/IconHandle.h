#pragma once

// The program's icon as the system's icon object, owned: the title bar and the taskbar
// entry show it.

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/win32/Windows.h"

namespace tk::platform::win32 {

class IconHandle {
public:
    // No icon (a null or empty `icon`) leaves the system's default in place.
    explicit IconHandle(const Icon* icon);
    ~IconHandle();
    IconHandle(const IconHandle&) = delete;
    IconHandle& operator=(const IconHandle&) = delete;

    // Shows the icon as `window`'s big and small icon.
    void applyTo(HWND window) const;

private:
    HICON icon_ = nullptr;
};

}  // namespace tk::platform::win32
