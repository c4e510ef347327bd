/*
 * Converts both ways between UTF-8 and UTF-16 with one pair of templates, so char16_t text and, on
 * Windows, wchar_t text follow the same rules. Reading and writing UTF-8 is left to Utf8.h; only
 * surrogate pairs are handled here.
 */
#include "toolkit/unicode/Utf16.h"

#include "toolkit/unicode/Utf8.h"

namespace tk::unicode {
namespace {

template <class Unit>
std::basic_string<Unit> toUtf16(std::string_view utf8) {
    static_assert(sizeof(Unit) == 2);
    std::basic_string<Unit> out;
    // UTF-16 never needs more units than the UTF-8 has bytes, so this reservation is enough.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedCharacter c = decodeUtf8At(utf8, i);
        i += c.length;
        if (c.codePoint < 0x10000) {
            out += static_cast<Unit>(c.codePoint);
        } else {
            // U+1F600 leaves 0xF600 here, which gives the pair D83D DE00.
            const char32_t v = c.codePoint - 0x10000;
            out += static_cast<Unit>(0xD800 + (v >> 10));
            out += static_cast<Unit>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

template <class Unit>
std::string fromUtf16(std::basic_string_view<Unit> utf16) {
    static_assert(sizeof(Unit) == 2);
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = static_cast<char16_t>(utf16[i]);
        char32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size()) {
            const char32_t low = static_cast<char16_t>(utf16[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // A surrogate still here found no partner. Only one unit was consumed, so whatever follows
        // a lone high surrogate is read afresh.
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = replacementCharacter;
        appendUtf8(out, cp);
    }
    return out;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    return toUtf16<char16_t>(utf8);
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    return fromUtf16(utf16);
}

#ifdef _WIN32
std::wstring utf8ToWide(std::string_view utf8) {
    return toUtf16<wchar_t>(utf8);
}

std::string wideToUtf8(std::wstring_view wide) {
    return fromUtf16(wide);
}
#endif

}  // namespace tk::unicode
