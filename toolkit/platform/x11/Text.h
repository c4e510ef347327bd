#pragma once

// Text conversions at the X11 edge: window names may be STRING (ISO 8859-1) or
// UTF8_STRING, and the clipboard is answered and read in both.

#include <optional>
#include <string>
#include <string_view>

namespace tk::platform::x11 {

// Empty when `utf8` is not well-formed UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view utf8);
// The same test without the decoded copy.
bool isUtf8(std::string_view utf8);

std::string encodeUtf8(std::u32string_view text);

std::string latin1ToUtf8(std::string_view latin1);

// Empty when a character lies outside ISO 8859-1 (or the text is not UTF-8).
std::optional<std::string> utf8ToLatin1(std::string_view utf8);

// The same, with '?' for every character ISO 8859-1 lacks.
std::string utf8ToLatin1Lossy(std::string_view utf8);

}  // namespace tk::platform::x11
