#include "toolkit/platform/x11/X11Platform.h"

#include <algorithm>
#include <clocale>

#include "toolkit/platform/posix/ExecutablePath.h"
#include "toolkit/platform/x11/Density.h"
#include "toolkit/platform/x11/X11Window.h"
#include "toolkit/platform/x11/Xlib.h"
#if TK_ATSPI
#include "toolkit/platform/atspi/AtspiBridge.h"
#endif

namespace tk::platform {

std::unique_ptr<Platform> openX11Platform(const std::string& displayName) {
    return std::make_unique<x11::X11Platform>(displayName);
}

}  // namespace tk::platform

namespace tk::platform::x11 {
namespace {

// Xlib chooses the Compose and dead-key tables, and the text Xutf8LookupString can hand
// out, by the character-classification locale: that one category follows the user. Numbers
// and messages keep the "C" rules the program's own texts are written for.
void followUserCharacterLocale() {
    if (!std::setlocale(LC_CTYPE, "")) return;  // a locale the system lacks leaves "C" in place
    if (!XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
}

}  // namespace

X11Platform::X11Platform(const std::string& displayName) : connection_(displayName), clipboard_(connection_) {
    const char* resources = XResourceManagerString(connection_.display());
    pixelsPerInch_ = densityFromResources(resources ? resources : "");
    // A held key repeats as presses only; a button that clicks on Space's release clicks once.
    XkbSetDetectableAutoRepeat(connection_.display(), True, nullptr);
#if TK_ATSPI
    // Looks for a screen reader's bus only at the first wait, once the first window is drawn.
    bridge_ = std::make_unique<atspi::Bridge>();
#endif
}

X11Platform::~X11Platform() {
    if (inputMethod_) XCloseIM(inputMethod_);
}

std::optional<gfx::Size> X11Platform::desktopSize() const {
    // Asked each time: the root grows and shrinks with monitors (RandR).
    ::Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(connection_.display(), connection_.root(), &root, &x, &y, &width, &height, &border,
                     &depth))
        return gfx::Size{static_cast<int>(width), static_cast<int>(height)};
    return gfx::Size{DisplayWidth(connection_.display(), connection_.screen()),
                     DisplayHeight(connection_.display(), connection_.screen())};
}

std::string X11Platform::executablePath() const {
    return posix::runningExecutablePath();
}

std::unique_ptr<Window> X11Platform::createWindow(const WindowOptions& options, EventSink& events) {
    connection_.throwIfLost();
    return std::make_unique<X11Window>(*this, options, events);
}

void X11Platform::registerWindow(X11Window& window) {
    windows_[window.id()] = &window;
}

void X11Platform::unregisterWindow(::Window id) {
    windows_.erase(id);
}

const X11Window* X11Platform::window(::Window id) const {
    const auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second;
}

XIM X11Platform::inputMethod() {
    if (!inputMethodTried_) {
        inputMethodTried_ = true;
        // Only typed text needs the user's locale, so its tables are loaded with the first
        // key press rather than before the first paint.
        followUserCharacterLocale();
        // Xlib's own method handles dead keys and Compose; an input-method server is not
        // needed for the characters this program takes, and would be one more process to wait on.
        XSetLocaleModifiers("@im=none");
        inputMethod_ = XOpenIM(connection_.display(), nullptr, nullptr, nullptr);
    }
    return inputMethod_;
}

void X11Platform::requestClipboardText(::Window requestor) {
    clipboard_.requestText([this, requestor](std::optional<std::string> utf8) {
        const auto found = windows_.find(requestor);
        if (found == windows_.end()) return;
        found->second->report(ClipboardTextArrived{std::move(utf8)});
        answerReported_ = true;
    });
}

void X11Platform::waitForEvents(std::optional<std::chrono::milliseconds> timeout) {
    const auto deadline = timeout ? Clock::now() + *timeout : Clock::time_point::max();
    answerReported_ = false;
    for (;;) {
        if (serveScreenReaders()) return;
        while (!connection_.lost() && XPending(connection_.display())) {
            XEvent event;
            XNextEvent(connection_.display(), &event);
            if (dispatch(event) || answerReported_) return;
        }
        connection_.throwIfLost();
        if (Clock::now() >= deadline) return;
        // A clipboard transfer whose requestor stopped reading is let go of in time, and an
        // owner that does not answer is given up on, even while nothing else happens.
        auto until = std::min(deadline, clipboard_.nextDeadline());
        std::vector<pollfd> alsoWatched;
#if TK_ATSPI
        if (bridge_) {
            alsoWatched = bridge_->pollFds();
            if (const auto busDeadline = bridge_->deadline()) until = std::min(until, *busDeadline);
        }
#endif
        connection_.waitReadable(until, alsoWatched);
        clipboard_.dropStalled();
        if (answerReported_) return;
    }
}

bool X11Platform::serveScreenReaders() {
#if TK_ATSPI
    if (!bridge_) return false;
    bridge_->start();
    // A reader's action is an event for the program; a bridge that just became ready wants
    // the program to describe its windows.
    return bridge_->process();
#else
    return false;
#endif
}

bool X11Platform::dispatch(XEvent& event) {
    connection_.noteEventTime(event);
    // Compose and dead keys: the input method may swallow a key press on its way.
    if (XFilterEvent(&event, None)) return false;
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        return false;
    }
    if (clipboard_.handle(event)) return false;
    const auto found = windows_.find(event.xany.window);
    return found != windows_.end() && found->second->handle(event);
}

}  // namespace tk::platform::x11
