#pragma once

// Reading and writing UTF-8, one character at a time. The converters to other encodings
// build on these, so every one of them agrees on what is ill-formed.

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::unicode {

inline constexpr char32_t replacementCharacter = 0xFFFD;

struct DecodedCharacter {
    char32_t codePoint = replacementCharacter;  // the replacement character when ill-formed
    std::size_t length = 1;                     // bytes taken, never 0
    bool wellFormed = false;
};

// The character that starts at utf8[at] (at < utf8.size()). An ill-formed sequence takes
// its longest prefix that could still have begun a character, at least one byte, so a stray
// byte never swallows the text after it: one replacement per broken sequence, as Unicode
// recommends and the Windows converters do.
DecodedCharacter decodeUtf8At(std::string_view utf8, std::size_t at);

void appendUtf8(std::string& out, char32_t codePoint);

bool isUtf8(std::string_view text);

// True when the text holds a C0 control character or DEL (Ctrl+C types U+0003, Enter CR).
bool hasControlCharacter(std::string_view utf8);

}  // namespace tk::unicode
