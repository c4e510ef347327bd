/*
 * Checks how UTF-8 is read, validated, written and searched for control characters. The reading
 * table is walked piece by piece through decodeUtf8At, and isUtf8 must agree with what that walk
 * found. Further tests cover a written U+FFFD, a round trip through appendUtf8 at the edges of
 * each sequence length, and which characters count as controls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "toolkit/unicode/Utf8.h"

namespace tk::unicode {
namespace {

// How the reader splits a text: every character or broken sequence it takes, in order.
std::vector<DecodedCharacter> split(std::string_view utf8) {
    std::vector<DecodedCharacter> pieces;
    // The step runs after the push, so back() is the piece just read. The loop ends only if every
    // piece has a length of at least 1, broken ones included.
    for (std::size_t i = 0; i < utf8.size(); i += pieces.back().length)
        pieces.push_back(decodeUtf8At(utf8, i));
    return pieces;
}

struct SplitCase {
    const char* what;
    std::string_view utf8;
    std::vector<std::pair<std::size_t, char32_t>> pieces;  // length, code point (U+FFFD: broken)
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.what;
}

class Utf8Reading : public testing::TestWithParam<SplitCase> {};

TEST_P(Utf8Reading, TakesEachCharacterOrBrokenSequenceWhole) {
    const std::vector<DecodedCharacter> pieces = split(GetParam().utf8);
    // This has to be an ASSERT: the loop below indexes both lists by the same i.
    ASSERT_EQ(pieces.size(), GetParam().pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto [length, codePoint] = GetParam().pieces[i];
        EXPECT_EQ(pieces[i].length, length) << "piece " << i;
        EXPECT_EQ(pieces[i].codePoint, codePoint) << "piece " << i;
        // A row marks a broken piece by its code point alone, so well-formedness is derived from
        // it.
        EXPECT_EQ(pieces[i].wellFormed, codePoint != replacementCharacter) << "piece " << i;
    }
    // An empty text would have no pieces and count as well formed.
    const bool allWellFormed =
        std::all_of(pieces.begin(), pieces.end(), [](const DecodedCharacter& c) { return c.wellFormed; });
    EXPECT_EQ(isUtf8(GetParam().utf8), allWellFormed);
}

constexpr char32_t bad = replacementCharacter;

// The lengths in a row add up to the bytes of its text. E2 82 could still have become a euro, so
// it is one broken piece of 2. ED allows no second byte above 9F and F4 none above 8F, so ED A0 80
// falls into three pieces of 1 and F4 90 80 80 into four.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Reading,
    testing::Values(SplitCase{"ASCII", "a~", {{1, U'a'}, {1, U'~'}}},
                    SplitCase{"two bytes", "\xC3\xA8", {{2, U'è'}}},
                    SplitCase{"three bytes", "\xE2\x82\xAC", {{3, U'€'}}},
                    SplitCase{"four bytes", "\xF0\x9F\x98\x80", {{4, U'😀'}}},
                    SplitCase{"highest code point", "\xF4\x8F\xBF\xBF", {{4, char32_t{0x10FFFF}}}},
                    SplitCase{"stray continuation byte", "a\x80z", {{1, U'a'}, {1, bad}, {1, U'z'}}},
                    SplitCase{"truncated at the end", "a\xC3", {{1, U'a'}, {1, bad}}},
                    SplitCase{"truncated euro before ASCII", "\xE2\x82z", {{2, bad}, {1, U'z'}}},
                    SplitCase{"overlong two-byte", "\xC0\xAF", {{1, bad}, {1, bad}}},
                    SplitCase{"overlong three-byte", "\xE0\x80\xAF", {{1, bad}, {1, bad}, {1, bad}}},
                    SplitCase{"surrogate", "\xED\xA0\x80", {{1, bad}, {1, bad}, {1, bad}}},
                    SplitCase{"past U+10FFFF", "\xF4\x90\x80\x80", {{1, bad}, {1, bad}, {1, bad}, {1, bad}}},
                    SplitCase{"lead byte never valid",
                              "\xFF"
                              "b",
                              {{1, bad}, {1, U'b'}}}));

TEST(Utf8, U_FFFDItselfIsWellFormed) {
    // The table above cannot tell a written U+FFFD from a broken sequence.
    EXPECT_TRUE(decodeUtf8At("\xEF\xBF\xBD", 0).wellFormed);
    EXPECT_TRUE(isUtf8("\xEF\xBF\xBD"));
}

TEST(Utf8, WritesEveryLengthAsItReads) {
    // The values sit on both sides of each change of length: 7F is the last of one byte, 7FF of
    // two and FFFF of three, while 10FFFF is the highest code point.
    for (const char32_t cp : {U'a', char32_t{0x7F}, char32_t{0x80}, U'è', char32_t{0x7FF}, char32_t{0x800},
                              U'€', char32_t{0xFFFF}, char32_t{0x10000}, U'😀', char32_t{0x10FFFF}}) {
        std::string utf8;
        appendUtf8(utf8, cp);
        const DecodedCharacter back = decodeUtf8At(utf8, 0);
        EXPECT_TRUE(back.wellFormed) << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(back.codePoint, cp);
        // The reader must take all that was written: U+0800, for example, is written as three
        // bytes and must be read back with length 3.
        EXPECT_EQ(back.length, utf8.size());
    }
}

TEST(Utf8, ControlCharactersAreC0AndDelOnly) {
    // The NUL is given with an explicit length, since a view made from the bare literal would stop
    // at it and be empty. Tab and carriage return count as controls too.
    for (const std::string_view text :
         {std::string_view("\x03"), std::string_view("a\rb"), std::string_view("\t"),
          std::string_view("\x7F"), std::string_view("\0", 1)})
        EXPECT_TRUE(hasControlCharacter(text)) << testing::PrintToString(text);
    // C1 controls arrive as two bytes that are not control bytes themselves; letters typed by
    // a keyboard are never C0.
    for (const char* text : {"", "a", " ", "\xC2\x80", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"})
        EXPECT_FALSE(hasControlCharacter(text)) << testing::PrintToString(text);
}

}  // namespace
}  // namespace tk::unicode
