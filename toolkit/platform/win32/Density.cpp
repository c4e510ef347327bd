#include "toolkit/platform/win32/Density.h"

namespace tk::platform::win32 {

int screenDensity() {
    HDC screen = GetDC(nullptr);
    const int ppi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return ppi > 0 ? ppi : 96;
}

int windowDensity(HWND window) {
    // Looked up at run time: Windows before 10 and some Wine versions lack it.
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto forWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const UINT ppi = forWindow && window ? forWindow(window) : 0;
    return ppi > 0 ? static_cast<int>(ppi) : screenDensity();
}

}  // namespace tk::platform::win32
