#include "toolkit/platform/x11/ClipboardReader.h"

#include <algorithm>

#include "toolkit/platform/x11/Properties.h"
#include "toolkit/unicode/Latin1.h"
#include "toolkit/unicode/Utf8.h"

namespace tk::platform::x11 {
namespace {

// A live owner answers within milliseconds; one that hangs costs this much, once per paste.
constexpr std::chrono::milliseconds answerWait{1000};
// Each piece of a transfer in pieces comes as soon as the last one is read; the whole of it
// may take this long at most, so that an owner that trickles cannot hold the program.
constexpr std::chrono::seconds transferWait{10};
// No text this program takes comes near; a claim beyond it is not believed.
constexpr std::size_t largestText = std::size_t{64} << 20;

}  // namespace

ClipboardReader::ClipboardReader(Connection& connection, ::Window requestor, WhileWaiting whileWaiting)
    : connection_(connection), requestor_(requestor), whileWaiting_(std::move(whileWaiting)) {}

std::optional<std::string> ClipboardReader::read() {
    // One deadline for both questions: a refusal comes at once, so asking for STRING after it
    // costs nothing; an owner that never answers is waited for once. Asking for TARGETS first
    // would cost a round trip on every paste and some older owners do not answer it.
    const auto deadline = Clock::now() + answerWait;
    const Atom utf8String = connection_.atoms().utf8String;
    // UTF-8 that is not well formed is no answer either: the same text as STRING may be.
    if (auto answer = request(utf8String, deadline);
        answer && answer->type == utf8String && unicode::isUtf8(answer->bytes))
        return std::move(answer->bytes);
    if (auto answer = request(XA_STRING, deadline)) {
        if (answer->type != XA_STRING) return std::nullopt;
        return unicode::latin1ToUtf8(answer->bytes);
    }
    return std::nullopt;
}

std::optional<ClipboardReader::Answer> ClipboardReader::request(Atom target, Clock::time_point deadline) {
    // A question asked after the wait is over would only be answered into the void.
    if (Clock::now() >= deadline) return std::nullopt;
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    const Atom property = atoms.selectionTransfer;
    // A late answer to an earlier paste must not be read as this one's.
    XDeleteProperty(display, requestor_, property);
    XConvertSelection(display, atoms.clipboard, target, property, requestor_, connection_.lastEventTime());
    XEvent notify;
    const bool answered = next(
        [&](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == requestor_ &&
                   e.xselection.selection == atoms.clipboard && e.xselection.target == target;
        },
        notify, deadline);
    if (!answered || notify.xselection.property == None) return std::nullopt;
    auto data = readProperty8(display, requestor_, notify.xselection.property, false);
    if (!data) return std::nullopt;
    if (data->type == atoms.incr) return readPieces(notify.xselection.property);
    XDeleteProperty(display, requestor_, notify.xselection.property);
    return Answer{data->type, std::move(data->bytes)};
}

std::optional<ClipboardReader::Answer> ClipboardReader::readPieces(Atom property) {
    Display* display = connection_.display();
    // The INCR property holds a lower bound of the size; reserving it keeps the text in one
    // block instead of growing it piece by piece.
    Answer text;
    if (const auto size = readProperty32(display, requestor_, property, connection_.atoms().incr);
        size && !size->empty())
        text.bytes.reserve(std::min<std::size_t>((*size)[0], largestText));
    // Deleting the INCR property asks for the first piece.
    XDeleteProperty(display, requestor_, property);
    const auto last = Clock::now() + transferWait;
    for (;;) {
        XEvent event;
        const bool arrived = next(
            [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == requestor_ &&
                       e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
            },
            event, std::min(last, Clock::now() + answerWait));
        if (!arrived) return std::nullopt;
        // Reading with deletion asks for the next piece. The notice of the INCR property itself
        // may still have been queued: a piece not there yet is simply waited for.
        const auto piece = readProperty8(display, requestor_, property, true);
        if (!piece) continue;
        if (text.type == None) text.type = piece->type;
        if (piece->type != text.type) return std::nullopt;
        if (piece->bytes.empty()) return text;
        if (text.bytes.size() + piece->bytes.size() > largestText) return std::nullopt;
        text.bytes += piece->bytes;
    }
}

bool ClipboardReader::next(const std::function<bool(const XEvent&)>& wanted, XEvent& out,
                           Clock::time_point deadline) {
    Display* display = connection_.display();
    struct Filters {
        const std::function<bool(const XEvent&)>& wanted;
        const WhileWaiting& whileWaiting;
    } filters{wanted, whileWaiting_};
    auto predicate = [](Display*, XEvent* event, XPointer arg) -> Bool {
        const auto* f = reinterpret_cast<const Filters*>(arg);
        return f->wanted(*event) || f->whileWaiting.takes(*event) ? True : False;
    };
    for (;;) {
        XEventsQueued(display, QueuedAfterReading);
        if (connection_.lost()) return false;
        while (XCheckIfEvent(display, &out, predicate, reinterpret_cast<XPointer>(&filters))) {
            if (wanted(out)) return true;
            whileWaiting_.handle(out);
        }
        if (Clock::now() >= deadline) return false;
        connection_.waitReadable(deadline);
    }
}

}  // namespace tk::platform::x11
