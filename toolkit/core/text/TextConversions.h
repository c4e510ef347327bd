#pragma once

// Text crossing a text box's edges. Inside, text is Windows-1252 with CR LF line breaks;
// the keyboard and the clipboard speak UTF-8, and the clipboard ends lines with LF.

#include <string>
#include <string_view>

namespace tk::text {

// Every CR LF, lone CR and lone LF becomes CR LF.
std::string withCrLf(std::string_view text);
// Every CR LF becomes LF.
std::string withLf(std::string_view crLfText);

// Pasted text; a character Windows-1252 lacks becomes '?'.
std::string fromClipboard(std::string_view utf8);
std::string toClipboard(std::string_view win1252);
// What a key types; control characters are dropped (Enter and Tab arrive as keys).
std::string fromKeyboard(std::string_view utf8);

}  // namespace tk::text
