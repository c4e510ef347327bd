#include "toolkit/unicode/Win1252.h"

#include <array>

#include "toolkit/unicode/Utf8.h"

namespace tk::unicode {

namespace {

// 0x80..0x9F, the only range where Windows-1252 differs from Latin-1. The five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the
// same number, as the Windows conversion functions do, so every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

}  // namespace

char32_t win1252ToCodePoint(unsigned char c) {
    return c >= 0x80 && c < 0xA0 ? kHighBlock[c - 0x80] : c;
}

char win1252FromCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i)
        if (kHighBlock[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

std::string win1252ToUtf8(std::string_view win1252) {
    std::string out;
    out.reserve(win1252.size());
    for (char c : win1252) appendUtf8(out, win1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToWin1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedCharacter c = decodeUtf8At(utf8, i);
        out += c.wellFormed ? win1252FromCodePoint(c.codePoint) : '?';
        i += c.length;
    }
    return out;
}

unsigned char win1252ToLower(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
        case 0x8A:
            return 0x9A;  // Š
        case 0x8C:
            return 0x9C;  // Œ
        case 0x8E:
            return 0x9E;  // Ž
        case 0x9F:
            return 0xFF;  // Ÿ
        default:
            return c;
    }
}

}  // namespace tk::unicode
