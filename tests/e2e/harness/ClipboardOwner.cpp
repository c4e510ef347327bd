#include "tests/e2e/harness/ClipboardOwner.h"

#include <X11/Xatom.h>
#include <poll.h>

namespace e2e {

ClipboardOwner::ClipboardOwner(const std::string& display, std::string bytes, Answer answer)
    : session_(display), bytes_(std::move(bytes)), answer_(answer) {
    Display* connection = session_.display();
    window_ = XCreateSimpleWindow(connection, session_.root(), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(connection, atom("CLIPBOARD"), window_, CurrentTime);
    XSync(connection, False);
    // From here on only the thread touches the connection: Xlib is not set up for threads.
    thread_ = std::thread([this] { serve(); });
}

ClipboardOwner::~ClipboardOwner() {
    stop_ = true;
    thread_.join();
}

Atom ClipboardOwner::atom(const char* name) {
    return XInternAtom(session_.display(), name, False);
}

void ClipboardOwner::serve() {
    Display* display = session_.display();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stop_) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest) reply(event.xselectionrequest);
            if (event.type == SelectionClear) lost_ = true;
        }
        // Wakes for the next event, or now and then to see whether the test is done with it.
        poll(&connection, 1, 20);
    }
}

void ClipboardOwner::reply(const XSelectionRequestEvent& request) {
    if (answer_ == Answer::Never) return;
    Display* display = session_.display();
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.time = request.time;
    notify.xselection.property = None;
    const bool asUtf8 = request.target == atom("UTF8_STRING") && answer_ != Answer::Latin1Only;
    const bool asLatin1 = request.target == XA_STRING && answer_ == Answer::Latin1Only;
    if (asUtf8 || asLatin1) {
        XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes_.data()),
                        static_cast<int>(bytes_.size()));
        notify.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &notify);
    XSync(display, False);
}

}  // namespace e2e
