/*
 * Decodes and encodes UTF-8 one character at a time. The lead byte fixes the sequence length and
 * the range of the second byte, so a complete sequence needs no check of its value afterwards. The
 * validity test walks the text through the same decoder, so it accepts exactly what that calls
 * well formed.
 */
#include "toolkit/unicode/Utf8.h"

namespace tk::unicode {
namespace {

// Length of the sequence a lead byte starts and the allowed range of its second byte,
// which is where overlong forms, surrogates and code points past U+10FFFF are refused.
struct LeadByte {
    std::size_t length = 0;  // 0: not a lead byte
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
};

// 0xED must be tested before the range that contains it, or ED A0 80, the surrogate U+D800, would
// pass. Continuation bytes, C0, C1 and F5 upwards fall through to length 0.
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

DecodedCharacter decodeUtf8At(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) return {lead, 1, true};
    const LeadByte kind = classifyLead(lead);
    if (kind.length == 0) return {};
    // The mask strips the length marker: for a three-byte lead, 0x7F >> 3 keeps the low four bits.
    char32_t cp = lead & (0x7Fu >> kind.length);
    std::size_t taken = 1;
    for (; taken < kind.length && at + taken < utf8.size(); ++taken) {
        const auto next = static_cast<unsigned char>(utf8[at + taken]);
        const unsigned char min = taken == 1 ? kind.secondMin : 0x80;
        const unsigned char max = taken == 1 ? kind.secondMax : 0xBF;
        if (next < min || next > max) break;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // The count stops before the byte that did not fit, so the next call starts on it: E2 82 41
    // gives one replacement of length 2, then 'A'.
    if (taken < kind.length) return {replacementCharacter, taken, false};
    return {cp, taken, true};
}

// Surrogates and values past U+10FFFF are not filtered here, so callers must pass a valid code
// point.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const DecodedCharacter c = decodeUtf8At(text, i);
        if (!c.wellFormed) return false;
        i += c.length;
    }
    return true;
}

bool hasControlCharacter(std::string_view utf8) {
    // Both are single bytes that never occur inside a multi-byte sequence.
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

}  // namespace tk::unicode
