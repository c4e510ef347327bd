/*
 * Converts between Latin-1 and UTF-8, relying on the fact that each Latin-1 byte equals its code
 * point, U+0000 to U+00FF, so no table is needed.
 */
#include "toolkit/unicode/Latin1.h"

#include "toolkit/unicode/Utf8.h"

namespace tk::unicode {

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + latin1.size() / 8);
    // The cast keeps bytes from 0x80 up from turning negative where char is signed: 0xE9 becomes
    // U+00E9, written as C3 A9.
    for (const char c : latin1) appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::optional<std::string> utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedCharacter c = decodeUtf8At(utf8, i);
        if (!c.wellFormed || c.codePoint > 0xFF) return std::nullopt;
        out += static_cast<char>(c.codePoint);
        i += c.length;
    }
    return out;
}

std::string utf8ToLatin1Lossy(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedCharacter c = decodeUtf8At(utf8, i);
        out += c.wellFormed && c.codePoint <= 0xFF ? static_cast<char>(c.codePoint) : '?';
        i += c.length;
    }
    return out;
}

}  // namespace tk::unicode
