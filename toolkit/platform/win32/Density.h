#pragma once

// The density a window is shown at. Windows 10 gives each monitor its own and tells a
// window aware of that (the program's manifest says it is) when it moves to another;
// older systems, and Wine where it lacks the call, know one for the whole screen.

#include "toolkit/platform/win32/Windows.h"

namespace tk::platform::win32 {

// The message that reports a window's new density, where the headers are older than it.
inline constexpr UINT kDensityChangedMessage = 0x02E0;

// The screen's logical density, 96 when the system gives none.
int screenDensity();
// The window's density where the system knows one per window, else the screen's.
int windowDensity(HWND window);

}  // namespace tk::platform::win32
