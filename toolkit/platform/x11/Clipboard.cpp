#include "toolkit/platform/x11/Clipboard.h"

#include "toolkit/platform/x11/Properties.h"
#include "toolkit/platform/x11/Text.h"

namespace tk::platform::x11 {
namespace {

// A live owner answers within milliseconds; one that hangs must not hang us.
constexpr std::chrono::milliseconds answerWait{1000};

}  // namespace

Clipboard::~Clipboard() {
    if (window_ != None) XDestroyWindow(connection_.display(), window_);
}

::Window Clipboard::window() {
    if (window_ == None) {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        window_ = XCreateWindow(connection_.display(), connection_.root(), -1, -1, 1, 1, 0, 0, InputOnly,
                                CopyFromParent, CWEventMask, &attributes);
    }
    return window_;
}

void Clipboard::setText(const std::string& utf8) {
    Display* display = connection_.display();
    XSetSelectionOwner(display, connection_.atoms().clipboard, window(), connection_.lastEventTime());
    if (XGetSelectionOwner(display, connection_.atoms().clipboard) == window_)
        owned_ = utf8;
    else
        owned_.reset();
}

std::optional<std::string> Clipboard::text() {
    if (owned_) return owned_;
    if (XGetSelectionOwner(connection_.display(), connection_.atoms().clipboard) == None) return std::nullopt;
    if (auto utf8 = convert(connection_.atoms().utf8String)) return utf8;
    return convert(XA_STRING);
}

std::optional<std::string> Clipboard::convert(Atom target) {
    Display* display = connection_.display();
    const Atoms& atoms = connection_.atoms();
    const ::Window requestor = window();
    XConvertSelection(display, atoms.clipboard, target, atoms.selectionTransfer, requestor,
                      connection_.lastEventTime());
    XEvent notify;
    const bool answered = connection_.waitForEvent(
        [&](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == requestor &&
                   e.xselection.selection == atoms.clipboard;
        },
        notify, answerWait);
    if (!answered || notify.xselection.property == None) return std::nullopt;
    const auto data = readProperty8(display, requestor, notify.xselection.property, true);
    // INCR transfers are for texts far larger than anything pasted into this program.
    if (!data || data->type == atoms.incr) return std::nullopt;
    if (data->type == atoms.utf8String && target == atoms.utf8String) {
        if (!decodeUtf8(data->bytes)) return std::nullopt;
        return data->bytes;
    }
    if (data->type == XA_STRING && target == XA_STRING) return latin1ToUtf8(data->bytes);
    return std::nullopt;
}

bool Clipboard::handle(const XEvent& event) {
    if (window_ == None || event.xany.window != window_) return false;
    if (event.type == SelectionRequest) answer(event.xselectionrequest);
    if (event.type == SelectionClear && event.xselectionclear.selection == connection_.atoms().clipboard)
        owned_.reset();
    return true;
}

void Clipboard::answer(const XSelectionRequestEvent& request) {
    // Obsolete clients name no property: the target's name is used.
    const Atom property = request.property != None ? request.property : request.target;
    const bool done = request.selection == connection_.atoms().clipboard && owned_ &&
                      writeTarget(request.requestor, property, request.target);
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
    // Texts that need more than one request would need INCR; nothing typed here comes near.
    const auto limit = static_cast<std::size_t>(XMaxRequestSize(display)) * 4 - 64;
    if (target == atoms.targets) {
        writeProperty32(display, requestor, property, XA_ATOM, {atoms.targets, atoms.utf8String, XA_STRING});
    } else if (target == atoms.utf8String && owned_->size() <= limit) {
        writeProperty8(display, requestor, property, atoms.utf8String, *owned_);
    } else if (target == XA_STRING && owned_->size() <= limit) {
        writeProperty8(display, requestor, property, XA_STRING, utf8ToLatin1Lossy(*owned_));
    } else {
        return false;
    }
    return true;
}

}  // namespace tk::platform::x11
