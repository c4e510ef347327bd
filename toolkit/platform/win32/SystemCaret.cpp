/*
 * Keeps the thread's system caret at the bounds of the focused text box, or gives it up when the
 * window is inactive or has no such box. Ownership is asked of the system each time rather than
 * remembered.
 */
#include "toolkit/platform/win32/SystemCaret.h"

namespace tk::platform::win32 {
namespace {

HWND caretOwner() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) ? info.hwndCaret : nullptr;
}

}  // namespace

void SystemCaret::follow(HWND window, const AccessibleTree& tree) {
    const AccessibleNode* box = nullptr;
    if (!tree.nodes.empty() && tree.nodes[0].has(Active))
        for (const AccessibleNode& n : tree.nodes)
            if (n.has(Focused) && n.text && !n.text->caretBounds.empty()) box = &n;
    if (!box) {
        drop(window);
        return;
    }
    const gfx::Rect& caret = box->text->caretBounds;
    // Another window of the thread may have taken it meanwhile: made anew, hidden as made.
    if (caretOwner() != window || size_ != gfx::Size{caret.width, caret.height}) {
        // A caret's size is fixed when it is made, so a new size needs a new caret, which replaces
        // the thread's previous one.
        CreateCaret(window, nullptr, caret.width, caret.height);
        size_ = {caret.width, caret.height};
    }
    SetCaretPos(caret.left, caret.top);
}

void SystemCaret::drop(HWND window) {
    // DestroyCaret takes no window, so the check keeps another window's caret alive. size_ may go
    // stale: follow() tests the owner too.
    if (window && caretOwner() == window) DestroyCaret();
}

}  // namespace tk::platform::win32
