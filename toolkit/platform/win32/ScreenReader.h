#pragma once

// A window's part in serving screen readers through MSAA. Nothing happens until a reader
// sends the window WM_GETOBJECT for its client: then COM is loaded, the window's object is
// made (AccessibleClient.h), and from the program's next turn the core describes the window,
// which this part keeps, announces with WinEvents (WinEvents.h) and follows with the system
// caret (SystemCaret.h).

#include <optional>
#include <vector>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/win32/AccessibleClient.h"
#include "toolkit/platform/win32/SystemCaret.h"
#include "toolkit/platform/win32/WindowShared.h"

namespace tk::platform::win32 {

class ScreenReader final : private AccessibleSource {
public:
    // What the reader's part needs of its window.
    class Host {
    public:
        virtual ~Host() = default;
        // Null once the window is gone.
        virtual HWND handle() const = 0;
        // False while the window takes no input.
        virtual bool act(const AccessibleAction& action) = 0;
    };

    ScreenReader(WindowShared& shared, Host& host, bool dialog)
        : shared_(shared), host_(host), dialog_(dialog) {}
    ~ScreenReader() override;
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool serving() const { return client_ != nullptr; }
    // WM_GETOBJECT: the reference to the client's object, or none for the system's own
    // handling (another object than the client, or a Windows without COM).
    std::optional<LRESULT> answer(WPARAM wParam, LPARAM lParam);
    void publish(const AccessibleTree& tree, const std::vector<AccessibleChange>& changes);
    // Before the window is destroyed: a box that goes says so, and readers let go of it.
    void windowGoing();

private:
    HWND accessibleWindow() const override { return host_.handle(); }
    const AccessibleTree& accessibleTree() const override { return tree_; }
    bool act(const AccessibleAction& action) override { return host_.act(action); }
    const ComLibraries& com() const override { return shared_.com; }
    // Until the core's first description: the window as the system knows it.
    AccessibleTree windowAlone() const;

    WindowShared& shared_;
    Host& host_;
    const bool dialog_;
    AccessibleClient* client_ = nullptr;
    AccessibleTree tree_;
    SystemCaret caret_;
};

}  // namespace tk::platform::win32
