#pragma once

// The platform on Xlib. How it works: every window registers here under its X id;
// waitForEvents takes X events one at a time and routes each to the clipboard, to the
// window it names, or drops it, and returns as soon as one event has been reported to the
// program: the rest stay in Xlib's queue, where motion can still be merged. Waiting is a
// poll() on the connection (and on the screen readers' bus, when one runs), never a busy
// loop.

#include <memory>
#include <string>
#include <unordered_map>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/x11/Clipboard.h"
#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/OpenX11Platform.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::atspi {
class Bridge;
}

namespace tk::platform::x11 {

class X11Window;

class X11Platform final : public Platform {
public:
    explicit X11Platform(const std::string& displayName);
    ~X11Platform() override;

    std::string executablePath() const override;
    std::optional<gfx::Size> desktopSize() const override;
    int pixelsPerInch() const override { return pixelsPerInch_; }
    std::unique_ptr<Window> createWindow(const WindowOptions& options, EventSink& events) override;
    void waitForEvents(std::optional<std::chrono::milliseconds> timeout) override;
    void setClipboardText(const std::string& utf8) override { clipboard_.setText(utf8); }
    // For the window `requestor`; the answer is its event, if it is still there by then.
    void requestClipboardText(::Window requestor);

    Connection& connection() { return connection_; }
    void registerWindow(X11Window& window);
    void unregisterWindow(::Window id);
    // The program's live window of that id; null once it is gone.
    const X11Window* window(::Window id) const;
    // The input method for typed text, opened on the first key press; null when Xlib has
    // none for the locale (keys then type ISO 8859-1).
    XIM inputMethod();
    // Serves the windows to screen readers; null when the build or the session has none.
    atspi::Bridge* accessibilityBridge() const { return bridge_.get(); }

private:
    bool dispatch(XEvent& event);
    // Takes what the screen readers' bus brought; true when that is news for the program.
    bool serveScreenReaders();

    Connection connection_;
    int pixelsPerInch_;
    Clipboard clipboard_;
    std::unordered_map<::Window, X11Window*> windows_;
    XIM inputMethod_ = nullptr;
    bool inputMethodTried_ = false;
    // Set when a clipboard answer was reported: a wait ends with it like with any event.
    bool answerReported_ = false;
    std::unique_ptr<atspi::Bridge> bridge_;
};

}  // namespace tk::platform::x11
