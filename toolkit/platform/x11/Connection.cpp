#include "toolkit/platform/x11/Connection.h"

#include <poll.h>

#include <cerrno>
#include <csignal>

#include "toolkit/platform/x11/Properties.h"

namespace tk::platform::x11 {
namespace {

int ignoreProtocolError(Display*, XErrorEvent*) {
    return 0;
}

// Xlib's default prints a line of its own; the DisplayError the event loop raises says it better.
int quietIoError(Display*) {
    return 0;
}

std::string displayNameFor(const std::string& requested) {
    const char* name = XDisplayName(requested.empty() ? nullptr : requested.c_str());
    return name ? name : "";
}

}  // namespace

Connection::Connection(const std::string& displayName) : name_(displayNameFor(displayName)) {
    if (name_.empty()) throw DisplayError("cannot open an X display: DISPLAY is not set");
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) throw DisplayError("cannot open X display \"" + name_ + "\"");
    // A write to a server that has gone away must become an error we report, not a signal
    // that kills the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    XSetErrorHandler(ignoreProtocolError);
    XSetIOErrorHandler(quietIoError);
    XSetIOErrorExitHandler(display_, &Connection::markLost, this);
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);
    try {
        atoms_ = Atoms::intern(display_);
    } catch (const std::exception& error) {
        XCloseDisplay(display_);
        throw DisplayError("X display \"" + name_ + "\": " + error.what());
    }
    format_ = std::make_unique<ScreenFormat>(display_, screen_);
}

Connection::~Connection() {
    format_.reset();
    XCloseDisplay(display_);
}

void Connection::markLost(Display*, void* connection) {
    static_cast<Connection*>(connection)->lost_ = true;
}

void Connection::throwIfLost() const {
    if (lost_) throw DisplayError("lost the connection to X display \"" + name_ + "\"");
}

void Connection::waitReadable(Clock::time_point deadline, std::vector<pollfd> alsoWatched) {
    // Xlib reads whatever has arrived while it flushes: events that came after the caller last
    // looked are now in its queue, and the socket, already drained, would keep poll() asleep.
    XFlush(display_);
    if (lost_ || XEventsQueued(display_, QueuedAlready) > 0) return;
    alsoWatched.insert(alsoWatched.begin(), pollfd{ConnectionNumber(display_), POLLIN, 0});
    int timeoutMs = -1;
    if (deadline != Clock::time_point::max()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
    }
    // EINTR just means another look at the queue.
    if (poll(alsoWatched.data(), alsoWatched.size(), timeoutMs) < 0 && errno != EINTR) lost_ = true;
}

bool Connection::waitForEvent(const std::function<bool(const XEvent&)>& matches, XEvent& out,
                              std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    auto predicate = [](Display*, XEvent* event, XPointer arg) -> Bool {
        return (*reinterpret_cast<const std::function<bool(const XEvent&)>*>(arg))(*event) ? True : False;
    };
    for (;;) {
        XEventsQueued(display_, QueuedAfterReading);
        if (lost_) return false;
        if (XCheckIfEvent(
                display_, &out, predicate,
                reinterpret_cast<XPointer>(const_cast<std::function<bool(const XEvent&)>*>(&matches))))
            return true;
        if (Clock::now() >= deadline) return false;
        waitReadable(deadline);
    }
}

bool Connection::windowManagerRunning() const {
    const auto check = readProperty32(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
    if (!check || check->empty()) return false;
    const auto self = readProperty32(display_, (*check)[0], atoms_.netSupportingWmCheck, XA_WINDOW);
    return self && !self->empty() && (*self)[0] == (*check)[0];
}

void Connection::noteEventTime(const XEvent& event) {
    switch (event.type) {
        case KeyPress:
        case KeyRelease:
            lastEventTime_ = event.xkey.time;
            break;
        case ButtonPress:
        case ButtonRelease:
            lastEventTime_ = event.xbutton.time;
            break;
        case MotionNotify:
            lastEventTime_ = event.xmotion.time;
            break;
        case PropertyNotify:
            lastEventTime_ = event.xproperty.time;
            break;
        default:
            break;
    }
}

}  // namespace tk::platform::x11
