#pragma once

// Every text of the program is a Windows-1252 string; these convert at the edges only.

#include <string>
#include <string_view>

namespace tk::unicode {

// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 controls U+0081 etc. and back, so any byte string survives a trip through UTF-8.
char32_t win1252ToCodePoint(unsigned char c);
// '?' for a code point that Windows-1252 lacks.
char win1252FromCodePoint(char32_t cp);

std::string win1252ToUtf8(std::string_view win1252);
// Each ill-formed UTF-8 sequence (as Utf8.h reads it) and every character Windows-1252
// lacks becomes '?'.
std::string utf8ToWin1252(std::string_view utf8);

// Lower case for Windows-1252 letters, accented ones included.
unsigned char win1252ToLower(unsigned char c);

}  // namespace tk::unicode
