#pragma once

// The CLIPBOARD selection. Copying takes ownership and keeps the text to answer other
// programs' requests (TARGETS, MULTIPLE, TIMESTAMP, UTF8_STRING, STRING), in pieces when it is
// too big for one request (IncrSender); pasting asks the owner for its text (ClipboardReader)
// and answers later, when it has it. The selection is held, and asked for, by a small
// input-only window of its own, made on first use.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/platform/x11/ClipboardReader.h"
#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/IncrSender.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class Clipboard {
public:
    Clipboard(Connection& connection);
    ~Clipboard();
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    void setText(const std::string& utf8);
    // `answer` gets the text, or nothing, once: at once when the program owns the clipboard,
    // otherwise from handle() or dropStalled() when the owner has answered or given up.
    // Requests made while one is on its way share its answer.
    using Answer = std::function<void(std::optional<std::string> utf8)>;
    void requestText(Answer answer);

    // True when `event` was for the clipboard (it is then handled).
    bool handle(const XEvent& event);
    // When the event loop must wake to let go of a transfer whose requestor stopped reading,
    // or to give up on an owner that does not answer.
    Clock::time_point nextDeadline() const;
    void dropStalled();

private:
    struct ExtraAtoms {
        Atom multiple;
        Atom timestamp;
        Atom atomPair;
        Atom ownershipTime;  // a property of our own window, touched to learn the server's time
    };

    ::Window window();
    Time serverTime();
    void answer(const XSelectionRequestEvent& request);
    bool writeTarget(::Window requestor, Atom property, Atom target);
    bool writeMultiple(::Window requestor, Atom property);

    void answerWaiting(std::optional<std::string> utf8);

    Connection& connection_;
    ::Window window_ = None;
    ExtraAtoms atoms_{};
    IncrSender sender_;
    std::shared_ptr<const std::string> owned_;  // our text while we own the selection
    Time ownedSince_ = CurrentTime;
    std::unique_ptr<ClipboardReader> reader_;
    std::vector<Answer> waiting_;
};

}  // namespace tk::platform::x11
