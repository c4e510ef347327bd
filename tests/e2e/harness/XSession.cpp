/*
 * Gives a test a user's view of an X display: it finds a program's windows, reads their properties
 * and pixels, and sends mouse, keyboard and clipboard traffic through one connection. Property
 * readers share readRaw() and check the item format before they trust the data. Input goes through
 * the XTEST extension, with positions worked out from the client box at that moment. Actions end
 * with a sync, so the server has handled them when they return, though the program under test may
 * not have; results that depend on it are awaited with a limit.
 */
#include "tests/e2e/harness/XSession.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/harness/ChildProcess.h"

namespace e2e {
namespace {

// Windows can vanish between two requests, and Xlib's default handler would end the process for
// that. With the error swallowed, the failure shows only in the return value of the call.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Some tests end the server under the session: Xlib must not end the test process for it
// (its default handler exits; one that returns lets the exit handler below decide).
int quietIoError(Display*) {
    return 0;
}
void keepRunning(Display*, void*) {}

struct XFreeDeleter {
    void operator()(void* p) const {
        if (p) XFree(p);
    }
};

// Owns the buffer that Xlib allocated. An absent property has type None and format 0, so a check
// of the format also covers absence.
struct RawProperty {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, XFreeDeleter> data;
};

RawProperty readRaw(Display* display, ::Window window, Atom property) {
    RawProperty p;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is given in units of four bytes, so up to 4 MiB is read; the property is left in
    // place and may have any type.
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &p.type, &p.format,
                           &p.count, &after, &data) != Success)
        return {};
    p.data.reset(data);
    return p;
}

}  // namespace

XSession::XSession(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (!display_) throw std::runtime_error("the test cannot open display " + display);
    // These two handlers hold for the whole process, while the exit handler belongs to this
    // display and has to be set for each session.
    XSetErrorHandler(ignoreErrors);
    XSetIOErrorHandler(quietIoError);
    XSetIOErrorExitHandler(display_, keepRunning, nullptr);
    root_ = DefaultRootWindow(display_);
}

XSession::~XSession() {
    XCloseDisplay(display_);
}

Atom XSession::atom(const char* name) {
    return XInternAtom(display_, name, False);
}

Box XSession::rootBox() const {
    return {0, 0, DisplayWidth(display_, DefaultScreen(display_)),
            DisplayHeight(display_, DefaultScreen(display_))};
}

bool XSession::windowManagerRunning() {
    // A manager that died may leave its property on the root. The window it names is then gone or
    // does not name itself, so the second read does not match.
    const auto check = numbers(root_, "_NET_SUPPORTING_WM_CHECK");
    return !check.empty() && numbers(check[0], "_NET_SUPPORTING_WM_CHECK") == check;
}

std::vector<::Window> XSession::windowsOf(pid_t pid) {
    std::vector<::Window> found;
    const Atom pidAtom = atom("_NET_WM_PID");
    // Looks at up to four levels below the root, with the root's children visited at depth 0. Once
    // a window carries the wanted pid its own children are not searched, even when it is not
    // viewable.
    std::function<void(::Window, int)> visit = [&](::Window parent, int depth) {
        ::Window rootReturn = None, parentReturn = None;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, parent, &rootReturn, &parentReturn, &children, &count)) return;
        // The list of children belongs to the caller and is freed when this level ends, after the
        // deeper visits that run inside the loop.
        std::unique_ptr<::Window, XFreeDeleter> owned(children);
        for (unsigned i = 0; i < count; ++i) {
            const ::Window w = children[i];
            const RawProperty p = readRaw(display_, w, pidAtom);
            if (p.format == 32 && p.count == 1 &&
                static_cast<pid_t>(reinterpret_cast<const unsigned long*>(p.data.get())[0]) == pid) {
                if (viewable(w)) found.push_back(w);
            } else if (depth < 3) {
                visit(w, depth + 1);  // a window manager's frame holds the client
            }
        }
    };
    visit(root_, 0);
    return found;
}

bool XSession::viewable(::Window window) {
    // IsViewable also requires every ancestor to be mapped, so a client inside an unmapped frame
    // does not count.
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

bool XSession::hasFocus(::Window window) {
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    // Only the exact window counts: focus on one of its children or on its frame gives false.
    return focus == window;
}

std::optional<std::string> XSession::text(::Window window, const char* property) {
    const RawProperty p = readRaw(display_, window, atom(property));
    // A property that exists but is empty gives an empty string, and an absent one gives nothing;
    // readPieces() relies on that difference.
    if (p.format != 8) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(p.data.get()), p.count);
}

std::string XSession::typeOf(::Window window, const char* property) {
    const RawProperty p = readRaw(display_, window, atom(property));
    if (p.type == None) return {};
    char* name = XGetAtomName(display_, p.type);
    std::string result = name ? name : "";
    if (name) XFree(name);
    return result;
}

std::vector<unsigned long> XSession::numbers(::Window window, const char* property) {
    const RawProperty p = readRaw(display_, window, atom(property));
    if (p.format != 32) return {};
    // Xlib hands 32-bit items over as (sign-extended) longs.
    const auto* values = reinterpret_cast<const unsigned long*>(p.data.get());
    std::vector<unsigned long> result;
    // The mask drops the copied sign bits: with 64-bit longs, 0xFFFFFFFF arrives as all ones and
    // comes out as 4294967295.
    for (unsigned long i = 0; i < p.count; ++i) result.push_back(values[i] & 0xFFFFFFFFul);
    return result;
}

std::vector<std::string> XSession::atomNames(::Window window, const char* property) {
    std::vector<std::string> names;
    for (const unsigned long a : numbers(window, property)) {
        char* name = XGetAtomName(display_, static_cast<Atom>(a));
        names.emplace_back(name ? name : "");
        if (name) XFree(name);
    }
    return names;
}

std::optional<::Window> XSession::transientFor(::Window window) {
    ::Window owner = None;
    if (!XGetTransientForHint(display_, window, &owner) || owner == None) return std::nullopt;
    return owner;
}

XSizeHints XSession::sizeHints(::Window window) {
    // Zeroed first, so a window without hints gives flags of 0 and no field that seems to be set.
    XSizeHints hints{};
    long supplied = 0;
    XGetWMNormalHints(display_, window, &hints, &supplied);
    return hints;
}

Box XSession::clientBox(::Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    ::Window child = None;
    // The attributes give a position relative to the parent, which may be a manager's frame, so
    // the origin is translated to root coordinates instead.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

Box XSession::outerBox(::Window window) {
    Box box = clientBox(window);
    const auto extents = numbers(window, "_NET_FRAME_EXTENTS");
    // A client at 100,100 of 400 by 300 with extents 4, 4, 24, 4 gives 96,76 of 408 by 328.
    // Without the property the client box stands for the outer one.
    if (extents.size() == 4) {
        const int left = static_cast<int>(extents[0]), right = static_cast<int>(extents[1]);
        const int top = static_cast<int>(extents[2]), bottom = static_cast<int>(extents[3]);
        box = {box.left - left, box.top - top, box.width + left + right, box.height + top + bottom};
    }
    return box;
}

void XSession::click(::Window window, int x, int y, unsigned button) {
    const Box client = clientBox(window);
    // The position counts from the client area's corner. The server treats the events as real
    // input, so they reach whatever window lies on top at that point.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), client.left + x, client.top + y, CurrentTime);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void XSession::pointerTo(::Window window, int x, int y) {
    const Box client = clientBox(window);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), client.left + x, client.top + y, CurrentTime);
    XSync(display_, False);
}

// The button stays down until a call with false, so that pointerTo() in between makes a drag.
void XSession::leftButton(bool down) {
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XSync(display_, False);
}

KeyCode XSession::keycodeFor(KeySym keysym, bool& needsShift) {
    needsShift = false;
    if (const KeyCode code = XKeysymToKeycode(display_, keysym)) {
        // Shift is needed when the symbol is missing from the plain level but present on the
        // shifted one: for A on a US map the plain level holds a, so this gives true. Only the
        // first layout group is examined.
        needsShift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym &&
                     XkbKeycodeToKeysym(display_, code, 0, 1) == keysym;
        return code;
    }
    // Not on the keyboard (an accented letter on a US map): bind it to a free key, as
    // xdotool does; the program sees the MappingNotify.
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(display_, &minCode, &maxCode);
    std::unique_ptr<KeySym, XFreeDeleter> map(
        XGetKeyboardMapping(display_, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode));
    // A key counts as free only when it has no symbol at any level, so no key in use is taken
    // over.
    for (int code = maxCode; code >= minCode; --code) {
        const KeySym* syms = map.get() + (code - minCode) * perCode;
        bool empty = true;
        for (int i = 0; i < perCode; ++i) empty = empty && syms[i] == NoSymbol;
        if (!empty) continue;
        // The symbol goes on both levels, so it comes out the same with or without Shift and
        // needsShift stays false.
        KeySym binding[2] = {keysym, keysym};
        XChangeKeyboardMapping(display_, code, 2, binding, 1);
        XSync(display_, False);
        return static_cast<KeyCode>(code);
    }
    throw std::runtime_error("no free key code to type keysym " + std::to_string(keysym));
}

void XSession::key(const std::string& chord) {
    std::vector<std::string> parts;
    std::stringstream stream(chord);
    for (std::string part; std::getline(stream, part, '+');) parts.push_back(part);
    std::vector<KeyCode> held;
    // All parts but the last are modifiers: "ctrl+shift+a" holds two keys and types a. Names are
    // checked before any event is sent, so a bad chord throws without leaving a key pressed.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string& m = parts[i];
        const KeySym modifier = m == "shift"  ? XK_Shift_L
                                : m == "ctrl" ? XK_Control_L
                                : m == "alt"  ? XK_Alt_L
                                              : NoSymbol;
        if (modifier == NoSymbol) throw std::runtime_error("unknown modifier in key chord " + chord);
        held.push_back(XKeysymToKeycode(display_, modifier));
    }
    const KeySym keysym = XStringToKeysym(parts.back().c_str());
    if (keysym == NoSymbol) throw std::runtime_error("unknown key in key chord " + chord);
    bool needsShift = false;
    const KeyCode code = keycodeFor(keysym, needsShift);
    if (needsShift) held.push_back(XKeysymToKeycode(display_, XK_Shift_L));
    for (const KeyCode m : held) XTestFakeKeyEvent(display_, m, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    // Released in the reverse order of pressing, as a hand would do, and after the key itself, so
    // that the key is seen with all its modifiers.
    for (auto m = held.rbegin(); m != held.rend(); ++m) XTestFakeKeyEvent(display_, *m, False, CurrentTime);
    XSync(display_, False);
}

void XSession::bind(const std::string& keysymName) {
    const KeySym keysym = XStringToKeysym(keysymName.c_str());
    if (keysym == NoSymbol) throw std::runtime_error("unknown keysym " + keysymName);
    bool needsShift = false;
    // Called for its side effect of binding a missing symbol to a free key. Doing this ahead of
    // key() gives the program time to take in the changed map.
    keycodeFor(keysym, needsShift);
}

void XSession::useKeyboardLayouts(const std::vector<std::string>& layouts) {
    std::string list;
    for (const std::string& layout : layouts) list += (list.empty() ? "" : ",") + layout;
    ChildProcess setxkbmap("/usr/bin/setxkbmap", {"-display", DisplayString(display_), "-layout", list});
    // An empty result, meaning the tool was still running after ten seconds, also differs from 0
    // and so throws.
    if (setxkbmap.waitForExit(std::chrono::seconds(10)) != 0)
        throw std::runtime_error("setxkbmap could not set the layouts " + list);
    // Groups count from 0, so for "us,de" this locks group 1: the last layout named becomes the
    // active one. The list must hold at least one.
    if (!XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(layouts.size() - 1)))
        throw std::runtime_error("cannot switch the keyboard to layout " + layouts.back());
    XSync(display_, False);
}

void XSession::requestClose(::Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    // Asks the program to close the window, as a manager's close button does; the program may
    // refuse or show a question first.
    event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

Screenshot XSession::capture(::Window window) {
    return capture(window, std::nullopt);
}

Screenshot XSession::capture(::Window window, Box part) {
    return capture(window, std::optional<Box>(part));
}

Screenshot XSession::capture(::Window window, std::optional<Box> part) {
    // A window that a window manager is still framing or resizing can change between reading
    // its box and reading its pixels; the server then refuses the read, and we read again.
    for (int attempt = 0;; ++attempt) {
        if (auto shot = tryCapture(window, part)) return std::move(*shot);
        // With 10 ms between tries this gives up after about a second, on the 101st failure.
        if (attempt == 100) throw std::runtime_error("cannot capture the window");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<Screenshot> XSession::tryCapture(::Window window, std::optional<Box> part) {
    // The server only reads what lies on the screen; the rest of the window reads as black.
    const Box whole = clientBox(window);
    const Box client =
        part ? Box{whole.left + part->left, whole.top + part->top, part->width, part->height} : whole;
    const Box screen = rootBox();
    // The part that can be read is the overlap of the requested box, the window and the screen,
    // all in root coordinates. A window at -10 has left = 0, so reading starts at its column 10
    // and columns 0 to 9 stay black.
    const int left = std::max({client.left, whole.left, 0}), top = std::max({client.top, whole.top, 0});
    const int right = std::min({client.left + client.width, whole.left + whole.width, screen.width});
    const int bottom = std::min({client.top + client.height, whole.top + whole.height, screen.height});
    Screenshot shot{client.width, client.height,
                    std::vector<std::uint32_t>(static_cast<std::size_t>(client.width) * client.height, 0)};
    // Nothing visible is a valid result, all black, and not a failure, so capture() does not try
    // again.
    if (right <= left || bottom <= top) return shot;
    XImage* image =
        XGetImage(display_, window, left - whole.left, top - whole.top, static_cast<unsigned>(right - left),
                  static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    // Pixels mean what the window's own visual and colormap say: masks for TrueColor, the
    // colormap's cells for the others (DirectColor and the indexed classes alike).
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) {
        XDestroyImage(image);
        return std::nullopt;
    }
    const Visual* visual = attributes.visual;
    // Scales a channel of any width to 0..255 with rounding. For mask 0xF800 the shift is 11 and
    // the largest value 31, so 16 becomes (16 * 255 + 15) / 31 = 132 and 31 becomes 255.
    auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
        if (mask == 0) return 0;
        const int shift = std::countr_zero(mask);
        const unsigned long largest = mask >> shift;
        return static_cast<std::uint32_t>((((pixel & mask) >> shift) * 255 + largest / 2) / largest);
    };
    // Gathers the distinct pixel values first, so that one query to the server resolves them all
    // instead of one for each pixel.
    std::map<unsigned long, std::uint32_t> cells;
    if (visual->c_class != TrueColor) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) cells.emplace(XGetPixel(image, x - left, y - top), 0);
        std::vector<XColor> colours;
        for (const auto& cell : cells) colours.push_back(XColor{cell.first, 0, 0, 0, 0, 0});
        XQueryColors(display_, attributes.colormap, colours.data(), static_cast<int>(colours.size()));
        // The server gives 16 bits for each channel; the high byte is kept.
        for (const XColor& c : colours)
            cells[c.pixel] =
                static_cast<std::uint32_t>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
    }
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned long p = XGetPixel(image, x - left, y - top);
            // The image starts at the visible overlap but the result at the requested box, hence
            // the two different offsets.
            shot.pixels[static_cast<std::size_t>(y - client.top) * client.width + (x - client.left)] =
                visual->c_class == TrueColor
                    ? channel(p, visual->red_mask) << 16 | channel(p, visual->green_mask) << 8 |
                          channel(p, visual->blue_mask)
                    : cells.at(p);
        }
    XDestroyImage(image);
    return shot;
}

std::vector<std::uint32_t> XSession::colormapColours(::Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes))
        throw std::runtime_error("cannot read the window's attributes");
    if (attributes.visual->c_class == TrueColor) return {};
    // Entry i of the result is the colour for pixel value i, used by the window or not.
    std::vector<XColor> cells(static_cast<std::size_t>(attributes.visual->map_entries));
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i].pixel = i;
    XQueryColors(display_, attributes.colormap, cells.data(), static_cast<int>(cells.size()));
    std::vector<std::uint32_t> colours;
    for (const XColor& c : cells)
        colours.push_back(
            static_cast<std::uint32_t>((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8)));
    return colours;
}

std::optional<std::string> XSession::clipboardText(std::chrono::milliseconds limit) {
    // A program takes the clipboard when it gets round to the key that copies: wait for that.
    if (!waitUntil([&] { return XGetSelectionOwner(display_, atom("CLIPBOARD")) != None; }, limit))
        return std::nullopt;
    const ::Window requestor = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
    // A text in pieces (INCR) comes as property changes.
    XSelectInput(display_, requestor, PropertyChangeMask);
    XConvertSelection(display_, atom("CLIPBOARD"), atom("UTF8_STRING"), atom("E2E_PASTE"), requestor,
                      CurrentTime);
    XSync(display_, False);
    XEvent notify{};
    const bool answered = waitUntil(
        [&] { return XCheckTypedWindowEvent(display_, requestor, SelectionNotify, &notify); }, limit);
    std::optional<std::string> result;
    // A property of None means that the owner refused the conversion, which gives an empty result
    // just as a timeout does. The type INCR announces pieces, and the property then holds a size,
    // not text.
    if (answered && notify.xselection.property != None)
        result = typeOf(requestor, "E2E_PASTE") == "INCR" ? readPieces(requestor, limit)
                                                          : text(requestor, "E2E_PASTE");
    XDestroyWindow(display_, requestor);
    XSync(display_, False);
    return result;
}

std::optional<std::string> XSession::readPieces(::Window requestor, std::chrono::milliseconds limit) {
    // Each deletion asks the owner for the next piece; an empty piece is the end.
    std::string whole;
    XDeleteProperty(display_, requestor, atom("E2E_PASTE"));
    XSync(display_, False);
    for (;;) {
        XEvent event{};
        const bool arrived = waitUntil(
            [&] {
                // The requestor's own deletions raise notices as well; those are taken off the
                // queue and skipped until a new value appears.
                while (XCheckTypedWindowEvent(display_, requestor, PropertyNotify, &event))
                    if (event.xproperty.atom == atom("E2E_PASTE") &&
                        event.xproperty.state == PropertyNewValue)
                        return true;
                return false;
            },
            limit);
        if (!arrived) return std::nullopt;
        const auto piece = text(requestor, "E2E_PASTE");
        if (!piece) continue;  // the notice of the INCR property itself, deleted above
        // Deleted only after it has been read, since the owner answers by writing the next piece
        // into the same property. The empty last piece is deleted too, which completes the
        // exchange.
        XDeleteProperty(display_, requestor, atom("E2E_PASTE"));
        XSync(display_, False);
        if (piece->empty()) return whole;
        whole += *piece;
    }
}

void XSession::setRootResources(const std::string& resources) {
    // Replaces the whole resource string. Xlib reads it when a display is opened, so set it before
    // starting a program that should see it through Xlib's defaults.
    XChangeProperty(display_, root_, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display_, False);
}

}  // namespace e2e
