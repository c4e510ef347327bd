// The Windows benchmark's floor: the least a Win32 program does to show what Corvalina shows at
// start-up in kind: one 544×375 window with the system's sizeable frame, centred on the whole
// virtual screen as Corvalina places its own, and one line of GDI text in "MS Sans Serif", the
// program's window font. It ends when the window is closed.

#include <windows.h>

namespace {

constexpr int width = 544, height = 375;
constexpr wchar_t text[] = L"Corvalina";

HFONT windowFont = nullptr;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            const HGDIOBJ previous = SelectObject(dc, windowFont);
            SetBkMode(dc, TRANSPARENT);
            TextOutW(dc, 221, 175, text, static_cast<int>(sizeof text / sizeof text[0] - 1));
            SelectObject(dc, previous);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // 8 points at the screen's logical pixels: -11 at 96.
    HDC screen = GetDC(nullptr);
    const int logicalPixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    windowFont = CreateFontW(-MulDiv(8, logicalPixels, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = L"FloorWindow";
    if (!RegisterClassW(&windowClass)) return 1;

    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN) + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN) + (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"floor", WS_OVERLAPPEDWINDOW, left, top,
                                  width, height, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(windowFont);
    return static_cast<int>(message.wParam);
}
