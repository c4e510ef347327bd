#pragma once

// The platform on Win32. How it works: each window's procedure pushes the events of its
// messages into the program's queue as they are dispatched; waitForEvents waits in
// MsgWaitForMultipleObjectsEx (never polling) until a message arrives or the timeout has
// passed, then dispatches every message waiting. A message-only window of its own owns
// what the program puts on the clipboard.

#include <memory>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/win32/OpenWin32Platform.h"
#include "toolkit/platform/win32/WindowClass.h"
#include "toolkit/platform/win32/WindowShared.h"

namespace tk::platform::win32 {

class Win32Platform final : public Platform, private MessageTarget {
public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    std::string executablePath() const override;
    char pathSeparator() const override { return '\\'; }
    std::optional<gfx::Size> desktopSize() const override;
    int pixelsPerInch() const override { return pixelsPerInch_; }
    std::optional<gfx::FontSpec> messageFont() const override;
    std::unique_ptr<Window> createWindow(const WindowOptions& options, EventSink& events) override;
    void waitForEvents(std::optional<std::chrono::milliseconds> timeout) override;
    void setClipboardText(const std::string& utf8) override;

private:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Dispatches every message waiting; true when any event was pushed or a reader came.
    bool dispatchWaiting();

    int pixelsPerInch_;
    HWND clipboardWindow_;
    WindowShared shared_;
};

}  // namespace tk::platform::win32
