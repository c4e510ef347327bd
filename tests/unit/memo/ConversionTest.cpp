// Text in and out of a text box: Windows-1252 with CR LF inside, UTF-8 with LF on the
// clipboard, and what typed keys may put in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/text/TextConversions.h"

namespace corvalina::test {
namespace {

using namespace tk::text;

TEST(ConversionTest, EveryKindOfLineBreakBecomesCrLf) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a\nb", "a\r\nb"},     {"a\rb", "a\r\nb"},     {"a\r\nb", "a\r\nb"}, {"\n\r", "\r\n\r\n"},
        {"\r\n\n", "\r\n\r\n"}, {"\r\r\n", "\r\n\r\n"}, {"end\r", "end\r\n"}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(withCrLf(in), out) << in;
    EXPECT_EQ(withLf("a\r\nb\r\n"), "a\nb\n");
}

TEST(ConversionTest, PastedTextBecomesWindows1252AndCopiedTextUtf8) {
    // e grave and the euro sign are in Windows-1252; l with stroke is not.
    EXPECT_EQ(fromClipboard("\xC3\xA8\xE2\x82\xAC\xC5\x82\n"), "\xE8\x80?\r\n");
    EXPECT_EQ(toClipboard("\xE8 \x80\r\nx"), "\xC3\xA8 \xE2\x82\xAC\nx");
    // Every byte but the line breaks survives a trip through the clipboard.
    std::string all;
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n') all += static_cast<char>(c);
    EXPECT_EQ(fromClipboard(toClipboard(all)), all);
    // Broken UTF-8 pastes as '?'.
    EXPECT_EQ(fromClipboard("a\xC3"), "a?");
}

TEST(ConversionTest, KeysTypeNoControlCharacters) {
    EXPECT_EQ(fromKeyboard("\xC3\xB2"), "\xF2");
    EXPECT_EQ(fromKeyboard("\xE2\x82\xAC"), "\x80");
    EXPECT_EQ(fromKeyboard("\xE4\xB8\xAD"), "?");
    EXPECT_EQ(fromKeyboard("\t"), "");
    EXPECT_EQ(fromKeyboard("\r"), "");
    EXPECT_EQ(fromKeyboard("\x7F"), "");
}

}  // namespace
}  // namespace corvalina::test
