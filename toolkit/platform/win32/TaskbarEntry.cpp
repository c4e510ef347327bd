#include "toolkit/platform/win32/TaskbarEntry.h"

#include "toolkit/unicode/Utf16.h"

namespace tk::platform::win32 {
namespace {

constexpr UINT kHandOver = WM_APP;

}  // namespace

TaskbarEntry::TaskbarEntry(Owner& owner, const std::string& title, const IconHandle& icon) : owner_(owner) {
    const std::wstring caption = unicode::utf8ToWide(title);
    // Unowned, not a tool window, visible: what the taskbar lists. The system menu and the
    // minimize box give the entry its Close and Minimize.
    WindowTraits traits;
    traits.caption = &caption;
    traits.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
    window_ = createWindow(traits, *this);
    icon.applyTo(window_);
}

TaskbarEntry::~TaskbarEntry() {
    forget(window_);
    DestroyWindow(window_);
}

void TaskbarEntry::show() {
    ShowWindow(window_, SW_SHOWNA);
}

void TaskbarEntry::hide() {
    ShowWindow(window_, SW_HIDE);
}

void TaskbarEntry::minimize() {
    // As the taskbar's own Minimize does it: the system then hides what the entry owns.
    SendMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

LRESULT TaskbarEntry::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            owner_.closeFromTaskbar();
            return 0;
        case WM_ACTIVATE:
            // Changing the activation while the system is in the middle of one is asking for
            // trouble: the hand-over waits its turn in the queue.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) PostMessageW(window, kHandOver, 0, 0);
            return 0;
        case kHandOver:
            if (GetActiveWindow() == window)
                if (HWND target = owner_.windowToActivate()) SetActiveWindow(target);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace tk::platform::win32
