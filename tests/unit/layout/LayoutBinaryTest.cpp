/*
 * Checks the binary form of a layout tree in both directions: the exact bytes the writer produces,
 * and what the reader accepts or reports. Trees are built as ObjectNode values and expected or
 * broken bytes are assembled by hand, so a mistake shared by writer and reader cannot hide in a
 * round trip. Three parameterized suites cover value encodings, trees the writer refuses and
 * inputs the reader refuses, the last two by exact message. The closing tests cut and corrupt one
 * stored layout at every byte, so the reader's behaviour is checked well beyond the listed cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/layout/LayoutBytes.h"
#include "tests/unit/layout/LayoutPrinting.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/LayoutLimits.h"

namespace tk::layout {
namespace {

using namespace testing_bytes;

// Gives the smallest tree that carries a value. The names TA, A and P return in the expected
// messages, as in "A.P", so renaming them changes those too.
ObjectNode objectWithProperty(Value value) {
    return ObjectNode{"TA", "A", {{"P", std::move(value)}}, {}};
}

// The bytes that store `value` as property P of the one object "A: TA".
Bytes storedValue(const Value& value) {
    // The head is 11 bytes here: 4 for the signature, 3 for TA, 2 for A and 2 for P. What lies
    // between it and the two closing zeros is the encoded value.
    const Bytes stored = writeLayoutBinary(objectWithProperty(value));
    const Bytes head = join({chars("TPF0"), shortString("TA"), shortString("A"), shortString("P")});
    const Bytes tail = {0, 0};  // end of properties, end of children
    // The size test has to come first: std::equal reads as many bytes from the stored data as the
    // head or tail holds, and would run past a shorter result.
    if (stored.size() < head.size() + tail.size() || !std::equal(head.begin(), head.end(), stored.begin()) ||
        !std::equal(tail.begin(), tail.end(), stored.end() - 2)) {
        // FAIL() contains a plain return and cannot be used in a function that returns Bytes. The
        // empty result then also differs from the expected encodings, which all hold at least the
        // type byte.
        ADD_FAILURE() << "the object around the value is not stored as expected";
        return {};
    }
    return Bytes(stored.begin() + static_cast<std::ptrdiff_t>(head.size()), stored.end() - 2);
}

struct EncodingCase {
    const char* name;
    Value value;
    Bytes expected;
};

// GoogleTest finds this overload through the argument's namespace and shows the case's name in its
// output, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const EncodingCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LayoutBinaryEncoding : public testing::TestWithParam<EncodingCase> {};

// The byte comparison pins the format itself; the round trip then proves that the reader turns the
// same bytes back into an equal tree.
TEST_P(LayoutBinaryEncoding, WritesTheValueTypeAndBytesAndReadsThemBack) {
    EXPECT_EQ(storedValue(GetParam().value), GetParam().expected);
    const ObjectNode original = objectWithProperty(GetParam().value);
    EXPECT_EQ(readLayoutBinary(writeLayoutBinary(original)), original);
}

// A type byte comes first, and the smallest fitting form is chosen. 127 takes type 2 and one byte,
// 128 takes type 3 and 80 00, low byte first, and 32768 takes type 4 and four bytes. Text of up to
// 255 bytes has a one-byte length under type 6; 256 bytes need type 12 and a four-byte length.
// Booleans are the type byte alone. Sets and lists end with a zero, but list items carry their own
// type, so an empty line is 6, 0 and cannot be taken for the end.
INSTANTIATE_TEST_SUITE_P(
    ValueTypes, LayoutBinaryEncoding,
    testing::Values(
        EncodingCase{"Zero", Value::integer(0), {2, 0}},
        EncodingCase{"LargestInt8", Value::integer(127), {2, 0x7F}},
        EncodingCase{"SmallestInt8", Value::integer(-128), {2, 0x80}},
        EncodingCase{"JustAboveInt8", Value::integer(128), {3, 0x80, 0x00}},
        EncodingCase{"JustBelowInt8", Value::integer(-129), {3, 0x7F, 0xFF}},
        EncodingCase{"LargestInt16", Value::integer(32767), {3, 0xFF, 0x7F}},
        EncodingCase{"JustAboveInt16", Value::integer(32768), {4, 0x00, 0x80, 0x00, 0x00}},
        EncodingCase{"JustBelowInt16", Value::integer(-32769), {4, 0xFF, 0x7F, 0xFF, 0xFF}},
        EncodingCase{"SmallestInt32", Value::integer(-2147483647 - 1), {4, 0x00, 0x00, 0x00, 0x80}},
        EncodingCase{"String", Value::string("ab"), {6, 2, 'a', 'b'}},
        EncodingCase{"Windows1252Bytes", Value::string("\xF2\xE8"), {6, 2, 0xF2, 0xE8}},
        EncodingCase{"LongestShortString", Value::string(std::string(255, 's')),
                     join({{6}, shortString(std::string(255, 's'))})},
        EncodingCase{"LongString", Value::string(std::string(256, 'l')),
                     join({{12}, u32(256), chars(std::string(256, 'l'))})},
        EncodingCase{"Identifier", Value::identifier("clBtnFace"), join({{7}, shortString("clBtnFace")})},
        EncodingCase{"False", Value::boolean(false), {8}}, EncodingCase{"True", Value::boolean(true), {9}},
        EncodingCase{"EmptySet", Value::set({}), {11, 0}},
        EncodingCase{"Set", Value::set({"fsBold", "fsItalic"}),
                     join({{11}, shortString("fsBold"), shortString("fsItalic"), {0}})},
        EncodingCase{"Binary", Value::binary({0x00, 0xFF}), join({{10}, u32(2), {0x00, 0xFF}})},
        EncodingCase{"EmptyBinary", Value::binary({}), join({{10}, u32(0)})},
        EncodingCase{"StringListWithBlankAndEmptyLine", Value::stringList({"di ", ""}),
                     join({{1, 6}, shortString("di "), {6, 0}, {0}})},
        EncodingCase{"StringListWithLongLine", Value::stringList({std::string(256, 'l')}),
                     join({{1, 12}, u32(256), chars(std::string(256, 'l')), {0}})},
        EncodingCase{"EmptyStringList", Value::stringList({}), {1, 0}}),
    [](const testing::TestParamInfo<EncodingCase>& testCase) { return testCase.param.name; });

// 192 does not fit a signed byte, hence type 3. Of the closing zeros, the first ends Form1's
// properties and the next two end the label's properties and children. The last stands where
// another child's class name would begin and so ends Form1's children.
TEST(LayoutBinary, StoresObjectsPropertiesAndChildrenInOrder) {
    const ObjectNode root{"TForm1", "Form1", {{"Left", Value::integer(192)}}, {{"TLabel", "Label1", {}, {}}}};
    const Bytes expected = join({chars("TPF0"),
                                 shortString("TForm1"),
                                 shortString("Form1"),
                                 shortString("Left"),
                                 {3, 0xC0, 0x00},
                                 {0},
                                 shortString("TLabel"),
                                 shortString("Label1"),
                                 {0},
                                 {0},
                                 {0}});
    EXPECT_EQ(writeLayoutBinary(root), expected);
}

// The writer would store 5 as 2, 5 and "ab" under type 6, so these bytes have to be made by hand.
// The reader must yield the same values from the wider forms, and the tree does not remember which
// form was used.
TEST(LayoutBinary, ReadsIntegersAndStringsStoredWiderThanNeeded) {
    const Bytes stored = join({chars("TPF0"),
                               shortString("TA"),
                               shortString("A"),
                               shortString("Left"),
                               {4},
                               u32(5),
                               shortString("Caption"),
                               {12},
                               u32(2),
                               chars("ab"),
                               {0},
                               {0}});
    const ObjectNode expected{"TA", "A", {{"Left", Value::integer(5)}, {"Caption", Value::string("ab")}}, {}};
    EXPECT_EQ(readLayoutBinary(stored), expected);
}

// Builds from the inside out: the deepest object is made first and each pass wraps it in a parent.
// A depth of 3 makes O2, then O1 around it, then O0 as the root. The depth counts the root, so it
// must be at least 1.
ObjectNode nestedTree(int depth) {
    ObjectNode node{"T", "O" + std::to_string(depth - 1), {}, {}};
    for (int level = depth - 1; level > 0; --level) {
        node = ObjectNode{"T", "O" + std::to_string(level - 1), {}, {node}};
    }
    return node;
}

// The deepest object here is O31, the last one allowed. The refusal cases use one level more, so
// together they fix the limit from both sides.
TEST(LayoutBinary, NestingUpToTheLimitReadsBack) {
    const ObjectNode deep = nestedTree(kMaxObjectDepth);
    EXPECT_EQ(readLayoutBinary(writeLayoutBinary(deep)), deep);
}

struct RefusalCase {
    const char* name;
    ObjectNode tree;
    // Holds the part after the prefix that the test itself adds, so a table entry carries just
    // what differs between cases.
    std::string expectedMessage;
};

void PrintTo(const RefusalCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LayoutBinaryRefusal : public testing::TestWithParam<RefusalCase> {};

// FAIL() records the failure and returns, so a tree that is written after all never reaches the
// handler. An exception of another type passes through and GoogleTest reports it as a failure.
TEST_P(LayoutBinaryRefusal, WriterRefusesWhatCannotBeReadBack) {
    try {
        writeLayoutBinary(GetParam().tree);
        FAIL() << "written without error";
    } catch (const LayoutError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot store the layout: " + GetParam().expectedMessage);
    }
}

// Several of these trees would be misread if stored. An empty child class name is a zero byte,
// which ends the list of children, and an empty property name or set member would end its list in
// the same way. Names and identifiers have a one-byte length, so 256 bytes cannot be expressed.
// Objects are numbered from zero, so the one past the limit of 32 is O32.
INSTANTIATE_TEST_SUITE_P(
    Trees, LayoutBinaryRefusal,
    testing::Values(
        RefusalCase{"EmptyChildClassName", ObjectNode{"TA", "A", {}, {{"", "X", {}, {}}}},
                    "object X has no class name"},
        RefusalCase{"EmptyPropertyName", ObjectNode{"TA", "A", {{"", Value::integer(1)}}, {}},
                    "a property of A has no name"},
        RefusalCase{"LongClassName", ObjectNode{std::string(256, 'l'), "A", {}, {}},
                    "class name of A is longer than 255 bytes"},
        RefusalCase{"LongPropertyName",
                    ObjectNode{"TA", "A", {{std::string(256, 'l'), Value::integer(1)}}, {}},
                    "property name A." + std::string(256, 'l') + " is longer than 255 bytes"},
        RefusalCase{"LongIdentifier", objectWithProperty(Value::identifier(std::string(256, 'l'))),
                    "identifier value of A.P is longer than 255 bytes"},
        RefusalCase{"EmptyIdentifier", objectWithProperty(Value::identifier("")),
                    "identifier value of A.P is empty"},
        RefusalCase{"EmptySetMember", objectWithProperty(Value::set({"a", ""})),
                    "set A.P has an empty member"},
        RefusalCase{"TooManyListItems",
                    objectWithProperty(Value::stringList(std::vector<std::string>(kMaxListItems + 1))),
                    "list A.P has more than 65536 items"},
        RefusalCase{"NestedTooDeep", nestedTree(kMaxObjectDepth + 1),
                    "object O32 is nested deeper than 32 levels"}),
    [](const testing::TestParamInfo<RefusalCase>& testCase) { return testCase.param.name; });

// The head of a stored "Form1: TForm1" up to and including the name of its first property; the value
// type of that property is at byte 17 + 1 + name length.
Bytes form1With(std::string_view property) {
    // The signature takes 4 bytes, TForm1 takes 7 and Form1 takes 6, which puts the property name
    // at byte 17. Nothing is closed here: the caller appends the value and whatever terminators
    // the case needs.
    return join({chars("TPF0"), shortString("TForm1"), shortString("Form1"), shortString(property)});
}

struct BrokenCase {
    const char* name;
    Bytes bytes;
    std::string expectedMessage;
};

void PrintTo(const BrokenCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LayoutBinaryBroken : public testing::TestWithParam<BrokenCase> {};

// The whole message is compared, so the byte offset and the property path are part of what is
// tested.
TEST_P(LayoutBinaryBroken, ReaderSaysWhatIsWrongAndWhere) {
    try {
        readLayoutBinary(GetParam().bytes);
        FAIL() << "read without error";
    } catch (const LayoutError& error) {
        EXPECT_EQ(std::string(error.what()), "stored layout: " + GetParam().expectedMessage);
    }
}

// Offsets count from zero at the signature. With "Left" the value type is at 17 + 1 + 4 = 22. A
// truncation names the end of the data: "Caption" has its type at 25 and its length at 26, so
// three characters end the input at 30. A four-byte count is checked against what remains and
// reported at the count itself. The list limit is hit at 32 + 2 * 65536 = 131104, where item 65537
// begins, and the nesting limit at 4 + 32 * 5 = 164, five bytes per object.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LayoutBinaryBroken,
    testing::Values(
        BrokenCase{"Empty", {}, "missing (it has no bytes)"},
        BrokenCase{"OtherSignature", join({chars("TPF1"), shortString("TA")}), "does not start with TPF0"},
        BrokenCase{"TextForm", chars("object Form1: TForm1\nend\n"), "does not start with TPF0"},
        BrokenCase{"CutInSignature", chars("TP"), "truncated at byte 2 while reading the signature TPF0"},
        BrokenCase{"UnknownValueType", join({form1With("Left"), {99, 0, 0}}),
                   "unknown value type 99 at byte 22 (property Left of Form1)"},
        BrokenCase{"NullValue", join({form1With("Left"), {0, 0, 0}}),
                   "value type 0 (null) is not supported at byte 22 (property Left of Form1)"},
        BrokenCase{"TrailingBytes", join({form1With("Left"), {2, 5}, {0}, {0}, {0xAA, 0xBB, 0xCC}}),
                   "3 unexpected bytes at byte 26, after the end of Form1"},
        BrokenCase{"AbsurdBinaryCount", join({form1With("Picture.Data"), {10}, u32(0xFFFFFFFF), {1, 2, 3}}),
                   "the value of Form1.Picture.Data at byte 31 claims 4294967295 bytes, but only 3 are left"},
        BrokenCase{"AbsurdLongStringCount", join({form1With("Caption"), {12}, u32(0x7FFFFFFF), chars("ab")}),
                   "the value of Form1.Caption at byte 26 claims 2147483647 bytes, but only 2 are left"},
        BrokenCase{"ShortStringPastTheEnd", join({form1With("Caption"), {6, 200}, chars("abc")}),
                   "truncated at byte 30 while reading the value of Form1.Caption"},
        BrokenCase{"CutInInteger", join({form1With("Left"), {4, 1, 2}}),
                   "truncated at byte 25 while reading the value of Form1.Left"},
        BrokenCase{
            "IntegerInStringList", join({form1With("Lines.Strings"), {1, 6, 1, 'a', 2, 5, 0}}),
            "value type 2 (integer) at byte 35 cannot be in a string list (item 2 of Form1.Lines.Strings)"},
        BrokenCase{"UnknownTypeInStringList", join({form1With("Lines.Strings"), {1, 77}}),
                   "unknown value type 77 at byte 32 (item 1 of Form1.Lines.Strings)"},
        BrokenCase{"CutInListItem", join({form1With("Lines.Strings"), {1, 6, 1, 'a', 6, 10, 'x'}}),
                   "truncated at byte 38 while reading item 2 of Form1.Lines.Strings"},
        BrokenCase{"ListWithoutEnd", join({form1With("Lines.Strings"), {1, 6, 1, 'a'}}),
                   "truncated at byte 35 while reading the value type of item 2 of Form1.Lines.Strings"},
        BrokenCase{"TooManyListItems",
                   join({form1With("Lines.Strings"), {1}, repeat({6, 0}, kMaxListItems + 1), {0, 0, 0}}),
                   "list has more than 65536 items at byte 131104 (Form1.Lines.Strings)"},
        BrokenCase{
            "TooManySetMembers",
            join({form1With("Font.Style"), {11}, repeat(shortString("a"), kMaxListItems + 1), {0, 0, 0}}),
            "set has more than 65536 members at byte 28 (property Font.Style of Form1)"},
        BrokenCase{"EmptyIdentifier", join({form1With("Color"), {7, 0, 0, 0}}),
                   "empty identifier at byte 23 (property Color of Form1)"},
        BrokenCase{"EmptyRootClassName", join({chars("TPF0"), {0}}),
                   "empty class name at byte 4 (the root object)"},
        BrokenCase{"ChildrenWithoutEnd",
                   join({chars("TPF0"), shortString("TForm1"), shortString("Form1"), {0}}),
                   "truncated at byte 18 while reading the child objects of Form1"},
        BrokenCase{"CutInChildName",
                   join({chars("TPF0"),
                         shortString("TForm1"),
                         shortString("Form1"),
                         {0},
                         shortString("TLabel"),
                         {6},
                         chars("La")}),
                   "truncated at byte 28 while reading the name of a child object of Form1 of class TLabel"},
        BrokenCase{
            "UnprintableNameIsEscaped",
            join({chars("TPF0"), shortString("TForm1"), shortString("\x01\xFF"), shortString("Left"), {99}}),
            "the name of the root object of class TForm1 at byte 11 is not a name: \"\\x01\\xFF\""},
        BrokenCase{"ClassNameWithANul", join({chars("TPF0"), shortString(std::string("TForm\0", 6))}),
                   "the class name of the root object at byte 4 is not a name: \"TForm\\x00\""},
        BrokenCase{"PropertyNameWithAnEmptyPart", join({form1With("Font..Style"), {2, 1}, {0, 0}}),
                   "a property name of Form1 at byte 17 is not a name: \"Font..Style\""},
        BrokenCase{"PropertyNameEndingInADot", join({form1With("Font."), {2, 1}, {0, 0}}),
                   "a property name of Form1 at byte 17 is not a name: \"Font.\""},
        BrokenCase{"IdentifierStartingWithADigit",
                   join({form1With("Color"), {7}, shortString("1clRed"), {0, 0}}),
                   "the value of Form1.Color at byte 24 is not a name: \"1clRed\""},
        BrokenCase{"SetMemberWithASpace",
                   join({form1With("Font.Style"), {11}, shortString("fs Bold"), {0, 0, 0}}),
                   "member 1 of Form1.Font.Style at byte 29 is not a name: \"fs Bold\""},
        BrokenCase{
            "NestedTooDeep",
            join({chars("TPF0"), repeat(join({shortString("T"), shortString("O"), {0}}), kMaxObjectDepth + 1),
                  repeat({0}, kMaxObjectDepth + 1)}),
            "objects are nested deeper than 32 levels at byte 164 (inside O)"}),
    [](const testing::TestParamInfo<BrokenCase>& testCase) { return testCase.param.name; });

// Every kind of value and a child object, so that a cut can fall into each of them.
Bytes smallStoredLayout() {
    // The integers need two, four and one byte in turn, and the 300 character line forces the long
    // string form inside a list, so cuts and corruptions also reach those encodings.
    const ObjectNode root{"TForm1",
                          "Form1",
                          {{"Left", Value::integer(192)},
                           {"Width", Value::integer(100000)},
                           {"Caption", Value::string("Corvalina")},
                           {"Color", Value::identifier("clBtnFace")},
                           {"Font.Style", Value::set({"fsBold"})},
                           {"Visible", Value::boolean(false)},
                           {"Lines.Strings", Value::stringList({"di ", "", std::string(300, 'x')})},
                           {"Picture.Data", Value::binary({7, 'T', 'B', 0, 1})}},
                          {{"TButton", "Button1", {{"TabOrder", Value::integer(-1)}}, {}}}};
    return writeLayoutBinary(root);
}

TEST(LayoutBinary, EveryCutOfAStoredLayoutIsReportedAsTruncated) {
    const Bytes whole = smallStoredLayout();
    // The uncut layout must read without error first; otherwise the errors below would prove
    // nothing about the cuts.
    ASSERT_NO_THROW(readLayoutBinary(whole));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        try {
            readLayoutBinary(cut);
            ADD_FAILURE() << "read without error";
        } catch (const LayoutError& error) {
            // The reader names the end of the data as the place of truncation, which is the cut
            // length itself. Long strings and binary data are the exception: their message gives
            // the bytes left.
            const std::string message = error.what();
            // A cut inside counted bytes is found when the count is checked, before the bytes are read.
            const bool namesTheCut = message.find("truncated at byte " + std::to_string(length) +
                                                  " while reading ") != std::string::npos ||
                                     message.find("are left") != std::string::npos;
            // With nothing to read the reader has a message of its own, so length 0 is compared in
            // full.
            EXPECT_TRUE(length == 0 ? message == "stored layout: missing (it has no bytes)" : namesTheCut)
                << message;
        }
    }
}

// Tries all 256 values at each position. A successful read is accepted without looking at the
// tree, since a changed letter in a caption still makes a valid layout. What must not happen is an
// exception of another kind.
TEST(LayoutBinary, AnySingleCorruptedByteIsReadOrReportedNeverAnythingElse) {
    const Bytes whole = smallStoredLayout();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (int replacement = 0; replacement < 256; ++replacement) {
            Bytes corrupted = whole;
            corrupted[at] = static_cast<std::uint8_t>(replacement);
            try {
                readLayoutBinary(corrupted);
            } catch (const LayoutError& error) {
                // Searching backwards from position 0 can match at the very start alone, so this
                // tests for the prefix.
                ASSERT_EQ(std::string(error.what()).rfind("stored layout: ", 0), 0u) << error.what();
            } catch (const std::exception& error) {
                // Reached by exceptions other than LayoutError, such as std::bad_alloc from a huge
                // corrupted count. FAIL() leaves the test at once, so the first such byte is the
                // one reported.
                FAIL() << "byte " << at << " = " << replacement << ": " << error.what();
            }
        }
    }
}

}  // namespace
}  // namespace tk::layout
