#include "toolkit/platform/x11/X11Window.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "toolkit/platform/keysyms/KeysymMeaning.h"
#include "toolkit/platform/x11/Keyboard.h"
#include "toolkit/platform/x11/WindowIdentity.h"
#include "toolkit/platform/x11/X11Platform.h"
#include "toolkit/platform/x11/Xlib.h"
#include "toolkit/unicode/Latin1.h"

namespace tk::platform::x11 {
namespace {

// Enough for a window manager on the same machine to answer (openbox takes 1 to 2 ms), short
// enough not to hold back the first paint when one never does; a later answer still counts.
constexpr std::chrono::milliseconds frameExtentsWait{5};

constexpr long inputMask =
    KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;
constexpr long windowMask = ExposureMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask;

std::optional<MouseButton> mouseButton(unsigned button) {
    switch (button) {
        case Button1:
            return MouseButton::Left;
        case Button2:
            return MouseButton::Middle;
        case Button3:
            return MouseButton::Right;
        default:
            return std::nullopt;  // wheel steps and extra buttons mean nothing here
    }
}

MouseButton heldButton(unsigned state) {
    if (state & Button1Mask) return MouseButton::Left;
    if (state & Button2Mask) return MouseButton::Middle;
    return MouseButton::Right;
}

bool isAltF4(XKeyEvent& event) {
    return XLookupKeysym(&event, 0) == XK_F4 && modifiersFromState(event.state) == Alt;
}

gfx::Size atLeastOnePixel(gfx::Size s) {
    return {std::max(1, s.width), std::max(1, s.height)};
}

}  // namespace

X11Window::X11Window(X11Platform& platform, const WindowOptions& options, EventSink& events)
    : platform_(platform),
      connection_(platform.connection()),
      events_(events),
      reportedAs_(options.id),
      dialog_(options.dialog),
      owner_(options.transientFor ? static_cast<X11Window*>(options.transientFor)->id() : None),
      managed_(connection_.windowManagerRunning()),
      reader_(platform.accessibilityBridge(), connection_, options, events) {
    Display* display = connection_.display();
    if (dialog_) {
        clientSize_ = atLeastOnePixel(options.dialogClientSize);
        outer_ = {0, 0, clientSize_.width, clientSize_.height};
    } else {
        outer_ = options.outerBounds;
        clientSize_ = atLeastOnePixel({outer_.width, outer_.height});
    }
    XSetWindowAttributes attributes{};
    // No background: the server never clears what we are about to put there, so nothing flickers.
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = inputMask | windowMask;
    unsigned long valueMask = CWBackPixmap | CWBitGravity | CWEventMask;
    const ScreenFormat& format = connection_.format();
    if (!format.isDefaultVisual()) {
        // Another visual than the root's: the colormap and border must match it.
        attributes.colormap = format.colormap();
        attributes.border_pixel = 0;
        valueMask |= CWColormap | CWBorderPixel;
    }
    id_ = XCreateWindow(display, connection_.root(), outer_.left, outer_.top,
                        static_cast<unsigned>(clientSize_.width), static_cast<unsigned>(clientSize_.height),
                        0, format.depth(), InputOutput, format.visual(), valueMask, &attributes);
    platform_.registerWindow(*this);
    writeIdentity(connection_, id_, options, owner_);
    // The frame depends on the size hints too (a fixed-size window gets no resize handles).
    writeHints();
    if (managed_) {
        if (const auto extents = requestFrameExtents(connection_, id_, frameExtentsWait))
            applyFrameExtents(*extents);
        writeHints();
    }
    image_ = std::make_unique<ScreenImage>(connection_, id_);
    reportedSize_ = clientSize_;
    reader_.setWindow(id_);
}

X11Window::~X11Window() {
    if (!destroyed_) platform_.unregisterWindow(id_);
    if (viewable_) returnFocusToOwner();
    if (inputContext_) XDestroyIC(inputContext_);
    image_.reset();
    if (!destroyed_) XDestroyWindow(connection_.display(), id_);
    XFlush(connection_.display());
}

void X11Window::setCaption(const std::string& utf8) {
    if (destroyed_) return;
    writeCaption(connection_, id_, utf8);
}

void X11Window::moveTo(gfx::Point outerTopLeft) {
    outer_.left = outerTopLeft.x;
    outer_.top = outerTopLeft.y;
    if (destroyed_) return;
    // With NorthWest gravity the window manager puts the frame's corner where the client asks.
    XMoveWindow(connection_.display(), id_, outer_.left, outer_.top);
    if (!everMapped_) writeHints();
}

void X11Window::place(const Placement& intent) {
    if (destroyed_) return;
    std::optional<gfx::Rect> owner;
    if (owner_ != None)
        if (const X11Window* ownerWindow = platform_.window(owner_)) owner = ownerWindow->outerBounds();
    const gfx::Rect outer = currentOuter();
    if (const auto at = placedAt(intent, {outer.width, outer.height}, platform_.desktopSize(), owner))
        moveTo(*at);
}

std::optional<gfx::Rect> X11Window::outerBounds() const {
    return currentOuter();
}

gfx::Rect X11Window::currentOuter() const {
    gfx::Rect bounds{outer_.left, outer_.top, clientSize_.width + extents_.left + extents_.right,
                     clientSize_.height + extents_.top + extents_.bottom};
    if (!viewable_) return bounds;
    int x = 0, y = 0;
    ::Window child = None;
    if (XTranslateCoordinates(connection_.display(), id_, connection_.root(), 0, 0, &x, &y, &child)) {
        bounds.left = x - extents_.left;
        bounds.top = y - extents_.top;
    }
    return bounds;
}

void X11Window::show() {
    if (destroyed_) return;
    if (!everMapped_) writeHints();
    XMapRaised(connection_.display(), id_);
    XFlush(connection_.display());
}

void X11Window::hide() {
    if (destroyed_) return;
    if (viewable_) returnFocusToOwner();
    XWithdrawWindow(connection_.display(), id_, connection_.screen());
    XFlush(connection_.display());
}

void X11Window::present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) {
    if (destroyed_) return;
    image_->present(canvas, area, placement);
}

const std::array<X11Window::Handler, LASTEvent>& X11Window::handlers() {
    static const std::array<Handler, LASTEvent> table = [] {
        std::array<Handler, LASTEvent> t{};
        t[Expose] = &X11Window::onExpose;
        t[ButtonPress] = &X11Window::onButton;
        t[ButtonRelease] = &X11Window::onButton;
        t[MotionNotify] = &X11Window::onMotion;
        t[KeyPress] = &X11Window::onKey;
        t[KeyRelease] = &X11Window::onKey;
        t[ConfigureNotify] = &X11Window::onConfigure;
        t[MapNotify] = &X11Window::onMap;
        t[UnmapNotify] = &X11Window::onUnmap;
        t[FocusIn] = &X11Window::onFocus;
        t[FocusOut] = &X11Window::onFocus;
        t[DestroyNotify] = &X11Window::onDestroy;
        t[ClientMessage] = &X11Window::onClientMessage;
        t[PropertyNotify] = &X11Window::onProperty;
        return t;
    }();
    return table;
}

bool X11Window::reported(EventData event) {
    report(std::move(event));
    return true;
}

void X11Window::requestClipboardText() {
    if (!destroyed_) platform_.requestClipboardText(id_);
}

bool X11Window::handle(XEvent& event) {
    if (event.type < 0 || event.type >= LASTEvent) return false;
    const Handler handler = handlers()[static_cast<std::size_t>(event.type)];
    return handler ? (this->*handler)(event) : false;
}

bool X11Window::onExpose(XEvent& event) {
    const XExposeEvent& e = event.xexpose;
    image_->repaint({e.x, e.y, e.width, e.height});
    return false;
}

bool X11Window::onButton(XEvent& event) {
    const XButtonEvent& e = event.xbutton;
    const auto button = mouseButton(e.button);
    if (!inputEnabled_ || !button) return false;
    const MouseEvent mouse{
        {e.x, e.y}, *button, modifiersFromState(e.state), static_cast<std::uint32_t>(e.time)};
    if (e.type == ButtonPress) return reported(MousePressed{mouse});
    return reported(MouseReleased{mouse});
}

bool X11Window::onMotion(XEvent& event) {
    // Only the latest position of a drag matters; events after it keep their order.
    Display* display = connection_.display();
    XEvent next;
    while (XEventsQueued(display, QueuedAfterReading) > 0) {
        XPeekEvent(display, &next);
        if (next.type != MotionNotify || next.xmotion.window != id_) break;
        XNextEvent(display, &event);
    }
    const XMotionEvent& e = event.xmotion;
    if (!inputEnabled_) return false;
    return reported(MouseMoved{
        {{e.x, e.y}, heldButton(e.state), modifiersFromState(e.state), static_cast<std::uint32_t>(e.time)}});
}

bool X11Window::onKey(XEvent& event) {
    if (!inputEnabled_) return false;
    if (isAltF4(event.xkey) && !connection_.windowManagerRunning()) {
        // A window manager closes the window on Alt+F4 itself; without one the program does,
        // as the classic window system would.
        if (event.type == KeyPress) return reported(CloseRequested{});
        return false;
    }
    KeyEvent key = translateKey(event.xkey);
    if (event.type == KeyPress) return reported(KeyPressed{std::move(key)});
    return reported(KeyReleased{std::move(key)});
}

KeyEvent X11Window::translateKey(XKeyEvent& event) {
    KeySym keysym = NoSymbol;
    std::string text;
    if (event.type == KeyPress && !inputContext_) {
        if (XIM method = platform_.inputMethod())
            inputContext_ = XCreateIC(method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                                      XNClientWindow, id_, XNFocusWindow, id_, nullptr);
    }
    if (event.type == KeyPress && inputContext_) {
        text.resize(16);
        Status status = 0;
        int length = Xutf8LookupString(inputContext_, &event, text.data(), static_cast<int>(text.size()),
                                       &keysym, &status);
        if (status == XBufferOverflow) {
            text.resize(static_cast<std::size_t>(length));
            length = Xutf8LookupString(inputContext_, &event, text.data(), static_cast<int>(text.size()),
                                       &keysym, &status);
        }
        text.resize(status == XLookupChars || status == XLookupBoth ? static_cast<std::size_t>(length) : 0);
    } else {
        // Without an input method (or on release) Xlib gives ISO 8859-1.
        // It cuts a long (rebound) string to the buffer without saying so: grow until it fits.
        int length = 0;
        for (text.resize(16);; text.resize(text.size() * 2)) {
            length = XLookupString(&event, text.data(), static_cast<int>(text.size()), &keysym, nullptr);
            if (static_cast<std::size_t>(length) < text.size()) break;
        }
        text = event.type == KeyPress
                   ? unicode::latin1ToUtf8(std::string_view(text).substr(0, static_cast<std::size_t>(length)))
                   : std::string();
    }
    return {keyOfEvent(event, keysym), modifiersFromState(event.state), keysyms::typedText(std::move(text))};
}

bool X11Window::onConfigure(XEvent& event) {
    const XConfigureEvent& e = event.xconfigure;
    // A window manager's synthetic notice may carry a size from before our own last resize;
    // every real size change comes as a real event.
    if (e.send_event) return false;
    clientSize_ = {e.width, e.height};
    if (clientSize_ == reportedSize_) return false;
    reportedSize_ = clientSize_;
    return reported(ClientResized{clientSize_});
}

bool X11Window::onMap(XEvent&) {
    viewable_ = true;
    const bool first = !everMapped_;
    everMapped_ = true;
    // Where no window manager hands out the focus, the new window takes it, as it would under one.
    if (first && !managed_)
        XSetInputFocus(connection_.display(), id_, RevertToParent, connection_.lastEventTime());
    return false;
}

bool X11Window::onUnmap(XEvent&) {
    viewable_ = false;
    return false;
}

bool X11Window::onFocus(XEvent& event) {
    const XFocusChangeEvent& e = event.xfocus;
    // Grabs (a window manager's Alt+Tab) and pointer-root focus are not activation changes.
    if (e.mode == NotifyGrab || e.mode == NotifyUngrab || e.detail == NotifyPointer ||
        e.detail == NotifyInferior)
        return false;
    const bool nowActive = e.type == FocusIn;
    if (nowActive == active_) return false;
    active_ = nowActive;
    if (inputContext_) (nowActive ? XSetICFocus : XUnsetICFocus)(inputContext_);
    if (nowActive) return reported(Activated{});
    return reported(Deactivated{});
}

bool X11Window::onDestroy(XEvent& event) {
    // Our own windows are unregistered before they are destroyed: this is another client's doing.
    if (event.xdestroywindow.window != id_) return false;
    destroyed_ = true;
    viewable_ = false;
    reader_.setWindow(None);
    platform_.unregisterWindow(id_);
    reclaimFocusForOwner();
    // To the program, a window gone is a window closed.
    return reported(CloseRequested{});
}

bool X11Window::onClientMessage(XEvent& event) {
    const XClientMessageEvent& e = event.xclient;
    if (e.message_type != connection_.atoms().wmProtocols || e.format != 32 ||
        static_cast<Atom>(e.data.l[0]) != connection_.atoms().wmDeleteWindow)
        return false;
    // Closing is reported even while input is disabled: the program decides what it means.
    return reported(CloseRequested{});
}

bool X11Window::onProperty(XEvent& event) {
    const XPropertyEvent& e = event.xproperty;
    if (e.atom != connection_.atoms().netFrameExtents || e.state != PropertyNewValue) return false;
    const auto extents = readFrameExtents(connection_, id_);
    if (!extents) return false;
    if (extentsKnown_) {
        // Later changes (a maximized frame losing its borders) are the window manager's business.
        extents_ = *extents;
        return false;
    }
    // The first answer came after we stopped waiting, perhaps after the window was shown: the
    // outer size the program asked for still holds, and a dialog is placed anew with its frame.
    applyFrameExtents(*extents);
    if (!everMapped_) writeHints();
    return reported(FrameChanged{});
}

void X11Window::applyFrameExtents(FrameExtents extents) {
    extents_ = extents;
    extentsKnown_ = true;
    const int frameWidth = extents.left + extents.right, frameHeight = extents.top + extents.bottom;
    if (!dialog_) {
        clientSize_ = atLeastOnePixel({outer_.width - frameWidth, outer_.height - frameHeight});
        XResizeWindow(connection_.display(), id_, static_cast<unsigned>(clientSize_.width),
                      static_cast<unsigned>(clientSize_.height));
    }
    outer_.width = clientSize_.width + frameWidth;
    outer_.height = clientSize_.height + frameHeight;
}

void X11Window::writeHints() {
    writeSizeHints(connection_, id_, {outer_.left, outer_.top}, clientSize_, dialog_);
}

void X11Window::reclaimFocusForOwner() {
    // Without a window manager the focus fell to the root with the window; the owner takes it
    // back as it does when the window is closed.
    if (managed_ || owner_ == None) return;
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(connection_.display(), &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == connection_.root())
        XSetInputFocus(connection_.display(), owner_, RevertToParent, connection_.lastEventTime());
}

void X11Window::returnFocusToOwner() {
    // A window manager gives the focus back by itself; without one it would fall to the root.
    if (managed_ || owner_ == None || !active_) return;
    XSetInputFocus(connection_.display(), owner_, RevertToParent, connection_.lastEventTime());
}

}  // namespace tk::platform::x11
