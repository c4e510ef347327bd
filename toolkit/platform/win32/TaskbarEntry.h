#pragma once

// The program's one taskbar entry: a hidden-in-plain-sight window of no size that owns the
// main window. It carries the application title and icon, so the entry never shows the
// main window's caption; an owned window gets no entry of its own. Its Close asks the main
// window to close, and activating it (a click on the entry) hands the activation on to the
// main window, or to the box that window has open. Minimizing the main window minimizes
// the entry, which hides what it owns and shows it again when restored.

#include <string>

#include "toolkit/platform/win32/IconHandle.h"
#include "toolkit/platform/win32/WindowClass.h"

namespace tk::platform::win32 {

class TaskbarEntry final : private MessageTarget {
public:
    // What the entry does to the window it stands for.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void closeFromTaskbar() = 0;
        virtual HWND windowToActivate() const = 0;
    };

    TaskbarEntry(Owner& owner, const std::string& title, const IconHandle& icon);
    ~TaskbarEntry() override;
    TaskbarEntry(const TaskbarEntry&) = delete;
    TaskbarEntry& operator=(const TaskbarEntry&) = delete;

    HWND handle() const { return window_; }
    void show();
    void hide();
    void minimize();

private:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    Owner& owner_;
    HWND window_ = nullptr;
};

}  // namespace tk::platform::win32
