/*
 * Wraps Xlib's property calls so that callers deal in vectors and strings. Both readers ask the
 * server, copy the data out if it has the expected form, then release Xlib's buffer with XFree.
 * Both writers replace the whole property, and writeName() builds on the 8-bit one.
 */
#include "toolkit/platform/x11/Properties.h"

#include "toolkit/unicode/Latin1.h"

namespace tk::platform::x11 {

std::optional<std::vector<unsigned long>> readProperty32(Display* display, ::Window window, Atom property,
                                                         Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, bytesAfter = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &format, &count,
                           &bytesAfter, &data) != Success)
        return std::nullopt;
    std::optional<std::vector<unsigned long>> values;
    // On a type mismatch Xlib still reports success, with the real type but no items, hence the
    // checks. A property that exists with zero items gives an empty vector, a missing one nullopt.
    if (data && actualType == type && format == 32) {
        // Xlib hands 32-bit items over as (sign-extended) longs.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.emplace();
        // Where long is 64 bits, an item 0xFFFFFFFF arrives as 0xFFFFFFFFFFFFFFFF; the mask brings
        // it back to its 32 bits.
        for (unsigned long i = 0; i < count; ++i) values->push_back(longs[i] & 0xFFFFFFFFul);
    }
    if (data) XFree(data);
    return values;
}

std::optional<TextProperty> readProperty8(Display* display, ::Window window, Atom property,
                                          bool deleteAfterReading) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, bytesAfter = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units: up to 64 MB, far beyond any text this program takes.
    if (XGetWindowProperty(display, window, property, 0, 1 << 24, deleteAfterReading ? True : False,
                           AnyPropertyType, &actualType, &format, &count, &bytesAfter, &data) != Success)
        return std::nullopt;
    std::optional<TextProperty> text;
    // The server deletes the property only when nothing is left after this read, so a bytesAfter
    // of 0 also means that a requested deletion took place.
    if (data && format == 8 && bytesAfter == 0)
        text = TextProperty{actualType, std::string(reinterpret_cast<const char*>(data), count)};
    else if (actualType != None)
        text = TextProperty{actualType, {}};  // tells INCR and other formats apart from "missing"
    if (data) XFree(data);
    return text;
}

void writeProperty32(Display* display, ::Window window, Atom property, Atom type,
                     const std::vector<unsigned long>& values) {
    // The count is in items, not bytes.
    XChangeProperty(display, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

void writeProperty8(Display* display, ::Window window, Atom property, Atom type, std::string_view bytes) {
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

void writeName(Display* display, ::Window window, Atom iccmProperty, Atom ewmhProperty, Atom utf8String,
               const std::string& utf8) {
    // A name with é goes out as one-byte Latin-1 text; one in Japanese fails the conversion and
    // keeps its UTF-8.
    if (const auto latin1 = unicode::utf8ToLatin1(utf8))
        writeProperty8(display, window, iccmProperty, XA_STRING, *latin1);
    else
        writeProperty8(display, window, iccmProperty, utf8String, utf8);
    writeProperty8(display, window, ewmhProperty, utf8String, utf8);
}

}  // namespace tk::platform::x11
