/*
 * Writes the properties by which a window manager and desktop recognise a window and decide how to
 * frame, group and close it. writeIdentity writes the whole set once, after the window is created
 * and before it is mapped; writeCaption can be called again whenever the title changes.
 * writeSizeHints stands apart because position and size may be corrected several times before the
 * first mapping. Nothing is remembered here: each function works from its arguments alone.
 */
#include "toolkit/platform/x11/WindowIdentity.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform/x11/Properties.h"
#include "toolkit/platform/x11/Xlib.h"
#include "toolkit/unicode/Latin1.h"

namespace tk::platform::x11 {
namespace {

// Structures from Xlib's allocators must go back through XFree, not delete. unique_ptr skips the
// deleter for null, so a failed allocation needs no special case.
template <typename T>
struct XFreeDeleter {
    void operator()(T* p) const { XFree(p); }
};
template <typename T>
using XPtr = std::unique_ptr<T, XFreeDeleter<T>>;

void writeClass(const Connection& connection, ::Window window, const WindowOptions& options) {
    // WM_CLASS is two NUL-terminated strings in the locale's encoding; STRING (Latin-1) is what
    // window managers read, so characters beyond it become '?'.
    std::string value = unicode::utf8ToLatin1Lossy(options.executableName);
    // The terminators are part of the value: "app" and "Title" make app, NUL, Title, NUL, 10 bytes
    // in all.
    value.push_back('\0');
    value += unicode::utf8ToLatin1Lossy(options.applicationTitle);
    value.push_back('\0');
    writeProperty8(connection.display(), window, XA_WM_CLASS, XA_STRING, value);
}

void writeClientMachine(const Connection& connection, ::Window window) {
    // EWMH reads _NET_WM_PID only together with the host it belongs to.
    utsname host{};
    if (uname(&host) == 0)
        writeProperty8(connection.display(), window, XA_WM_CLIENT_MACHINE, XA_STRING, host.nodename);
    // Xlib takes 32-bit property items as C longs, even where a long has 64 bits, hence the
    // widening.
    writeProperty32(connection.display(), window, connection.atoms().netWmPid, XA_CARDINAL,
                    {static_cast<unsigned long>(getpid())});
}

void writeIcon(const Connection& connection, ::Window window, const Icon& icon) {
    // The signs are tested first, since a negative side would become huge as size_t. Multiplying
    // as size_t keeps large sides from overflowing int. An icon that does not fit its stated size
    // is left out.
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height))
        return;
    std::vector<unsigned long> data;
    data.reserve(icon.argb.size() + 2);
    // The property is one flat array, width and height ahead of the pixels: a 16 by 16 icon gives
    // 2 + 256 = 258 items.
    data.push_back(static_cast<unsigned long>(icon.width));
    data.push_back(static_cast<unsigned long>(icon.height));
    data.insert(data.end(), icon.argb.begin(), icon.argb.end());
    writeProperty32(connection.display(), window, connection.atoms().netWmIcon, XA_CARDINAL, data);
}

void writeHints(const Connection& connection, ::Window window, ::Window owner) {
    XPtr<XWMHints> hints(XAllocWMHints());
    if (!hints) return;
    // Window managers read only the fields whose flag is set, so a new field needs its flag here
    // too.
    hints->flags = InputHint | StateHint | WindowGroupHint;
    hints->input = True;
    hints->initial_state = NormalState;
    // One group per program, led by the main window: one taskbar entry.
    hints->window_group = owner != None ? owner : window;
    XSetWMHints(connection.display(), window, hints.get());
}

void writeType(const Connection& connection, ::Window window, bool dialog) {
    const Atoms& atoms = connection.atoms();
    writeProperty32(connection.display(), window, atoms.netWmWindowType, XA_ATOM,
                    {dialog ? atoms.netWmWindowTypeDialog : atoms.netWmWindowTypeNormal});
    // Writing the state directly works only while the window is unmapped; afterwards EWMH wants
    // changes requested by a message to the root window.
    if (dialog)
        writeProperty32(connection.display(), window, atoms.netWmState, XA_ATOM,
                        {atoms.netWmStateModal, atoms.netWmStateSkipTaskbar});
}

void writeMotifHints(const Connection& connection, ::Window window) {
    // The fixed box offers moving and closing only, as a classic message box does: no
    // minimize or maximize buttons, no resize handles. Fields: flags, functions, decorations,
    // input mode, status.
    constexpr unsigned long functionsAndDecorations = 1 | 2;
    constexpr unsigned long move = 4, close = 32;
    constexpr unsigned long border = 2, title = 8, menu = 16;
    // The property's type is the same atom as its name. The five items come to 3, 36 (4 | 32), 26
    // (2 | 8 | 16), 0 and 0.
    writeProperty32(connection.display(), window, connection.atoms().motifWmHints,
                    connection.atoms().motifWmHints,
                    {functionsAndDecorations, move | close, border | title | menu, 0, 0});
}

}  // namespace

void writeCaption(const Connection& connection, ::Window window, const std::string& utf8) {
    writeName(connection.display(), window, XA_WM_NAME, connection.atoms().netWmName,
              connection.atoms().utf8String, utf8);
}

void writeIdentity(const Connection& connection, ::Window window, const WindowOptions& options,
                   ::Window owner) {
    Display* display = connection.display();
    const Atoms& atoms = connection.atoms();
    writeCaption(connection, window, options.caption);
    // The icon name takes the application title, so later calls to writeCaption leave it alone.
    writeName(display, window, XA_WM_ICON_NAME, atoms.netWmIconName, atoms.utf8String,
              options.applicationTitle);
    writeClass(connection, window, options);
    writeClientMachine(connection, window);
    writeHints(connection, window, owner);
    writeType(connection, window, options.dialog);
    if (options.dialog) writeMotifHints(connection, window);
    if (owner != None) XSetTransientForHint(display, window, owner);
    if (options.icon) writeIcon(connection, window, *options.icon);
    // With this protocol listed, a close button sends a message that X11Window::onClientMessage
    // reports as CloseRequested. Without it, a window manager may simply cut the client's
    // connection.
    Atom protocols[] = {atoms.wmDeleteWindow};
    XSetWMProtocols(display, window, protocols, 1);
}

void writeSizeHints(const Connection& connection, ::Window window, gfx::Point outerTopLeft, gfx::Size client,
                    bool fixedSize) {
    XPtr<XSizeHints> hints(XAllocSizeHints());
    if (!hints) return;
    hints->flags = USPosition | PSize | PWinGravity;
    hints->x = outerTopLeft.x;
    hints->y = outerTopLeft.y;
    hints->width = client.width;
    hints->height = client.height;
    // The requested point is the frame's corner: at (100, 50) with a border of 4 and a title bar
    // of 24, the client area starts at (104, 74).
    hints->win_gravity = NorthWestGravity;
    if (fixedSize) {
        hints->flags |= PMinSize | PMaxSize;
        // Equal minimum and maximum leave no size to choose. Other windows never set these flags,
        // so they stay freely resizable.
        hints->min_width = hints->max_width = client.width;
        hints->min_height = hints->max_height = client.height;
    }
    XSetWMNormalHints(connection.display(), window, hints.get());
}

}  // namespace tk::platform::x11
