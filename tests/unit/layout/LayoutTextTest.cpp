/*
 * Checks how layout text becomes an object tree, and which message a faulty text produces. Both
 * table-driven suites go through parse, which hands parseLayoutText a text, the file name t.layout
 * and an in-memory picture loader, so nothing is read from disk. Value cases wrap a value in a
 * small object and compare the parsed Value; error cases compare the complete message, line and
 * column included. Separate tests cover nesting, source locations, CR LF input and the deepest
 * nesting accepted.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "tests/unit/layout/LayoutPrinting.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/LayoutLimits.h"
#include "toolkit/core/layout/LayoutText.h"

namespace tk::layout {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Picture files the tests name: one tiny BMP and one file that is not a BMP.
std::vector<std::uint8_t> loadTestPicture(std::string_view fileName) {
    // std::less<> lets find take the string_view as it is, without building a std::string for the
    // lookup.
    const std::map<std::string, Bytes, std::less<>> files = {
        {"tiny.bmp", {'B', 'M', 1, 2, 3}},
        {"notbmp.bmp", {'G', 'I', 'F', '8'}},
    };
    const auto found = files.find(fileName);
    // The parser appends this text to its own message, and the PictureMissing case expects it
    // there, so the two wordings must change together.
    if (found == files.end()) throw std::runtime_error("no such file");
    return found->second;
}

ObjectNode parse(std::string_view text) {
    return parseLayoutText(text, "t.layout", loadTestPicture);
}

Value parseValue(const std::string& valueText) {
    return parse("object A: TA\n  P = " + valueText + "\nend\n").properties.at(0).value;
}

struct ValueCase {
    const char* name;
    std::string text;
    Value expected;
};

// GoogleTest finds this by argument-dependent lookup when it shows the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const ValueCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LayoutTextValue : public testing::TestWithParam<ValueCase> {};

TEST_P(LayoutTextValue, ParsesToTheValue) {
    EXPECT_EQ(parseValue(GetParam().text), GetParam().expected);
}

// Strings are held as bytes: #242 becomes 0xF2 and #0 a real zero byte, which is why that case
// gives std::string a length of 2 instead of letting it stop at the zero. The smallest integer is
// written -2147483647 - 1 because 2147483648 does not fit in an int. The BitmapPicture bytes are
// the name length 7, TBitmap, the file size 5 in four bytes with the lowest first, then the 5
// bytes of tiny.bmp. Braces with hex digits stay binary even when they read like a name, as ABCD
// does.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutTextValue,
    testing::Values(
        ValueCase{"Integer", "192", Value::integer(192)},
        ValueCase{"NegativeInteger", "-11", Value::integer(-11)},
        ValueCase{"LargestInteger", "2147483647", Value::integer(2147483647)},
        ValueCase{"SmallestInteger", "-2147483648", Value::integer(-2147483647 - 1)},
        ValueCase{"String", "'MS Sans Serif'", Value::string("MS Sans Serif")},
        ValueCase{"EmptyString", "''", Value::string("")},
        ValueCase{"DoubledQuoteIsAQuote", "'l''ho '", Value::string("l'ho ")},
        ValueCase{"OnlyAQuote", "''''", Value::string("'")},
        ValueCase{"CharacterCodesJoinPieces", "'cercher'#242' di'", Value::string("cercher\xF2 di")},
        ValueCase{"CharacterCodesAlone", "#232#10", Value::string("\xE8\n")},
        ValueCase{"CharacterCodeZero", "#0'a'", Value::string(std::string("\0a", 2))},
        ValueCase{"PlusJoinsAcrossLines", "'Corvalina By ' +\n    'Orvo'#32 + 'Q'",
                  Value::string("Corvalina By Orvo Q")},
        ValueCase{"Identifier", "clBtnFace", Value::identifier("clBtnFace")},
        ValueCase{"DottedIdentifier", "Form2.Button1Click", Value::identifier("Form2.Button1Click")},
        ValueCase{"True", "True", Value::boolean(true)},
        ValueCase{"FalseInAnyCase", "FALSE", Value::boolean(false)},
        ValueCase{"EmptySet", "[]", Value::set({})},
        ValueCase{"Set", "[fsBold, fsItalic]", Value::set({"fsBold", "fsItalic"})},
        ValueCase{"SetAcrossLines", "[\n    akLeft,\n    akTop\n  ]", Value::set({"akLeft", "akTop"})},
        ValueCase{"StringListKeepsBlanksAndEmptyLines", "(\n    'di '\n    ''\n    'Agir'#242' ')",
                  Value::stringList({"di ", "", "Agir\xF2 "})},
        ValueCase{"StringListItemJoinedByPlus", "(\n    'ab' +\n    'cd'\n    'e')",
                  Value::stringList({"abcd", "e"})},
        ValueCase{"EmptyStringList", "()", Value::stringList({})},
        ValueCase{"HexAcrossLines", "{\n    0A ff\n    10}", Value::binary({0x0A, 0xFF, 0x10})},
        ValueCase{"HexThatLooksLikeAName", "{ABCD}", Value::binary({0xAB, 0xCD})},
        ValueCase{"EmptyBinary", "{}", Value::binary({})},
        ValueCase{"BitmapPicture", "{TBitmap 'tiny.bmp'}",
                  Value::binary({7, 'T', 'B', 'i', 't', 'm', 'a', 'p', 5, 0, 0, 0, 'B', 'M', 1, 2, 3})}),
    [](const testing::TestParamInfo<ValueCase>& testCase) { return testCase.param.name; });

// A nested object must end up under the object still open when it starts, and siblings must keep
// their order: Button1 goes inside Panel1, then Label1 beside Panel1.
TEST(LayoutText, BuildsTheTreeInFileOrderWithLocations) {
    const ObjectNode root = parse(
        "object Form1: TForm1\n"
        "  Left = 192\n"
        "  Caption = 'x'\n"
        "  object Panel1: TPanel\n"
        "    object Button1: TButton\n"
        "      OnClick = Button1Click\n"
        "    end\n"
        "  end\n"
        "  object Label1: TLabel\n"
        "  end\n"
        "end\n");

    ObjectNode button{"TButton", "Button1", {{"OnClick", Value::identifier("Button1Click")}}, {}};
    ObjectNode panel{"TPanel", "Panel1", {}, {button}};
    ObjectNode label{"TLabel", "Label1", {}, {}};
    const ObjectNode expected{
        "TForm1", "Form1", {{"Left", Value::integer(192)}, {"Caption", Value::string("x")}}, {panel, label}};
    // Equality leaves locations out, so the tree built without any can match here; the checks
    // below cover them.
    EXPECT_EQ(root, expected);

    const ObjectNode& parsedButton = root.children.at(0).children.at(0);
    // Lines and columns count from 1: four blanks put the word object of Button1 in column 5, and
    // six put OnClick in column 7.
    EXPECT_EQ(parsedButton.location.line, 5);
    EXPECT_EQ(parsedButton.location.column, 5);
    EXPECT_EQ(parsedButton.properties.at(0).location.line, 6);
    EXPECT_EQ(parsedButton.properties.at(0).location.column, 7);
}

TEST(LayoutText, WindowsLineEndingsReadTheSame) {
    // The text has line breaks inside a list and one after a plus, the places where a stray CR
    // could end up in a value or be taken for an unexpected character.
    const std::string unix = "object A: TA\n  Lines.Strings = (\n    'a ' +\n    'b')\n  Tag = 1\nend\n";
    std::string windows;
    for (const char c : unix) windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(parse(windows), parse(unix));
}

struct ErrorCase {
    const char* name;
    std::string text;
    std::string expectedMessage;
};

void PrintTo(const ErrorCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LayoutTextError : public testing::TestWithParam<ErrorCase> {};

// Only LayoutError is caught, so another exception type escapes and fails the test. FAIL covers a
// text that parses after all, and returns from the test body at once.
TEST_P(LayoutTextError, NamesThePlaceAndWhatWasExpected) {
    try {
        parse(GetParam().text);
        FAIL() << "parsed without error";
    } catch (const LayoutError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().expectedMessage);
    }
}

std::string objectWith(const std::string& body) {
    return "object A: TA\n" + body + "end\n";
}

// One object per line, so object number i, counted from 0, opens at line i + 1. The names differ
// so that the repeated-name fault, tested by ObjectNameTwice, cannot get in first.
std::string nestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "object O" + std::to_string(i) + ": T\n";
    for (int i = 0; i < depth; ++i) text += "end\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutTextError,
    testing::Values(
        ErrorCase{"EmptyFile", "", "t.layout:1:1: expected 'object', found end of file"},
        ErrorCase{"NotAnObject", "thing A: TA\nend\n", "t.layout:1:1: expected 'object', found 'thing'"},
        ErrorCase{"MissingColon", "object A TA\nend\n",
                  "t.layout:1:10: expected ':' after the object name A, found 'TA'"},
        ErrorCase{"MissingEquals", objectWith("  Left 1\n"),
                  "t.layout:2:8: expected '=' after the property name Left, found '1'"},
        ErrorCase{"MissingValue", objectWith("  Left =\n  Top = 1\n"),
                  "t.layout:2:9: expected a value for Left, found end of line"},
        ErrorCase{"TwoValues", objectWith("  Left = 1 2\n"),
                  "t.layout:2:12: expected end of line after the value of Left, found '2'"},
        ErrorCase{"UnclosedString", objectWith("  Caption = 'abc\n"),
                  "t.layout:2:13: string is not closed on its line (missing ')"},
        ErrorCase{"NonAsciiInString", objectWith("  Caption = 'cercher\xC3\xB2'\n"),
                  "t.layout:2:21: non-ASCII byte 0xC3 in a string; write a Windows-1252 character as a code, "
                  "such as #242"},
        ErrorCase{"TabInString", objectWith("  Caption = 'a\tb'\n"),
                  "t.layout:2:15: control character byte 0x09 in a string; write it as #9"},
        ErrorCase{"CharacterCodeAboveAByte", objectWith("  Caption = 'a'#300\n"),
                  "t.layout:2:16: character code #300 is not a Windows-1252 byte (0 to 255)"},
        ErrorCase{"CharacterCodeWithoutDigits", objectWith("  Caption = #$F2\n"),
                  "t.layout:2:14: expected a decimal character code after '#', found '$'"},
        ErrorCase{"PlusWithoutString", objectWith("  Caption = 'a' +\n"),
                  "t.layout:3:1: expected a string after '+', found 'end'"},
        ErrorCase{"IntegerTooLarge", objectWith("  Left = 2147483648\n"),
                  "t.layout:2:10: integer 2147483648 does not fit in 32 bits"},
        ErrorCase{"IntegerTooSmall", objectWith("  Left = -99999999999999999999\n"),
                  "t.layout:2:10: integer -99999999999999999999 does not fit in 32 bits"},
        ErrorCase{"Fraction", objectWith("  Left = 1.5\n"),
                  "t.layout:2:11: unexpected '.' in the number 1 (integers are decimal, without fractions)"},
        ErrorCase{"MinusAlone", objectWith("  Left = -x\n"),
                  "t.layout:2:11: expected digits after '-', found 'x'"},
        ErrorCase{"SetWithNumber", objectWith("  Font.Style = [1]\n"),
                  "t.layout:2:17: expected a set member (an identifier) in Font.Style, found '1'"},
        ErrorCase{"SetWithoutComma", objectWith("  Font.Style = [a b]\n"),
                  "t.layout:2:19: expected ',' or ']' in the set Font.Style, found 'b'"},
        ErrorCase{"ListWithNumber", objectWith("  Lines.Strings = (\n    'a'\n    12)\n"),
                  "t.layout:4:5: expected a string or ')' in the list Lines.Strings, found '12'"},
        ErrorCase{"UnclosedList", "object A: TA\n  Lines.Strings = (\n    'a'\n",
                  "t.layout:4:1: expected ')' to close the list Lines.Strings (opened at line 2), found end "
                  "of file"},
        ErrorCase{"OddHexDigits", objectWith("  Data = {ABC}\n"),
                  "t.layout:2:14: odd number of hex digits in the binary value Data"},
        ErrorCase{"NotHex", objectWith("  Data = {AB XY}\n"),
                  "t.layout:2:14: expected a hex digit or '}' in the binary value Data, found 'XY'"},
        ErrorCase{"UnclosedBinary", "object A: TA\n  Data = {AB\n",
                  "t.layout:3:1: expected '}' to close the binary value Data (opened at line 2), found end "
                  "of file"},
        ErrorCase{"UnknownGraphicClass", objectWith("  Picture.Data = {TIcon 'x.ico'}\n"),
                  "t.layout:2:19: unknown graphic class TIcon; pictures are TBitmap"},
        ErrorCase{"PictureNotBmp", objectWith("  Picture.Data = {TBitmap 'notbmp.bmp'}\n"),
                  "t.layout:2:27: picture 'notbmp.bmp' is not a BMP file (it does not start with \"BM\")"},
        ErrorCase{"PictureMissing", objectWith("  Picture.Data = {TBitmap 'gone.bmp'}\n"),
                  "t.layout:2:27: cannot read picture 'gone.bmp': no such file"},
        ErrorCase{"PropertyAfterChild", objectWith("  object B: TB\n  end\n  Left = 1\n"),
                  "t.layout:4:3: property Left of A comes after a child object; properties come first"},
        ErrorCase{"PropertySetTwice", objectWith("  Left = 1\n  left = 2\n"),
                  "t.layout:3:3: property left is set twice in A (first at line 2)"},
        ErrorCase{"ObjectNameTwice", objectWith("  object B: TB\n  end\n  object B: TC\n  end\n"),
                  "t.layout:4:10: object name B is used twice (first at line 2)"},
        ErrorCase{"MissingEnd", "object A: TA\n  Left = 1\n",
                  "t.layout:3:1: expected 'end' to close object A (opened at line 1), found end of file"},
        ErrorCase{"TextAfterTheWindow", "object A: TA\nend\nobject B: TB\nend\n",
                  "t.layout:3:1: expected end of file after the 'end' of A, found 'object'"},
        ErrorCase{"JunkInBody", objectWith("  = 1\n"),
                  "t.layout:2:3: expected a property, 'object' or 'end' in object A, found '='"},
        ErrorCase{"NameTooLong", objectWith("  " + std::string(256, 'n') + " = 1\n"),
                  "t.layout:2:3: name is longer than 255 characters"},
        ErrorCase{"NestedTooDeep", nestedObjects(kMaxObjectDepth + 1),
                  "t.layout:33:1: objects are nested deeper than 32 levels"}),
    [](const testing::TestParamInfo<ErrorCase>& testCase) { return testCase.param.name; });

// The other side of the NestedTooDeep case: exactly the limit must pass. The outermost object has
// one child because the rest nest inside that child.
TEST(LayoutText, NestingUpToTheLimitIsAccepted) {
    EXPECT_EQ(parse(nestedObjects(kMaxObjectDepth)).children.size(), 1u);
}

}  // namespace
}  // namespace tk::layout
