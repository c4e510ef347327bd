#pragma once

// ISO 8859-1, the X11 STRING encoding of window names and of the older clipboard target.

#include <optional>
#include <string>
#include <string_view>

namespace tk::unicode {

std::string latin1ToUtf8(std::string_view latin1);

// Empty when a character lies outside ISO 8859-1 or the text is not UTF-8.
std::optional<std::string> utf8ToLatin1(std::string_view utf8);

// The same, with '?' for every character ISO 8859-1 lacks and every ill-formed sequence.
std::string utf8ToLatin1Lossy(std::string_view utf8);

}  // namespace tk::unicode
