#include "toolkit/graphics/Win1252.h"

#include <array>

namespace tk::gfx {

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

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {  // Windows-1252 reaches no further than the Basic Multilingual Plane
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the sequence a lead byte starts and the allowed range of its second byte,
// which is where overlong forms, surrogates and code points past U+10FFFF are refused.
struct LeadByte {
    int length = 0;  // 0: not a lead byte
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
};

LeadByte classifyLead(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    return {};
}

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

// A malformed sequence becomes one '?' for its longest valid-looking prefix and decoding
// resumes at the byte that broke it, so a stray byte never swallows the text after it.
std::string utf8ToWin1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const LeadByte kind = classifyLead(lead);
        if (kind.length == 0) {
            out += '?';
            ++i;
            continue;
        }
        char32_t cp = lead & (0x7F >> kind.length);
        int taken = 1;
        for (; taken < kind.length && i + taken < utf8.size(); ++taken) {
            const auto next = static_cast<unsigned char>(utf8[i + taken]);
            const unsigned char min = taken == 1 ? kind.secondMin : 0x80;
            const unsigned char max = taken == 1 ? kind.secondMax : 0xBF;
            if (next < min || next > max) break;
            cp = (cp << 6) | (next & 0x3F);
        }
        out += taken == kind.length ? win1252FromCodePoint(cp) : '?';
        i += taken;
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

}  // namespace tk::gfx
