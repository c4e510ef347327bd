#pragma once

// Character classes of the layout's text form. Deliberately not <cctype>: the text is ASCII whatever
// the locale, and these never see a negative char.

#include <string>

namespace tk::layout {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool isIdentifierStart(char c) {
    return isLetter(c) || c == '_';
}
constexpr bool isIdentifierChar(char c) {
    return isIdentifierStart(c) || isDigit(c);
}
constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
constexpr bool isPrintableAscii(char c) {
    return c >= 0x20 && c < 0x7F;
}

constexpr int hexDigitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// "0xC3"
inline std::string hexByte(unsigned char byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

}  // namespace tk::layout
