// Lists the top-level windows of the Wine session for the end-to-end tests, which see the
// virtual desktop only as one X window: one line per window, tab-separated, as
//   handle owner visible enabled icon outer(l t r b) client-origin(x y) client-size(w h) class caption
// with the caption in UTF-8. Run under Wine in the tested program's session.

#include <cstdio>
#include <string>

#include "toolkit/platform/win32/Windows.h"
#include "toolkit/unicode/Utf16.h"

namespace {

// Whether the system finds an icon to draw in the window's caption: the window's own, or
// its class's.
bool hasIcon(HWND window) {
    for (const WPARAM size : {ICON_SMALL, ICON_BIG})
        if (SendMessageW(window, WM_GETICON, size, 0)) return true;
    return GetClassLongPtrW(window, GCLP_HICONSM) || GetClassLongPtrW(window, GCLP_HICON);
}

BOOL CALLBACK listWindow(HWND window, LPARAM) {
    wchar_t caption[512] = {};
    wchar_t className[256] = {};
    GetWindowTextW(window, caption, 512);
    GetClassNameW(window, className, 256);
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%llu\t%llu\t%d\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%s\t%s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetWindow(window, GW_OWNER))),
                IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0, hasIcon(window) ? 1 : 0,
                outer.left, outer.top, outer.right, outer.bottom, origin.x, origin.y, client.right,
                client.bottom, tk::unicode::wideToUtf8(className).c_str(), tk::unicode::wideToUtf8(caption).c_str());
    return TRUE;
}

}  // namespace

int main() {
    EnumWindows(listWindow, 0);
    return 0;
}
