#pragma once

// One top-level window per platform window. Its window procedure is a switch of short
// cases, each turning one message into an event for the program's queue. An ordinary
// window is owned by its taskbar entry; a dialog by the window it is transient for.

#include <cstdint>
#include <memory>
#include <optional>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/win32/IconHandle.h"
#include "toolkit/platform/win32/ScreenImage.h"
#include "toolkit/platform/win32/ScreenReader.h"
#include "toolkit/platform/win32/TaskbarEntry.h"
#include "toolkit/platform/win32/WindowClass.h"
#include "toolkit/platform/win32/WindowShared.h"

namespace tk::platform::win32 {

class Win32Window final : public Window,
                          private MessageTarget,
                          private TaskbarEntry::Owner,
                          private ScreenReader::Host {
public:
    // Each event pushed counts one up in `shared.pushed`. The platform, which outlives its
    // windows, tells the desktop's size for placing.
    Win32Window(const Platform& platform, const WindowOptions& options, EventSink& events,
                WindowShared& shared);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Null once the window was destroyed from elsewhere.
    HWND handle() const { return window_; }

    void setCaption(const std::string& utf8) override;
    void moveTo(gfx::Point outerTopLeft) override;
    void place(const Placement& intent) override;
    std::optional<gfx::Rect> outerBounds() const override;
    gfx::Size clientSize() const override { return clientSize_; }
    void show() override;
    void hide() override;
    void setInputEnabled(bool enabled) override;
    void present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) override;
    void setBackground(gfx::Rgb colour) override { image_.setBackground(colour); }
    // Windows' clipboard answers at once; the answer still comes as the window's event.
    void requestClipboardText() override;
    std::optional<int> pixelsPerInch() const override { return pixelsPerInch_; }
    void setOuterBounds(gfx::Rect outer) override;
    bool servesAccessibility() const override { return reader_.serving(); }
    void publishAccessibility(const AccessibleTree& tree,
                              const std::vector<AccessibleChange>& changes) override {
        reader_.publish(tree, changes);
    }

private:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void closeFromTaskbar() override { report(CloseRequested{}); }
    HWND windowToActivate() const override;
    bool act(const AccessibleAction& action) override;

    LRESULT onMouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onKey(UINT message, WPARAM wParam);
    LRESULT onActivate(WPARAM wParam);
    LRESULT onSize(WPARAM wParam, LPARAM lParam);
    LRESULT onPaint();
    LRESULT onDensityChanged(WPARAM wParam, LPARAM lParam);
    void onDestroyedFromElsewhere();
    void report(EventData event);

    const Platform& platform_;
    EventSink& events_;
    WindowShared& shared_;
    const WindowId reportedAs_;
    const bool dialog_;
    IconHandle icon_;
    std::unique_ptr<TaskbarEntry> taskbar_;  // ordinary windows only
    ScreenImage image_;
    ScreenReader reader_;
    HWND window_ = nullptr;
    HWND owner_ = nullptr;
    gfx::Size clientSize_;
    int pixelsPerInch_ = 96;
    bool inputEnabled_ = true;
    bool active_ = false;
    bool destroying_ = false;  // our own DestroyWindow is under way
};

}  // namespace tk::platform::win32
