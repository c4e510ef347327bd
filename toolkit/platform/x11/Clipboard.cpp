#include "toolkit/platform/x11/Clipboard.h"

#include <array>
#include <cstdint>
#include <utility>

#include "toolkit/platform/x11/Properties.h"
#include "toolkit/unicode/Latin1.h"

namespace tk::platform::x11 {
namespace {

// Our own server answers a property change at once; this only bounds a server that is gone.
constexpr std::chrono::milliseconds serverTimeWait{1000};

// Server times are milliseconds that wrap around after 49.7 days: a time is earlier than
// another when it lies less than half the range before it.
bool earlier(Time time, Time than) {
    const auto behind = static_cast<std::uint32_t>(than - time);
    return behind != 0 && behind < 0x80000000u;
}

}  // namespace

Clipboard::Clipboard(Connection& connection) : connection_(connection), sender_(connection) {}

Clipboard::~Clipboard() {
    if (window_ != None) XDestroyWindow(connection_.display(), window_);
}

::Window Clipboard::window() {
    if (window_ != None) return window_;
    Display* display = connection_.display();
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    window_ = XCreateWindow(display, connection_.root(), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                            CWEventMask, &attributes);
    std::array names{const_cast<char*>("MULTIPLE"), const_cast<char*>("TIMESTAMP"),
                     const_cast<char*>("ATOM_PAIR"), const_cast<char*>("TK_OWNERSHIP_TIME")};
    std::array<Atom, names.size()> interned{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, interned.data());
    atoms_ = {interned[0], interned[1], interned[2], interned[3]};
    return window_;
}

Time Clipboard::serverTime() {
    // ICCCM wants the time ownership was taken, never CurrentTime; before the first event
    // with a time, a change to a property of our own reports the server's.
    if (connection_.lastEventTime() != CurrentTime) return connection_.lastEventTime();
    const ::Window own = window();
    XChangeProperty(connection_.display(), own, atoms_.ownershipTime, XA_INTEGER, 32, PropModeAppend, nullptr,
                    0);
    XEvent event;
    if (connection_.waitForEvent(
            [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == own &&
                       e.xproperty.atom == atoms_.ownershipTime;
            },
            event, serverTimeWait))
        return event.xproperty.time;
    return CurrentTime;
}

void Clipboard::setText(const std::string& utf8) {
    Display* display = connection_.display();
    const ::Window own = window();
    const Time time = serverTime();
    XSetSelectionOwner(display, connection_.atoms().clipboard, own, time);
    if (XGetSelectionOwner(display, connection_.atoms().clipboard) == own) {
        owned_ = std::make_shared<const std::string>(utf8);
        ownedSince_ = time;
    } else {
        owned_.reset();
    }
}

void Clipboard::requestText(Answer answer) {
    // The server knows best: another program may have taken the clipboard just now, before
    // its SelectionClear has reached us.
    const ::Window owner = XGetSelectionOwner(connection_.display(), connection_.atoms().clipboard);
    if (owner == None) return answer(std::nullopt);
    if (owned_ && owner == window_) return answer(*owned_);
    waiting_.push_back(std::move(answer));
    if (!reader_ || reader_->done())
        reader_ = std::make_unique<ClipboardReader>(
            connection_, window(),
            [this](std::optional<std::string> utf8) { answerWaiting(std::move(utf8)); });
}

void Clipboard::answerWaiting(std::optional<std::string> utf8) {
    // The reader is done; it goes on the next request or with the clipboard.
    for (Answer& answer : std::exchange(waiting_, {})) answer(utf8);
}

Clock::time_point Clipboard::nextDeadline() const {
    const Clock::time_point sending = sender_.nextDeadline();
    return reader_ && !reader_->done() ? std::min(sending, reader_->deadline()) : sending;
}

void Clipboard::dropStalled() {
    sender_.dropStalled();
    if (reader_ && !reader_->done() && Clock::now() >= reader_->deadline()) reader_->expire();
    if (reader_ && reader_->done()) reader_.reset();
}

bool Clipboard::handle(const XEvent& event) {
    dropStalled();
    if (sender_.handle(event)) return true;
    if (window_ == None || event.xany.window != window_) return false;
    if (reader_ && reader_->handle(event)) {
        if (reader_->done()) reader_.reset();
        return true;
    }
    if (event.type == SelectionRequest) answer(event.xselectionrequest);
    if (event.type == SelectionClear && event.xselectionclear.selection == connection_.atoms().clipboard)
        owned_.reset();
    return true;
}

void Clipboard::answer(const XSelectionRequestEvent& request) {
    // Obsolete clients name no property: the target's name is used.
    const Atom property = request.property != None ? request.property : request.target;
    bool done = false;
    // A request dated before we took the selection was meant for an earlier owner: ICCCM
    // has the owner refuse it.
    const bool beforeOwnership =
        request.time != CurrentTime && ownedSince_ != CurrentTime && earlier(request.time, ownedSince_);
    if (request.selection == connection_.atoms().clipboard && owned_ && !beforeOwnership) {
        done = request.target == atoms_.multiple
                   ? request.property != None && writeMultiple(request.requestor, property)
                   : writeTarget(request.requestor, property, request.target);
    }
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = done ? property : None;
    reply.xselection.time = request.time;
    XSendEvent(connection_.display(), request.requestor, False, NoEventMask, &reply);
    XFlush(connection_.display());
}

bool Clipboard::writeTarget(::Window requestor, Atom property, Atom target) {
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    if (target == atoms.targets) {
        writeProperty32(display, requestor, property, XA_ATOM,
                        {atoms.targets, atoms_.multiple, atoms_.timestamp, atoms.utf8String, XA_STRING});
        return true;
    }
    if (target == atoms_.timestamp) {
        writeProperty32(display, requestor, property, XA_INTEGER, {ownedSince_});
        return true;
    }
    std::shared_ptr<const std::string> bytes;
    if (target == atoms.utf8String)
        bytes = owned_;
    else if (target == XA_STRING)
        bytes = std::make_shared<const std::string>(unicode::utf8ToLatin1Lossy(*owned_));
    else
        return false;
    if (bytes->size() > sender_.pieceSize())
        sender_.start(requestor, property, target, std::move(bytes));
    else
        writeProperty8(display, requestor, property, target, *bytes);
    return true;
}

bool Clipboard::writeMultiple(::Window requestor, Atom property) {
    // The property lists target and property pairs; a pair that cannot be converted gets None
    // in place of its property.
    auto pairs = readProperty32(connection_.display(), requestor, property, atoms_.atomPair);
    if (!pairs) return false;
    for (std::size_t i = 0; i + 1 < pairs->size(); i += 2) {
        const Atom target = (*pairs)[i], pairProperty = (*pairs)[i + 1];
        if (target == atoms_.multiple || pairProperty == None ||
            !writeTarget(requestor, pairProperty, target))
            (*pairs)[i + 1] = None;
    }
    writeProperty32(connection_.display(), requestor, property, atoms_.atomPair, *pairs);
    return true;
}

}  // namespace tk::platform::x11
