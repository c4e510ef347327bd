#pragma once

// The CLIPBOARD selection. Copying takes ownership and keeps the text to answer other
// programs' requests (TARGETS, MULTIPLE, TIMESTAMP, UTF8_STRING, STRING), in pieces when it is
// too big for one request (IncrSender); pasting reads the owner's text (ClipboardReader). The
// selection is held by a small input-only window of its own, made on first use.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/IncrSender.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class Clipboard {
public:
    // `repaint` handles an Expose event of the program's windows while a paste waits.
    Clipboard(Connection& connection, std::function<void(XEvent&)> repaint);
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    void setText(const std::string& utf8);
    std::optional<std::string> text();

    // True when `event` was for the clipboard (it is then handled).
    bool handle(const XEvent& event);
    // When the event loop must wake to let go of a transfer whose requestor stopped reading.
    Clock::time_point nextDeadline() const { return sender_.nextDeadline(); }
    void dropStalled() { sender_.dropStalled(); }

private:
    struct ExtraAtoms {
        Atom multiple;
        Atom timestamp;
        Atom atomPair;
        Atom ownershipTime;  // a property of our own window, touched to learn the server's time
    };

    ::Window window();
    Time serverTime();
    bool concerns(const XEvent& event) const;
    void answer(const XSelectionRequestEvent& request);
    bool writeTarget(::Window requestor, Atom property, Atom target);
    bool writeMultiple(::Window requestor, Atom property);

    Connection& connection_;
    std::function<void(XEvent&)> repaint_;
    ::Window window_ = None;
    ExtraAtoms atoms_{};
    IncrSender sender_;
    std::shared_ptr<const std::string> owned_;  // our text while we own the selection
    Time ownedSince_ = CurrentTime;
};

}  // namespace tk::platform::x11
