/*
 * Learns how thick a window's frame is. One function reads the property and checks it; the other
 * sends the request to the root window, waits for the property to change and then leaves the
 * reading to the first. Neither keeps state, and the lack of a usable answer comes back as
 * nullopt.
 */
#include "toolkit/platform/x11/FrameExtents.h"

#include "toolkit/platform/x11/Properties.h"

namespace tk::platform::x11 {

std::optional<FrameExtents> readFrameExtents(const Connection& connection, ::Window window) {
    const auto values =
        readProperty32(connection.display(), window, connection.atoms().netFrameExtents, XA_CARDINAL);
    if (!values || values->size() != 4) return std::nullopt;
    // Anything larger than a screen is not a frame.
    for (const unsigned long v : *values)
        if (v > 4096) return std::nullopt;
    const auto& v = *values;
    // The property lists left, right, top, bottom, the same order as the struct's fields.
    return FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                        static_cast<int>(v[3])};
}

std::optional<FrameExtents> requestFrameExtents(Connection& connection, ::Window window,
                                                std::chrono::milliseconds limit) {
    Display* display = connection.display();
    const Atom extentsAtom = connection.atoms().netFrameExtents;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = connection.atoms().netRequestFrameExtents;
    request.xclient.format = 32;
    XSendEvent(display, connection.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XEvent answer;
    const bool answered = connection.waitForEvent(
        [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == window &&
                   e.xproperty.atom == extentsAtom;
        },
        answer, limit);
    // The event tells only that the property changed, possibly by deletion, so the value is read
    // afresh and may still be nullopt.
    return answered ? readFrameExtents(connection, window) : std::nullopt;
}

}  // namespace tk::platform::x11
