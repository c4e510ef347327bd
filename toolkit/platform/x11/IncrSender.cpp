/*
 * Feeds large texts to other clients a piece at a time, with one Transfer record per running
 * delivery. start() announces the size, and from then on each deletion of the property passes
 * through handle() to sendNext(). The event loop has to pass events to handle() and call
 * dropStalled() around nextDeadline(), as nothing here runs on a timer.
 */
#include "toolkit/platform/x11/IncrSender.h"

#include <algorithm>

#include "toolkit/platform/x11/Properties.h"

namespace tk::platform::x11 {
namespace {

// A requestor reads each piece as soon as it is told; one that has not for this long is gone
// or stuck.
constexpr std::chrono::seconds readerWait{5};

}  // namespace

IncrSender::~IncrSender() {
    while (!transfers_.empty()) forget(transfers_.begin());
}

std::size_t IncrSender::pieceSize() const {
    // The request's own header and the property's fields take a few dozen bytes.
    return static_cast<std::size_t>(XMaxRequestSize(connection_.display())) * 4 - 64;
}

void IncrSender::start(::Window requestor, Atom property, Atom type,
                       std::shared_ptr<const std::string> bytes) {
    Display* display = connection_.display();
    // The deletions that ask for each piece are the requestor's property events; its
    // destruction ends the transfer early.
    XSelectInput(display, requestor, PropertyChangeMask | StructureNotifyMask);
    // Events were selected before this write, so the requestor's first deletion cannot slip by
    // unseen.
    writeProperty32(display, requestor, property, connection_.atoms().incr, {bytes->size()});
    transfers_.push_back({requestor, property, type, std::move(bytes), 0, Clock::now() + readerWait});
}

bool IncrSender::concerns(const XEvent& event) const {
    if (event.type != PropertyNotify && event.type != DestroyNotify) return false;
    return std::any_of(transfers_.begin(), transfers_.end(),
                       [&](const Transfer& t) { return t.requestor == event.xany.window; });
}

bool IncrSender::handle(const XEvent& event) {
    if (!concerns(event)) return false;
    if (event.type == DestroyNotify) {
        // The window no longer exists, so its records go without forget(), whose XSelectInput
        // would raise a BadWindow error.
        std::erase_if(transfers_, [&](const Transfer& t) { return t.requestor == event.xany.window; });
        return true;
    }
    const XPropertyEvent& e = event.xproperty;
    // Our own writes come back as PropertyNewValue; they are consumed but send nothing.
    if (e.state != PropertyDelete) return true;
    const auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
        return t.requestor == e.window && t.property == e.atom;
    });
    if (transfer == transfers_.end()) return true;
    // Taken before sendNext() moves the count, so the empty closing piece is still written. With
    // pieces of 1000 bytes, a text of 2500 goes out as 1000, 1000 and 500 on three deletions; the
    // fourth writes 0 bytes and ends the transfer.
    const bool finished = transfer->sent == transfer->bytes->size();
    sendNext(*transfer);
    if (finished) forget(transfer);
    XFlush(connection_.display());
    return true;
}

void IncrSender::sendNext(Transfer& transfer) {
    const std::size_t length = std::min(pieceSize(), transfer.bytes->size() - transfer.sent);
    writeProperty8(connection_.display(), transfer.requestor, transfer.property, transfer.type,
                   std::string_view(*transfer.bytes).substr(transfer.sent, length));
    transfer.sent += length;
    transfer.deadline = Clock::now() + readerWait;
}

void IncrSender::forget(std::vector<Transfer>::iterator transfer) {
    // Copied first because the erase invalidates the iterator.
    const ::Window requestor = transfer->requestor;
    transfers_.erase(transfer);
    const bool stillServed = std::any_of(transfers_.begin(), transfers_.end(),
                                         [&](const Transfer& t) { return t.requestor == requestor; });
    // This client has one event mask on the window, so it is cleared only when no other transfer
    // to the same requestor needs it.
    if (!stillServed) XSelectInput(connection_.display(), requestor, NoEventMask);
}

void IncrSender::dropStalled() {
    const auto now = Clock::now();
    for (auto t = transfers_.begin(); t != transfers_.end();) {
        if (t->deadline <= now) {
            forget(t);
            t = transfers_.begin();  // forget() erased from the vector
        } else {
            ++t;
        }
    }
}

Clock::time_point IncrSender::nextDeadline() const {
    auto next = Clock::time_point::max();
    for (const Transfer& t : transfers_) next = std::min(next, t.deadline);
    return next;
}

}  // namespace tk::platform::x11
