/*
 * Checks the conversions between UTF-8 and Latin-1. A table drives both the strict form, which
 * gives nothing when a text does not fit, and the lossy form, which puts a question mark in place
 * of each character or broken sequence it cannot carry.
 */
#include <gtest/gtest.h>

#include <optional>

#include "toolkit/unicode/Latin1.h"

namespace tk::unicode {
namespace {

struct Latin1Case {
    const char* what;
    std::string_view utf8;
    // An empty optional means refusal, which differs from an empty text: the first row expects ""
    // back.
    std::optional<std::string_view> exact;  // what the strict form gives
    std::string_view lossy;
};

void PrintTo(const Latin1Case& c, std::ostream* os) {
    *os << c.what;
}

class Utf8ToLatin1 : public testing::TestWithParam<Latin1Case> {};

TEST_P(Utf8ToLatin1, RefusesOrMarksWhatLatin1Lacks) {
    const Latin1Case& c = GetParam();
    const std::optional<std::string> exact = c.exact ? std::optional<std::string>(*c.exact) : std::nullopt;
    EXPECT_EQ(utf8ToLatin1(c.utf8), exact);
    EXPECT_EQ(utf8ToLatin1Lossy(c.utf8), c.lossy);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToLatin1,
    testing::Values(Latin1Case{"empty", "", "", ""},
                    Latin1Case{"ASCII", "Corvalina", "Corvalina", "Corvalina"},
                    Latin1Case{"accented letters", "Agirò ÿ", "Agir\xF2 \xFF", "Agir\xF2 \xFF"},
                    Latin1Case{"euro: Windows-1252 has it, Latin-1 not", "1 €", std::nullopt, "1 ?"},
                    Latin1Case{"emoji", "a😀z", std::nullopt, "a?z"},
                    // One '?' per broken sequence, as every other conversion does.
                    Latin1Case{"stray continuation byte", "a\x80z", std::nullopt, "a?z"},
                    Latin1Case{"truncated euro", "\xE2\x82z", std::nullopt, "?z"}));

TEST(Latin1, EveryByteSurvivesATripThroughUtf8) {
    std::string all;
    // The counter is an int because a byte would wrap before reaching 256. The text starts with a
    // NUL, so lengths must be carried along.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = latin1ToUtf8(all);
    // Bytes 0 to 127 take one byte each in UTF-8 and 128 to 255 take two: 384 in all.
    EXPECT_EQ(utf8.size(), 128u + 2 * 128u);
    EXPECT_EQ(utf8ToLatin1(utf8), all);
    EXPECT_EQ(utf8ToLatin1Lossy(utf8), all);
}

}  // namespace
}  // namespace tk::unicode
