#include "toolkit/platform/win32/Win32Platform.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

#include "toolkit/platform/win32/Clipboard.h"
#include "toolkit/platform/win32/Density.h"
#include "toolkit/platform/win32/Win32Window.h"
#include "toolkit/unicode/Utf16.h"

namespace tk::platform {

std::unique_ptr<Platform> openWin32Platform() {
    return std::make_unique<win32::Win32Platform>();
}

}  // namespace tk::platform

namespace tk::platform::win32 {
namespace {

using SystemParametersForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

// The system's metrics at a density: Windows 10 and later compute them for any; older ones
// only know their own, which is the density the program was given at start.
bool nonClientMetricsAt(int pixelsPerInch, NONCLIENTMETRICSW& metrics) {
    metrics.cbSize = sizeof metrics;
    const auto forDpi = reinterpret_cast<SystemParametersForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (forDpi &&
        forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(pixelsPerInch)))
        return true;
    return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
}

}  // namespace

Win32Platform::Win32Platform() : pixelsPerInch_(screenDensity()) {
    WindowTraits traits;
    traits.owner = HWND_MESSAGE;
    clipboardWindow_ = win32::createWindow(traits, *this);
}

Win32Platform::~Win32Platform() {
    forget(clipboardWindow_);
    DestroyWindow(clipboardWindow_);
}

std::string Win32Platform::executablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;; path.resize(path.size() * 2)) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A path cut to the buffer fills it exactly.
        if (n < path.size()) {
            path.resize(n);
            return unicode::wideToUtf8(path);
        }
    }
}

std::optional<gfx::Size> Win32Platform::desktopSize() const {
    // Asked each time: monitors come and go.
    return gfx::Size{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::optional<gfx::FontSpec> Win32Platform::messageFont() const {
    NONCLIENTMETRICSW metrics{};
    if (!nonClientMetricsAt(pixelsPerInch_, metrics)) return std::nullopt;
    const LOGFONTW& font = metrics.lfMessageFont;
    const std::wstring_view name(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE));
    if (name.empty() || font.lfHeight == 0) return std::nullopt;
    gfx::FontSpec message;
    message.name = unicode::wideToUtf8(name);
    message.height = std::clamp<int>(font.lfHeight, -gfx::kMaxFontHeight, gfx::kMaxFontHeight);
    message.bold = font.lfWeight >= FW_SEMIBOLD;
    message.italic = font.lfItalic != 0;
    return message;
}

std::unique_ptr<Window> Win32Platform::createWindow(const WindowOptions& options, EventSink& events) {
    return std::make_unique<Win32Window>(*this, options, events, shared_);
}

void Win32Platform::waitForEvents(std::optional<std::chrono::milliseconds> timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
    for (;;) {
        if (dispatchWaiting()) return;
        DWORD wait = INFINITE;
        if (timeout) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return;
            wait = static_cast<DWORD>(std::min<std::chrono::milliseconds::rep>(left.count(), INFINITE - 1));
        }
        // MWMO_INPUTAVAILABLE: input already seen by an earlier peek still ends the wait.
        MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool Win32Platform::dispatchWaiting() {
    const std::uint64_t before = shared_.pushed;
    shared_.readerArrived = false;
    MSG message;
    // A reader that just came is answered from the program's description of the window, which
    // the program makes in the turn this wait ends for: its next question (a posted message,
    // as COM delivers calls) waits until then. So messages sent from other threads, its first
    // question among them, are taken apart from the posted ones, and looked at in between.
    for (;;) {
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (shared_.readerArrived) break;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_PAINT))
            break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        rethrowPendingError();
    }
    return shared_.pushed != before || shared_.readerArrived;
}

void Win32Platform::setClipboardText(const std::string& utf8) {
    writeClipboardText(clipboardWindow_, utf8);
}

LRESULT Win32Platform::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tk::platform::win32
