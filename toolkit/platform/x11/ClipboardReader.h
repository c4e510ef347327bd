#pragma once

// Pasting from another program: asks the CLIPBOARD's owner for UTF8_STRING and, when it
// refuses, for STRING, all within one wait; texts too big for one property arrive in pieces
// (ICCCM's INCR), each the requestor's to delete. While it waits, the program's windows
// are still repainted when exposed and events for the clipboard's own transfers served;
// every other event stays queued in its order for the program.

#include <functional>
#include <optional>
#include <string>

#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

struct WhileWaiting {
    std::function<bool(const XEvent&)> takes;  // must not call Xlib
    std::function<void(XEvent&)> handle;
};

class ClipboardReader {
public:
    ClipboardReader(Connection& connection, ::Window requestor, WhileWaiting whileWaiting);

    // The owner's text as UTF-8; empty when there is none, it is not text, or the owner
    // does not answer in time.
    std::optional<std::string> read();

private:
    struct Answer {
        Atom type = None;
        std::string bytes;
    };
    std::optional<Answer> request(Atom target, Clock::time_point deadline);
    std::optional<Answer> readPieces(Atom property);
    bool next(const std::function<bool(const XEvent&)>& wanted, XEvent& out, Clock::time_point deadline);

    Connection& connection_;
    ::Window requestor_;
    WhileWaiting whileWaiting_;
};

}  // namespace tk::platform::x11
