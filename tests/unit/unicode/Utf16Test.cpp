/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions, including how broken input
 * turns into U+FFFD. Each direction has a table of cases that feeds a parameterized test. On
 * Windows the same tables are run once more against the system's converters, so a row added to
 * either table is also checked there.
 */
#include <gtest/gtest.h>

#include "toolkit/unicode/Utf16.h"
#include "toolkit/unicode/Utf8.h"

#ifdef _WIN32
#include "toolkit/platform/win32/Windows.h"
#endif

namespace tk::unicode {
namespace {

struct ToUtf16Case {
    const char* what;
    std::string_view utf8;
    std::u16string_view utf16;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type; a
// failure then shows the case's name.
void PrintTo(const ToUtf16Case& c, std::ostream* os) {
    *os << c.what;
}

// U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200, give
// DE00. A cut-off sequence such as E2 82 gives one replacement, but in E0 80 AF the 80 may not
// follow E0, so each byte gives its own. The last literal is split because b is a hex digit and
// would join the escape.
const ToUtf16Case toUtf16Cases[] = {
    {"empty", "", u""},
    {"accented letters", "Agirò è", u"Agirò è"},
    {"euro", "\xE2\x82\xAC", u"€"},
    {"outside the BMP: a surrogate pair", "a\xF0\x9F\x98\x80z", u"a\xD83D\xDE00z"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"stray continuation byte", "a\x80z", u"a\xFFFDz"},
    {"truncated at the end", "a\xC3", u"a\xFFFD"},
    {"truncated euro before ASCII", "\xE2\x82z", u"\xFFFDz"},
    {"truncated four-byte", "\xF0\x9F\x98", u"\xFFFD"},
    {"overlong two-byte", "\xC0\xAF", u"\xFFFD\xFFFD"},
    {"overlong three-byte", "\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"lead byte never valid",
     "\xFF"
     "b",
     u"\xFFFD"
     "b"},
};

class Utf8ToUtf16 : public testing::TestWithParam<ToUtf16Case> {};

TEST_P(Utf8ToUtf16, OneReplacementPerBrokenSequence) {
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Utf8ToUtf16, testing::ValuesIn(toUtf16Cases));

struct ToUtf8Case {
    const char* what;
    std::u16string_view utf16;
    std::string_view utf8;
};

void PrintTo(const ToUtf8Case& c, std::ostream* os) {
    *os << c.what;
}

// EF BF BD is U+FFFD in UTF-8. In the last row the first high surrogate is replaced alone, and the
// second must still pair with the low one after it.
const ToUtf8Case toUtf8Cases[] = {
    {"empty", u"", ""},
    {"accented letters", u"Agirò è", "Agirò è"},
    {"surrogate pair", u"a\xD83D\xDE00z", "a\xF0\x9F\x98\x80z"},
    {"high surrogate alone", u"a\xD83Dz", "a\xEF\xBF\xBDz"},
    {"high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
    {"low surrogate alone", u"a\xDE00z", "a\xEF\xBF\xBDz"},
    {"pair the wrong way round", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"two high surrogates, then a pair", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
};

class Utf16ToUtf8 : public testing::TestWithParam<ToUtf8Case> {};

TEST_P(Utf16ToUtf8, UnpairedSurrogatesBecomeReplacements) {
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Units, Utf16ToUtf8, testing::ValuesIn(toUtf8Cases));

#ifdef _WIN32
// The W functions and GDI once used the system's converters: the module must give the same
// units and bytes for every well-formed text. Broken UTF-8 is left out: the module replaces
// each maximal broken part as Unicode recommends, and Wine's converter merges some of them.
std::wstring systemWide(std::string_view utf8) {
    // The system call fails on a length of 0, so empty text is answered here.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // A first call without an output buffer only returns the number of units needed. As the input
    // length is explicit, no terminator is counted.
    std::wstring out(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
                     L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), static_cast<int>(out.size()));
    return out;
}

std::string systemUtf8(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    std::string out(static_cast<std::size_t>(
                        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
                    '\0');
    // The last two arguments must be null for CP_UTF8, or the call fails.
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), static_cast<int>(out.size()), nullptr,
                        nullptr);
    return out;
}

TEST(Utf16OnWindows, AgreesWithTheSystemConverters) {
    for (const ToUtf16Case& c : toUtf16Cases) {
        if (isUtf8(c.utf8)) {
            EXPECT_EQ(utf8ToWide(c.utf8), systemWide(c.utf8)) << c.what;
        }
    }
    for (const ToUtf8Case& c : toUtf8Cases) {
        // wchar_t holds 16 bits on Windows, so units are copied one for one and unpaired
        // surrogates reach both converters unchanged.
        const std::wstring wide(c.utf16.begin(), c.utf16.end());
        EXPECT_EQ(wideToUtf8(wide), systemUtf8(wide)) << c.what;
    }
}
#endif

}  // namespace
}  // namespace tk::unicode
