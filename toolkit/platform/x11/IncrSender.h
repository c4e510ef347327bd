#pragma once

// Texts too big for one request leave in pieces (ICCCM's INCR): the requestor is told the
// size, then each time it deletes the property it has read, the next piece is written there,
// and an empty piece ends the transfer. The requestor's PropertyNotify events drive it, from
// the normal event loop; a requestor that goes away or stops reading is forgotten after a
// while, so that no copy of the text is held for it forever.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class IncrSender {
public:
    explicit IncrSender(Connection& connection) : connection_(connection) {}
    ~IncrSender();
    IncrSender(const IncrSender&) = delete;
    IncrSender& operator=(const IncrSender&) = delete;

    // The largest piece of text one property write carries.
    std::size_t pieceSize() const;

    // Starts sending `bytes` of `type` to `property` on `requestor`.
    void start(::Window requestor, Atom property, Atom type, std::shared_ptr<const std::string> bytes);

    // True when `event` belonged to a transfer (it is then handled).
    bool handle(const XEvent& event);
    // Whether `event` would be taken by handle(); asks nothing of the server.
    bool concerns(const XEvent& event) const;

    // Forgets transfers whose requestor has not read for too long.
    void dropStalled();
    // When the next transfer stalls out; max() when none runs.
    Clock::time_point nextDeadline() const;

private:
    struct Transfer {
        ::Window requestor;
        Atom property;
        Atom type;
        std::shared_ptr<const std::string> bytes;
        std::size_t sent = 0;
        Clock::time_point deadline;
    };

    void sendNext(Transfer& transfer);
    void forget(std::vector<Transfer>::iterator transfer);

    Connection& connection_;
    std::vector<Transfer> transfers_;
};

}  // namespace tk::platform::x11
