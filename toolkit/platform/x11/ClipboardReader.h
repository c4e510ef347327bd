#pragma once

// Pasting from another program, without waiting: asks the CLIPBOARD's owner for
// UTF8_STRING and, when it refuses, for STRING; texts too big for one property arrive in
// pieces (ICCCM's INCR), each the requestor's to delete. The answers come as events among
// all the others, which the event loop goes on taking meanwhile; the reader is handed those
// of its requestor window and finishes with the text, or with nothing when there is none, it
// is not text, or the owner does not answer in time.

#include <functional>
#include <optional>
#include <string>

#include "toolkit/platform/x11/Connection.h"
#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

class ClipboardReader {
public:
    using Finished = std::function<void(std::optional<std::string> utf8)>;

    // Asks at once; `finished` runs exactly once, from handle() or expire().
    ClipboardReader(Connection& connection, ::Window requestor, Finished finished);

    bool done() const { return stage_ == Stage::Done; }
    // True when `event` was one of the reader's answers (it is then taken).
    bool handle(const XEvent& event);
    // When the reader gives up on a silent owner; expire() then finishes it with nothing.
    Clock::time_point deadline() const { return deadline_; }
    void expire();

private:
    enum class Stage { AskingUtf8, AskingString, ReadingPieces, Done };

    void ask(Atom target);
    void answered(const XSelectionEvent& notify);
    void pieceArrived();
    void finish(std::optional<std::string> utf8);

    Connection& connection_;
    ::Window requestor_;
    Finished finished_;
    Stage stage_ = Stage::AskingUtf8;
    Atom asked_ = None;
    Clock::time_point deadline_;
    Clock::time_point transferEnd_;
    Atom piecesType_ = None;
    std::string pieces_;
};

}  // namespace tk::platform::x11
