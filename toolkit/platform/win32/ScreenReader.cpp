/*
 * Answers a reader's WM_GETOBJECT, then keeps the window's latest description and announces what
 * changed in it. A non-null client_ marks that a reader is served: answer() makes it, publish()
 * does nothing without it, and windowGoing() ends it. tree_ starts as the system's view of the
 * window and is replaced by each description published.
 */
#include "toolkit/platform/win32/ScreenReader.h"

#include <string>

#include "toolkit/platform/win32/WinEvents.h"
#include "toolkit/unicode/Utf16.h"

namespace tk::platform::win32 {

ScreenReader::~ScreenReader() {
    // Does nothing if the window's end was already told, as client_ is null by then.
    windowGoing();
}

std::optional<LRESULT> ScreenReader::answer(WPARAM wParam, LPARAM lParam) {
    // The object id is a DWORD: on 64-bit Windows lParam may come sign-extended or not.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT) || !host_.handle())
        return std::nullopt;
    if (!client_) {
        if (!shared_.com.load()) return std::nullopt;
        tree_ = windowAlone();
        client_ = new AccessibleClient(*this);
        // This stops the platform's message loop, so the program gets its turn to describe the
        // window before posted messages go on.
        shared_.readerArrived = true;
    }
    return shared_.com.resultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(client_));
}

AccessibleTree ScreenReader::windowAlone() const {
    HWND window = host_.handle();
    AccessibleNode node;
    node.role = dialog_ ? AccessibleRole::Dialog : AccessibleRole::Window;
    // One unit more than the length, for the terminating null; the count really copied then trims
    // it. "Save" asks for 5 units and keeps 4.
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(
        static_cast<std::size_t>(GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
    node.name = unicode::wideToUtf8(caption);
    RECT client{};
    GetClientRect(window, &client);
    node.bounds = {0, 0, client.right, client.bottom};
    if (IsWindowVisible(window)) node.states |= Visible;
    if (IsWindowEnabled(window)) node.states |= Enabled;
    if (GetActiveWindow() == window) node.states |= Active;
    return {{node}};
}

void ScreenReader::publish(const AccessibleTree& tree, const std::vector<AccessibleChange>& changes) {
    if (!client_ || tree.nodes.empty()) return;
    // Worked out before tree_ is overwritten, as the events come from comparing the old
    // description with the new.
    const std::vector<WinEvent> events = winEventsFor(tree_, tree, changes);
    tree_ = tree;
    HWND window = host_.handle();
    if (!window) return;
    caret_.follow(window, tree_);
    // Sent last: a reader may ask back at once, and should find the new tree and caret in place.
    for (const WinEvent& e : events) NotifyWinEvent(e.event, window, OBJID_CLIENT, e.child);
}

void ScreenReader::windowGoing() {
    if (!client_) return;
    HWND window = host_.handle();
    caret_.drop(window);
    // nodes[0] exists while client_ does: windowAlone() gives one node and publish() turns empty
    // trees away.
    if (window && dialog_ && tree_.nodes[0].has(Visible))
        NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, window, OBJID_CLIENT, CHILDID_SELF);
    client_->disconnect();
    shared_.com.disconnect(static_cast<IAccessible*>(client_));
    // Gives up this part's own reference only, after outside readers were cut off.
    client_->Release();
    client_ = nullptr;
}

}  // namespace tk::platform::win32
