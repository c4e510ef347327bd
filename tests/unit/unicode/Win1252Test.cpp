/*
 * Pins the conversions between Windows-1252 bytes, code points and UTF-8, and the lower-casing of
 * single bytes. Two parameterized suites take their rows from tables, so a failing row is reported
 * as its own test; plain tests cover replacement, the full round trip and case. The tests share no
 * state.
 */
#include <gtest/gtest.h>

#include "toolkit/unicode/Win1252.h"

namespace tk::unicode {
namespace {

struct CodePointCase {
    unsigned char byte;
    char32_t codePoint;
};

class Win1252Table : public testing::TestWithParam<CodePointCase> {};

TEST_P(Win1252Table, MapsBothWays) {
    const CodePointCase& c = GetParam();
    EXPECT_EQ(win1252ToCodePoint(c.byte), c.codePoint);
    // As a signed char, byte 0x80 would be -128 and differ from the 128 in c.byte, hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(win1252FromCodePoint(c.codePoint)), c.byte);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Win1252Table,
    testing::Values(CodePointCase{'A', U'A'}, CodePointCase{0x80, U'€'}, CodePointCase{0x82, U'‚'},
                    CodePointCase{0x8A, U'Š'}, CodePointCase{0x8C, U'Œ'}, CodePointCase{0x99, U'™'},
                    CodePointCase{0x9F, U'Ÿ'}, CodePointCase{0xA0, 0xA0}, CodePointCase{0xE8, U'è'},
                    CodePointCase{0xF2, U'ò'}, CodePointCase{0xFF, U'ÿ'},
                    // Undefined in the code page: kept as the C1 control.
                    CodePointCase{0x81, 0x81}, CodePointCase{0x8D, 0x8D}, CodePointCase{0x8F, 0x8F},
                    CodePointCase{0x90, 0x90}, CodePointCase{0x9D, 0x9D}));

TEST(Win1252, CharactersTheCodePageLacksBecomeQuestionMarks) {
    // U+0080 and U+009F have no byte, because 0x80 and 0x9F hold € and Ÿ; 0x110000 is one past the
    // last code point.
    for (char32_t lacking : {U'ł', char32_t{0x80}, char32_t{0x9F}, U'Ā', U'😀', char32_t{0x110000}})
        EXPECT_EQ(win1252FromCodePoint(lacking), '?') << "U+" << std::hex << static_cast<unsigned>(lacking);
}

TEST(Win1252, EveryByteSurvivesATripThroughUtf8) {
    std::string all;
    // An int counter, since an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToWin1252(win1252ToUtf8(all)), all);
    // Fixed text as well: two mappings wrong in matching ways would still pass the round trip.
    EXPECT_EQ(win1252ToUtf8("cercher\xF2 \xE8 \x80"), "cercherò è €");
}

struct Utf8Case {
    const char* what;
    std::string_view utf8;
    std::string_view win1252;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Utf8Case.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.what;
}

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesWindows1252) {
    EXPECT_EQ(utf8ToWin1252(GetParam().utf8), GetParam().win1252);
}

// The number of question marks matters. E2 82 is a valid start cut short and gives one; in E0 80
// AF the 80 cannot follow E0, so each byte gives its own. The FF literal is split because the b
// would be read as a hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Decoding,
                         testing::Values(Utf8Case{"accented letters", "Agirò è", "Agir\xF2 \xE8"},
                                         Utf8Case{"three-byte euro", "\xE2\x82\xAC", "\x80"},
                                         Utf8Case{"letter the code page lacks", "ł", "?"},
                                         Utf8Case{"emoji, four bytes", "a\xF0\x9F\x98\x80z", "a?z"},
                                         Utf8Case{"stray continuation byte", "a\x80z", "a?z"},
                                         Utf8Case{"truncated at the end", "a\xC3", "a?"},
                                         Utf8Case{"truncated euro before ASCII", "\xE2\x82z", "?z"},
                                         Utf8Case{"lead byte then ASCII", "\xC3(", "?("},
                                         Utf8Case{"overlong two-byte", "\xC0\xAF", "??"},
                                         Utf8Case{"overlong three-byte", "\xE0\x80\xAF", "???"},
                                         Utf8Case{"surrogate", "\xED\xA0\x80", "???"},
                                         Utf8Case{"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
                                         Utf8Case{"byte never valid",
                                                  "\xFF"
                                                  "b",
                                                  "?b"},
                                         Utf8Case{"empty", "", ""}));

TEST(Win1252, LowerCaseCoversAccentedCapitals) {
    // Capitals do not share one offset: 0xC9 moves by 0x20, 0x8A by 0x10, 0x9F by 0x60. Adding
    // 0x20 throughout 0xC0 to 0xDE would turn × (0xD7) into ÷ (0xF7).
    const std::pair<unsigned char, unsigned char> cases[] = {
        {'A', 'a'},
        {'Z', 'z'},
        {0xC9, 0xE9} /* É */,
        {0xC0, 0xE0} /* À */,
        {0xD2, 0xF2} /* Ò */,
        {0x8A, 0x9A} /* Š */,
        {0x8E, 0x9E} /* Ž */,
        {0x8C, 0x9C} /* Œ */,
        {0x9F, 0xFF} /* Ÿ */,
        {0xDE, 0xFE} /* Þ */,
        // Unchanged: not capitals, or capitals with no lower case here.
        {'a', 'a'},
        {'@', '@'},
        {'[', '['},
        {0xD7, 0xD7} /* × */,
        {0xDF, 0xDF} /* ß */,
        {0xE9, 0xE9} /* é */,
        {0xF7, 0xF7} /* ÷ */,
        {0x9A, 0x9A} /* š */,
        {0x80, 0x80} /* € */,
    };
    for (const auto& [upper, lower] : cases)
        EXPECT_EQ(win1252ToLower(upper), lower) << "byte " << static_cast<int>(upper);
}

}  // namespace
}  // namespace tk::unicode
