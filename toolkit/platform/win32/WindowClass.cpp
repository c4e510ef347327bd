/*
 * Registers the two window classes and carries each window's messages to its MessageTarget.
 * createWindow hands the target to CreateWindowExW, windowProcedure keeps it in the window's user
 * data at WM_NCCREATE and looks it up there for later messages. An exception from a handler is
 * parked in pendingError until rethrowPendingError raises it outside the system's dispatch.
 */
#include "toolkit/platform/win32/WindowClass.h"

#include <stdexcept>
#include <utility>

#include "toolkit/unicode/Utf16.h"

namespace tk::platform::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"TkWindow";
// Dialogs have a class of their own that, as the system's dialog class, carries no icon: no
// system then finds one to draw in a box's caption.
constexpr wchar_t kDialogClass[] = L"TkDialog";

// The program has one thread, the one that made every window.
std::exception_ptr pendingError;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // Stored before the lookup below, so the target already gets WM_NCCREATE, while
        // CreateWindowExW has yet to return the handle.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* target = reinterpret_cast<MessageTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent ahead of WM_NCCREATE find no target. While an error waits, no window's handler
    // is entered, whichever window raised it.
    if (!target || pendingError) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return target->handleMessage(window, message, wParam, lParam);
    } catch (...) {
        pendingError = std::current_exception();
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerClass(const wchar_t* name) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // No background brush: the client is painted from the kept canvas, never erased first.
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass)) throw std::runtime_error("RegisterClassEx: " + lastErrorText());
}

void registerClassesOnce() {
    // The static's initializer runs once; registering the same class name again would fail.
    static const bool registered = [] {
        registerClass(kWindowClass);
        registerClass(kDialogClass);
        return true;
    }();
    (void)registered;
}

}  // namespace

// The window keeps only a pointer to the target, which must outlive it or be cut off with forget()
// first.
HWND createWindow(const WindowTraits& traits, MessageTarget& target) {
    registerClassesOnce();
    HWND window = CreateWindowExW(traits.extendedStyle, traits.dialog ? kDialogClass : kWindowClass,
                                  traits.caption ? traits.caption->c_str() : L"", traits.style,
                                  traits.outer.left, traits.outer.top, traits.outer.right - traits.outer.left,
                                  traits.outer.bottom - traits.outer.top, traits.owner, nullptr,
                                  GetModuleHandleW(nullptr), &target);
    if (!window) throw std::runtime_error("CreateWindowEx: " + lastErrorText());
    return window;
}

void forget(HWND window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

void rethrowPendingError() {
    // The slot is emptied before the throw, so handlers run again afterwards and the error is
    // raised once.
    if (pendingError) std::rethrow_exception(std::exchange(pendingError, nullptr));
}

std::string lastErrorText() {
    // Read first, since the calls below can overwrite the thread's error code.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason(text ? text : L"", length);
    if (text) LocalFree(text);
    // System messages end in a full stop and line break: "Access is denied.\r\n" for code 5
    // becomes "Access is denied (5)". Without a system text the result is "error (5)".
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.'))
        reason.pop_back();
    return (reason.empty() ? std::string("error") : unicode::wideToUtf8(reason)) + " (" +
           std::to_string(code) + ")";
}

}  // namespace tk::platform::win32
