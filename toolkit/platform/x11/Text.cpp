/*
 * Converts text between UTF-8, UTF-32 and ISO 8859-1. Everything that reads UTF-8 steps through
 * nextCodePoint, so all of it agrees on what is well formed, and everything that writes UTF-8 goes
 * through appendUtf8. The strict conversions give up at the first bad character and drop what they
 * had built. No state is kept between calls.
 */
#include "toolkit/platform/x11/Text.h"

namespace tk::platform::x11 {
namespace {

// The code point that starts at utf8[i], with i moved past it; empty where the bytes are not
// UTF-8. Callers walk a text with it and keep only what they need: a clipboard's text may be
// megabytes long.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& i) {
    // Callers must pass i below utf8.size(); nothing here checks for an empty rest.
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        length = 1;
        cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        // Continuation bytes cannot start a character, C0 and C1 could only start overlong forms,
        // and F5 upwards would pass U+10FFFF.
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > utf8.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0u) != 0x80u) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: E0 80 80 decodes to 0, below the 0x800 a three-byte form
    // must reach, and is refused.
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    // Moved only on success, so after a failure i still points at the offending lead byte.
    i += static_cast<std::size_t>(length);
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::optional<std::u32string> decodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = nextCodePoint(utf8, i);
        if (!cp) return std::nullopt;
        out.push_back(*cp);
    }
    return out;
}

bool isUtf8(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();)
        if (!nextCodePoint(utf8, i)) return false;
    return true;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) appendUtf8(out, cp);
    return out;
}

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + latin1.size() / 8);
    // Through unsigned char, because a signed char would turn 0xE9 into a huge code point instead
    // of U+00E9.
    for (const char c : latin1) appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::optional<std::string> utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = nextCodePoint(utf8, i);
        if (!cp || *cp > 0xFF) return std::nullopt;
        out.push_back(static_cast<char>(*cp));
    }
    return out;
}

std::string utf8ToLatin1Lossy(std::string_view utf8) {
    // Malformed text becomes a single '?' as a whole. Passing this check is also what lets the
    // loop below dereference each result untested.
    if (!isUtf8(utf8)) return std::string(utf8.size() ? 1 : 0, '?');
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = *nextCodePoint(utf8, i);
        out.push_back(cp > 0xFF ? '?' : static_cast<char>(cp));
    }
    return out;
}

}  // namespace tk::platform::x11
