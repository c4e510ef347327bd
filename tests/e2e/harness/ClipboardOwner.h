#pragma once

// Another program's side of the CLIPBOARD: it takes the selection on a connection of its own
// and answers requests from a thread of its own, because whoever pastes blocks while it waits
// for the answer.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/harness/XSession.h"

namespace e2e {

class ClipboardOwner {
public:
    // How the owner answers a request for its text.
    enum class Answer {
        Utf8,          // the bytes as UTF8_STRING; nothing else
        Latin1Only,    // the bytes as STRING; UTF8_STRING refused
        BrokenUtf8,    // the bytes as UTF8_STRING, though they are not UTF-8
        Never,         // no answer at all
        Utf8InPieces,  // the bytes as UTF8_STRING in pieces (INCR), each sent when the last is read
        Utf8Late,      // the bytes as UTF8_STRING, two seconds after the request (a busy owner)
    };

    // Owns the CLIPBOARD from the moment it is made.
    ClipboardOwner(const std::string& display, std::string bytes, Answer answer);
    ~ClipboardOwner();
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // Whether another client has since taken the clipboard from it.
    bool lost() const { return lost_; }
    // The targets asked for so far, in order.
    std::vector<std::string> requests() const;
    // Whether it has answered a request yet.
    bool answered() const { return answered_; }
    // Whether a transfer in pieces has reached its end.
    bool sentWhole() const { return sentWhole_; }

private:
    Atom atom(const char* name);
    void serve();
    void reply(const XSelectionRequestEvent& request);
    void sendNextPiece(const XPropertyEvent& deleted);

    XSession session_;
    std::string bytes_;
    Answer answer_;
    ::Window window_ = None;
    std::atomic<bool> lost_{false};
    mutable std::mutex requestsLock_;
    std::vector<std::string> requests_;
    // The transfer in pieces under way: where it goes and how much has gone.
    ::Window pieceRequestor_ = None;
    Atom pieceProperty_ = None;
    std::size_t sent_ = 0;
    std::atomic<bool> sentWhole_{false};
    std::atomic<bool> answered_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace e2e
