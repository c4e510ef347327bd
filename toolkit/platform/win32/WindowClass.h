#pragma once

// Every window of the backend (forms, the taskbar entry, the clipboard's window) is of one
// window class, dialogs of another without an icon. Both classes' procedure hands each
// message to the object that made the window. The object is named at creation and
// forgotten with forget(): from then on the window's messages go to the system's default
// handling only.

#include <exception>
#include <string>

#include "toolkit/platform/win32/Windows.h"

namespace tk::platform::win32 {

class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

struct WindowTraits {
    const std::wstring* caption = nullptr;
    DWORD style = 0;
    DWORD extendedStyle = 0;
    RECT outer{};
    HWND owner = nullptr;  // or HWND_MESSAGE for a window that only takes messages
    bool dialog = false;
};

// Raises std::runtime_error, with the system's reason, when the window cannot be made.
HWND createWindow(const WindowTraits& traits, MessageTarget& target);

void forget(HWND window);

// An exception raised while a message was handled cannot cross the system's dispatch; it
// waits here and DispatchMessage's caller raises it again.
void rethrowPendingError();

// The system's reason for the calling thread's last failure, for error messages.
std::string lastErrorText();

}  // namespace tk::platform::win32
