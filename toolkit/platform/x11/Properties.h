#pragma once

// Reading and writing window properties. Format-32 data travels as `long` in Xlib, whatever
// the width of long, hence the unsigned long vectors.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/platform/x11/Xlib.h"

namespace tk::platform::x11 {

// Empty when the property is missing, of another type or not 32-bit.
std::optional<std::vector<unsigned long>> readProperty32(Display*, ::Window, Atom property, Atom type);

struct TextProperty {
    Atom type = None;
    std::string bytes;
};
// An 8-bit property of any type, read whole; empty when missing or not 8-bit.
std::optional<TextProperty> readProperty8(Display*, ::Window, Atom property, bool deleteAfterReading);

void writeProperty32(Display*, ::Window, Atom property, Atom type, const std::vector<unsigned long>& values);
void writeProperty8(Display*, ::Window, Atom property, Atom type, std::string_view bytes);

// A name property pair such as WM_NAME and _NET_WM_NAME: the ICCCM one as ISO 8859-1 STRING
// where the text fits, else as UTF8_STRING; the EWMH one always UTF-8.
void writeName(Display*, ::Window, Atom iccmProperty, Atom ewmhProperty, Atom utf8String,
               const std::string& utf8);

}  // namespace tk::platform::x11
