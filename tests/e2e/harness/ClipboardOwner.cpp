/*
 * Plays the program that owns the CLIPBOARD, with one of several ways to answer or fail a paste.
 * The constructor takes the selection on the caller's thread and then hands the connection to
 * serve(), which alone reads events from then on. A request goes to reply(), which either writes
 * the whole text to the requestor's property or opens a transfer that sendNextPiece() carries on
 * at each deletion. The test looks on through atomic flags and a locked list of targets.
 */
#include "tests/e2e/harness/ClipboardOwner.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace e2e {
namespace {

// Far below the server's request size, so that a text of a few megabytes takes many pieces.
constexpr std::size_t pieceSize = 64 * 1024;

}  // namespace

ClipboardOwner::ClipboardOwner(const std::string& display, std::string bytes, Answer answer)
    : session_(display), bytes_(std::move(bytes)), answer_(answer) {
    Display* connection = session_.display();
    window_ = XCreateSimpleWindow(connection, session_.root(), 0, 0, 1, 1, 0, 0, 0);
    // The sync makes the server process the claim before the constructor returns, so a program
    // that the test then tells to paste finds this owner.
    XSetSelectionOwner(connection, atom("CLIPBOARD"), window_, CurrentTime);
    XSync(connection, False);
    // From here on only the thread touches the connection: Xlib is not set up for threads.
    thread_ = std::thread([this] { serve(); });
}

// The thread uses the session and the members, so it has to be joined before they are destroyed.
// It sees the flag after its current poll, or after the two-second sleep of a late answer.
ClipboardOwner::~ClipboardOwner() {
    stop_ = true;
    thread_.join();
}

Atom ClipboardOwner::atom(const char* name) {
    return XInternAtom(session_.display(), name, False);
}

// Returns a copy under the lock, since the serving thread may append to the list meanwhile.
std::vector<std::string> ClipboardOwner::requests() const {
    std::lock_guard lock(requestsLock_);
    return requests_;
}

void ClipboardOwner::serve() {
    Display* display = session_.display();
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!stop_) {
        // Drains Xlib's own queue before the poll: events already read from the socket would not
        // make the descriptor readable again.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest) reply(event.xselectionrequest);
            if (event.type == SelectionClear) lost_ = true;
            if (event.type == PropertyNotify) sendNextPiece(event.xproperty);
        }
        // Wakes for the next event, or now and then to see whether the test is done with it.
        poll(&connection, 1, 20);
    }
}

void ClipboardOwner::reply(const XSelectionRequestEvent& request) {
    Display* display = session_.display();
    {
        char* name = XGetAtomName(display, request.target);
        std::lock_guard lock(requestsLock_);
        requests_.push_back(name ? name : "");
        if (name) XFree(name);
    }
    // The target is noted above even when no answer follows, so a test can tell an ignored request
    // from one that never came.
    if (answer_ == Answer::Never) return;
    // Busy elsewhere: the program must not stop for it.
    if (answer_ == Answer::Utf8Late) std::this_thread::sleep_for(std::chrono::seconds(2));
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.time = request.time;
    // A property of None tells the requestor that the conversion was refused; it stays so unless a
    // branch below stores the text.
    notify.xselection.property = None;
    const bool asUtf8 = request.target == atom("UTF8_STRING") && answer_ != Answer::Latin1Only;
    const bool asLatin1 = request.target == XA_STRING && answer_ == Answer::Latin1Only;
    // Deletions must be selected before the INCR property is written, or the requestor could
    // delete it before this client is listening and the transfer would stall.
    if (asUtf8 && answer_ == Answer::Utf8InPieces) {
        // The requestor's deletions of the property ask for each piece.
        XSelectInput(display, request.requestor, PropertyChangeMask);
        const long size = static_cast<long>(bytes_.size());
        XChangeProperty(display, request.requestor, request.property, atom("INCR"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        pieceRequestor_ = request.requestor;
        pieceProperty_ = request.property;
        sent_ = 0;
        notify.xselection.property = request.property;
    } else if (asUtf8 || asLatin1) {
        XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes_.data()),
                        static_cast<int>(bytes_.size()));
        notify.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &notify);
    XSync(display, False);
    answered_ = true;
}

void ClipboardOwner::sendNextPiece(const XPropertyEvent& deleted) {
    if (deleted.window != pieceRequestor_ || deleted.atom != pieceProperty_ ||
        deleted.state != PropertyDelete)
        return;
    // 150000 bytes go as 65536, 65536 and 18928, and then a piece of length 0, which tells the
    // reader that the text is complete.
    const std::size_t length = std::min(pieceSize, bytes_.size() - sent_);
    XChangeProperty(session_.display(), pieceRequestor_, pieceProperty_, atom("UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(bytes_.data() + sent_),
                    static_cast<int>(length));
    XFlush(session_.display());
    if (length == 0) {
        sentWhole_ = true;
        // Forgetting the requestor keeps its deletion of the empty piece from starting yet another
        // one.
        pieceRequestor_ = None;
    }
    sent_ += length;
}

}  // namespace e2e
