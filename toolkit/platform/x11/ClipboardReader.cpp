#include "toolkit/platform/x11/ClipboardReader.h"

#include <algorithm>

#include "toolkit/platform/x11/Properties.h"
#include "toolkit/unicode/Latin1.h"
#include "toolkit/unicode/Utf8.h"

namespace tk::platform::x11 {
namespace {

// A live owner answers within milliseconds, a busy one within seconds. The program goes on
// meanwhile; only the keys typed after the paste wait for it, so a silent owner costs the
// user this much once per paste, and the paste.
constexpr std::chrono::milliseconds answerWait{4000};
// Each piece of a transfer in pieces comes as soon as the last one is read; the whole of it
// may take this long at most, so that an owner that trickles cannot hold the paste forever.
constexpr std::chrono::seconds transferWait{10};
// No text this program takes comes near; a claim beyond it is not believed.
constexpr std::size_t largestText = std::size_t{64} << 20;

}  // namespace

ClipboardReader::ClipboardReader(Connection& connection, ::Window requestor, Finished finished)
    : connection_(connection), requestor_(requestor), finished_(std::move(finished)) {
    // One deadline for both questions: a refusal comes at once, so asking for STRING after it
    // costs nothing; an owner that never answers is waited for once. Asking for TARGETS first
    // would cost a round trip on every paste and some older owners do not answer it.
    deadline_ = Clock::now() + answerWait;
    ask(connection_.atoms().utf8String);
}

void ClipboardReader::ask(Atom target) {
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    asked_ = target;
    // A late answer to an earlier paste must not be read as this one's.
    XDeleteProperty(display, requestor_, atoms.selectionTransfer);
    XConvertSelection(display, atoms.clipboard, target, atoms.selectionTransfer, requestor_,
                      connection_.lastEventTime());
    XFlush(display);
}

bool ClipboardReader::handle(const XEvent& event) {
    if (done() || event.xany.window != requestor_) return false;
    const Atoms& atoms = connection_.atoms();
    if (event.type == SelectionNotify && stage_ != Stage::ReadingPieces &&
        event.xselection.selection == atoms.clipboard && event.xselection.target == asked_) {
        answered(event.xselection);
        return true;
    }
    if (event.type == PropertyNotify && stage_ == Stage::ReadingPieces &&
        event.xproperty.atom == atoms.selectionTransfer && event.xproperty.state == PropertyNewValue) {
        pieceArrived();
        return true;
    }
    return false;
}

void ClipboardReader::answered(const XSelectionEvent& notify) {
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    std::optional<TextProperty> data;
    if (notify.property != None) data = readProperty8(display, requestor_, notify.property, false);
    if (data && data->type == atoms.incr) {
        // The INCR property holds a lower bound of the size; reserving it keeps the text in
        // one block instead of growing it piece by piece.
        if (const auto size = readProperty32(display, requestor_, notify.property, atoms.incr);
            size && !size->empty())
            pieces_.reserve(std::min<std::size_t>((*size)[0], largestText));
        stage_ = Stage::ReadingPieces;
        transferEnd_ = Clock::now() + transferWait;
        deadline_ = std::min(transferEnd_, Clock::now() + answerWait);
        // Deleting the INCR property asks for the first piece.
        XDeleteProperty(display, requestor_, notify.property);
        XFlush(display);
        return;
    }
    if (data) XDeleteProperty(display, requestor_, notify.property);
    if (stage_ == Stage::AskingUtf8) {
        // UTF-8 that is not well formed is no answer either: the same text as STRING may be.
        if (data && data->type == atoms.utf8String && unicode::isUtf8(data->bytes))
            return finish(std::move(data->bytes));
        stage_ = Stage::AskingString;
        return ask(XA_STRING);
    }
    if (data && data->type == XA_STRING) return finish(unicode::latin1ToUtf8(data->bytes));
    finish(std::nullopt);
}

void ClipboardReader::pieceArrived() {
    // Reading with deletion asks for the next piece. The notice of the INCR property itself
    // may still have been queued: a piece not there yet is simply waited for.
    const auto piece =
        readProperty8(connection_.display(), requestor_, connection_.atoms().selectionTransfer, true);
    if (!piece) return;
    XFlush(connection_.display());
    if (piecesType_ == None) piecesType_ = piece->type;
    if (piece->type != piecesType_) return finish(std::nullopt);
    if (piece->bytes.empty()) {
        if (asked_ == XA_STRING) {
            if (piecesType_ == XA_STRING) return finish(unicode::latin1ToUtf8(pieces_));
            return finish(std::nullopt);
        }
        if (piecesType_ == connection_.atoms().utf8String && unicode::isUtf8(pieces_))
            return finish(std::move(pieces_));
        // As with a text in one piece, what is not well-formed UTF-8 may still come as STRING.
        pieces_.clear();
        piecesType_ = None;
        stage_ = Stage::AskingString;
        return ask(XA_STRING);
    }
    if (pieces_.size() + piece->bytes.size() > largestText) return finish(std::nullopt);
    pieces_ += piece->bytes;
    deadline_ = std::min(transferEnd_, Clock::now() + answerWait);
}

void ClipboardReader::expire() {
    if (!done()) finish(std::nullopt);
}

void ClipboardReader::finish(std::optional<std::string> utf8) {
    stage_ = Stage::Done;
    pieces_.clear();
    pieces_.shrink_to_fit();
    finished_(std::move(utf8));
}

}  // namespace tk::platform::x11
