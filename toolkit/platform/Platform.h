#pragma once

// The window-system interface the toolkit core talks to. The core never sees a window
// system: x11/ implements this on Xlib, win32/ on user32, headless/ in memory for tests;
// the program's entry chooses among those a build has (PlatformRegistry.h). A platform
// window is a top-level frame; everything inside it is drawn by the core into a canvas and
// handed over with present(). Input and window changes come back as events (Event.h)
// pushed into the sink the core gave with the window.
//
// A backend only reports what its window system reports. What is the same everywhere is
// the core's: counting double clicks, which placement a window asks for, the focus inside a
// window, which window a modal box disables. The obligations below and in Event.h hold for
// every backend; tests/conformance checks them against each one.
//
// Screen readers: the core describes its controls (Accessibility.h) to a window that says it
// serves one, and a backend that does publishes that description and turns a reader's
// actions back into the core's events (AccessibleAction); a backend that serves none keeps
// the defaults below and pays nothing.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"
#include "toolkit/graphics/Geometry.h"
#include "toolkit/platform/Accessibility.h"
#include "toolkit/platform/CanvasPlacement.h"
#include "toolkit/platform/Clock.h"
#include "toolkit/platform/Event.h"
#include "toolkit/platform/Placement.h"

namespace tk::platform {

// The window system failed or went away: nothing more can be shown, so no error box either.
// Any call may raise it once the connection is lost; waitForEvents always does.
class WindowSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 32×32 ARGB (0xAARRGGBB), one pixel per element, rows top-down.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

struct WindowOptions {
    WindowId id = 0;               // stamped on every event of the window
    std::string caption;           // UTF-8
    std::string applicationTitle;  // UTF-8; names the program's taskbar entry
    std::string executableName;    // first half of the window class
    // The name of the program's desktop entry without ".desktop" (empty: none): where the
    // window system finds the program's icon and launcher by name. Wayland's app_id; X11
    // names its windows through WM_CLASS, which the two fields above make.
    std::string applicationId;
    // Ordinary windows: the outer box, frame included. The backend keeps that outer size
    // also when it learns the frame only later (the client area shrinks to make room).
    gfx::Rect outerBounds;
    // Dialogs (modal boxes): a fixed client size, transient for `transientFor`, no taskbar
    // entry; the backend adds its frame around it. outerBounds is ignored, the core places
    // the dialog with place() before showing it.
    bool dialog = false;
    gfx::Size dialogClientSize;
    // A window of the same backend, made by the same Platform.
    class Window* transientFor = nullptr;
    // Optional: a window system that takes the icon from the desktop entry ignores it.
    const Icon* icon = nullptr;
};

class Window {
public:
    // Destroying the window takes it off the screen; no event of it is pushed afterwards.
    // A window destroyed from outside (another client, a crashed window manager) reports
    // CloseRequested, as its close button would; the backend then never touches the gone
    // window again (its id may already name another), and every call below does nothing.
    virtual ~Window() = default;
    virtual void setCaption(const std::string& utf8) = 0;
    // Moves the frame's outer top-left corner; the size stays. Nothing happens where the
    // window system places windows itself.
    virtual void moveTo(gfx::Point outerTopLeft) = 0;
    // Carries out where the window should go, with the frame as far as known (Placement.h).
    // The core asks before the first show and again when a frame learnt late changes a
    // centred window's outer size. A backend whose window system places windows itself
    // leaves it to that system and does nothing.
    virtual void place(const Placement& intent) = 0;
    // The frame's outer box as far as the window system has told (before it has, the
    // client area alone at the place asked for); nothing from a backend that never learns
    // where its windows are or how large their frames are. The core's Left and Top then
    // stay as designed.
    virtual std::optional<gfx::Rect> outerBounds() const = 0;
    virtual gfx::Size clientSize() const = 0;
    // Shows the window and asks for it to become the active one. The window system may
    // refuse (Wayland activates only with a token from the user's own action), so the core
    // relies on no activation after show(): a window is active from its Activated to its
    // Deactivated, those two alternate for each window, and at most one window is active
    // once the events are taken. Hiding an active window passes the activation on.
    virtual void show() = 0;
    virtual void hide() = 0;
    // A disabled window reports no mouse and no keys but still reports CloseRequested: the
    // window system's close button always reaches the program.
    virtual void setInputEnabled(bool) = 0;
    // Copies `area` (canvas coordinates) of the canvas to the screen where `placement` puts
    // it, and keeps it there (the window system's own repaints are the backend's business:
    // the core repaints only what it changed). The canvas may be smaller than the client,
    // down to nothing: the rest of the client shows the background colour, whatever it
    // showed before. A backend keeps no more than the canvas's size of pixels, so that a huge
    // window costs no more than the part of it that holds content.
    virtual void present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) = 0;
    // The canvas over the client from its top-left corner.
    void present(const gfx::Canvas& canvas, gfx::Rect area) {
        present(canvas, area, CanvasPlacement::whole(canvas.size()));
    }
    // Asks for the clipboard's text on behalf of this window. The answer comes later, once,
    // as this window's ClipboardTextArrived, among its other events in the order the window
    // system gave them: a backend never waits for another program inside a call. An owner
    // that does not answer within a few seconds yields an empty answer; a window destroyed
    // before the answer gets none.
    virtual void requestClipboardText() = 0;
    // The colour of the client beyond the canvas, from the next present on. It never shows,
    // not even for a moment, where the canvas covers the client: nothing flickers. The core
    // sets it before its first present, so what a backend would show without it is never
    // seen.
    virtual void setBackground(gfx::Rgb colour) = 0;
    // The density the window is shown at; none: the platform's pixelsPerInch(). A backend
    // whose system gives each monitor its own density reports the window's and, when it
    // changes, pushes DensityChanged (from then on this answers the new one). A backend that
    // knows one density per run keeps the platform's and never reports a change: X11 is
    // such a system, its Xft.dpi is read once at start.
    virtual std::optional<int> pixelsPerInch() const { return std::nullopt; }
    // Takes the outer box a DensityChanged proposed: the frame moves and resizes to it. Only
    // a backend that proposes boxes is asked.
    virtual void setOuterBounds(gfx::Rect /*outer*/) {}

    // Whether a screen reader may read this window now. The core describes the window only
    // while it does, so a backend answers cheaply and may start answering yes at any time
    // (a reader that came later).
    virtual bool servesAccessibility() const { return false; }
    // The window's description as it is now, with what changed since the last one (the
    // first, as against the window not yet shown). The core calls it at most once per turn
    // of its loop, when something changed, on the program's one thread; the backend keeps
    // its own copy.
    virtual void publishAccessibility(const AccessibleTree& /*tree*/,
                                      const std::vector<AccessibleChange>& /*changes*/) {}
};

class Platform {
public:
    virtual ~Platform() = default;

    // The full path of the running program's executable file, as the system names it (a
    // browser: the page's). The core makes the application title from it.
    virtual std::string executablePath() const = 0;
    // What ends a folder's name in executablePath(): a backend whose system separates folders
    // with another character says so.
    virtual char pathSeparator() const { return '/'; }

    // The whole desktop, spanning all monitors; nothing where the window system keeps it
    // from its clients.
    virtual std::optional<gfx::Size> desktopSize() const = 0;
    // The screen's logical density: how many pixels the user wants an inch of text to take
    // (96 unless set otherwise), not the monitor's physical density. The core lays its
    // forms out by it. X11 reads it once per run (the Xft.dpi resource).
    virtual int pixelsPerInch() const = 0;
    // The font the window system gives message boxes, at pixelsPerInch(), asked anew each
    // time (the user may change it while the program runs); none where the system keeps no
    // such setting, and the toolkit's classic face serves.
    virtual std::optional<gfx::FontSpec> messageFont() const { return std::nullopt; }

    // The window pushes its events into `events`, which must outlive it. Events are pushed
    // only from inside waitForEvents or a call on the window itself (showing a window may
    // activate it at once), always on the program's one thread.
    virtual std::unique_ptr<Window> createWindow(const WindowOptions&, EventSink& events) = 0;

    // Blocks until the window system has pushed at least one event or the timeout has
    // passed; no timeout means as long as it takes. It never polls, and it may push any
    // number of events. It raises WindowSystemError once the window system is gone.
    // Only a host that may block calls it (TApplication::Run and the modal loops); a host
    // that never blocks (a browser's main thread) pushes events as they come and steps the
    // core with TApplication::pump instead.
    virtual void waitForEvents(std::optional<std::chrono::milliseconds> timeout) = 0;
    // The clock that waitForEvents' timeout runs on, and so the one timers are due on.
    virtual const Clock& clock() const {
        static const SteadyClock steady;
        return steady;
    }

    // Clipboard text is UTF-8 with LF line ends, whatever the window system carries.
    virtual void setClipboardText(const std::string& utf8) = 0;
};

}  // namespace tk::platform
