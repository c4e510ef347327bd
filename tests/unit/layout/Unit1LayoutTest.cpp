// The main window's layout file: it must survive the trip through the stored form unchanged, and hold
// the window's values exactly (a wrong digit in a data file is otherwise silent).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "tests/unit/layout/LayoutPrinting.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/core/layout/LayoutText.h"

namespace corvalina::test {
// Compiled from ui/Unit1.layout by layoutc as part of this test's build.
std::span<const std::uint8_t> unit1StoredLayout();
}  // namespace corvalina::test

namespace tk::layout {
namespace {

// Used by each test below, so a layout or picture that cannot be read fails them by exception
// instead of leaving an empty tree to compare.
ObjectNode parseUnit1() {
    // Binary mode hands over the bytes as they are, with no line-end translation on Windows, so
    // the parser sees the file's own line breaks.
    std::ifstream in(CORVALINA_UNIT1_LAYOUT, std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that failed to open yields no characters, so this one check covers a missing file
    // and an empty one.
    if (text.empty()) throw std::runtime_error("cannot read " + std::string(CORVALINA_UNIT1_LAYOUT));
    // Joins the name given in the layout to the assets directory. It captures nothing, so the
    // PictureLoader can be copied or kept without holding on to locals.
    const PictureLoader loadPicture = [](std::string_view name) {
        // Appended in place: GCC 12 sees a false out-of-bounds copy in the chain of + here.
        std::string path = CORVALINA_ASSETS;
        path += '/';
        path += name;
        std::ifstream file(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.empty()) throw std::runtime_error("cannot read " + path);
        return bytes;
    };
    return parseLayoutText(text, "Unit1.layout", loadPicture);
}

// Names are compared exactly, case included. The value is returned as a copy and an absent
// property as nullopt, so one EXPECT_EQ against a Value checks presence and content together, and
// one against nullopt checks absence.
std::optional<Value> find(const ObjectNode& node, std::string_view property) {
    for (const Property& each : node.properties) {
        if (each.name == property) return each.value;
    }
    return std::nullopt;
}

// Looks at direct children only. The result refers into root, so root must be kept in a variable
// for as long as the result is used; a temporary would be gone at the end of the statement.
const ObjectNode& child(const ObjectNode& root, std::string_view name) {
    for (const ObjectNode& each : root.children) {
        if (each.name == name) return each;
    }
    throw std::runtime_error("no control " + std::string(name));
}

TEST(Unit1Layout, SurvivesTheStoredFormUnchanged) {
    const ObjectNode parsed = parseUnit1();
    // Writer and reader are tested against each other in memory. Equality ignores source
    // locations, so the tree read back need not carry any.
    const ObjectNode readBack = readLayoutBinary(writeLayoutBinary(parsed));
    EXPECT_EQ(readBack, parsed);

    // Trailing blanks and the two Windows-1252 letters are what a careless conversion loses.
    EXPECT_EQ(find(child(readBack, "Memo1"), "Lines.Strings"),
              Value::stringList({"Ora, cercher\xF2 di controllare Il tuo pensiero.",
                                 "Prego, scegli mentalmente una carta e concentrati su di ", "essa.",
                                 "Per favore, non cliccare sulla tua carta!",
                                 "Agir\xF2 tramite il controllo del tuo pensiero... ", "",
                                 "Dopo aver memorizzato la tua carta, passa alla pagina ",
                                 "successiva premendo il tasto Avanza"}));
    // The blank after \xE8 ends the hex escape; a digit or a letter from a to f in its place would
    // be taken as part of it.
    EXPECT_EQ(find(child(readBack, "Memo2"), "Lines.Strings"),
              Value::stringList({"E adesso, pronuncia il nome della tua ", "carta.",
                                 "Per favore, non omettere di farlo, \xE8 ", "molto importante. ",
                                 "Poi premi il tasto Avanza"}));
    EXPECT_EQ(
        find(child(readBack, "Memo3"), "Lines.Strings"),
        Value::stringList({"Ho selezionato la tua carta e l'ho ", "rimossa dal gruppo. ", "Sorpreso?"}));
}

// Compares the bytes built in through layoutc with those the library writes now, so a stale or
// differently encoded copy shows even where it would read back as the same tree. A span has no
// equality operator, hence the vector.
TEST(Unit1Layout, EmbeddedBytesAreTheStoredFormOfTheFile) {
    const std::span<const std::uint8_t> embedded = corvalina::test::unit1StoredLayout();
    EXPECT_EQ(std::vector<std::uint8_t>(embedded.begin(), embedded.end()), writeLayoutBinary(parseUnit1()));
}

TEST(Unit1Layout, WindowSettings) {
    const ObjectNode root = parseUnit1();
    EXPECT_EQ(root.className, "TForm1");
    EXPECT_EQ(root.name, "Form1");
    // The whole list is compared, so an extra, missing or reordered property fails as well as a
    // wrong value.
    const std::vector<Property> expected = {
        {"Left", Value::integer(192)},
        {"Top", Value::integer(107)},
        {"Width", Value::integer(544)},
        {"Height", Value::integer(375)},
        {"Caption", Value::string("Corvalina By Orvo Quarzello Zelandri")},
        {"Color", Value::identifier("clBtnFace")},
        {"Font.Charset", Value::identifier("DEFAULT_CHARSET")},
        {"Font.Color", Value::identifier("clWindowText")},
        {"Font.Height", Value::integer(-11)},
        {"Font.Name", Value::string("MS Sans Serif")},
        {"Font.Style", Value::set({})},
        {"Position", Value::identifier("poDesktopCenter")},
        {"PixelsPerInch", Value::integer(96)},
        {"TextHeight", Value::integer(13)},
    };
    EXPECT_EQ(root.properties, expected);
}

struct ControlRow {
    const char* name;
    const char* className;
    int left, top, width, height;
    // Empty for the labels and images, which must not have the property at all.
    std::optional<int> tabOrder;
    bool visible;
    const char* onClick;  // "" when none
    const char* caption;  // "" for memos and images
};

TEST(Unit1Layout, ControlsInCreationOrderWithTheirBoxesTabOrderVisibilityAndHandlers) {
    const ControlRow rows[] = {
        {"Label1", "TLabel", 221, 175, 93, 13, std::nullopt, true, "", "Corvalina"},
        {"Label2", "TLabel", 183, 200, 170, 13, std::nullopt, true, "", "Una produzione QUARZELLO SOFT"},
        {"Image1", "TImage", 35, 168, 465, 105, std::nullopt, false, "", ""},
        {"Image2", "TImage", 91, 168, 353, 105, std::nullopt, false, "", ""},
        {"Label3", "TLabel", 96, 8, 345, 52, std::nullopt, true, "", "Corvalina"},
        {"Button1", "TButton", 456, 304, 75, 25, 0, false, "Button1Click", "Avanza --->"},
        {"Memo1", "TMemo", 139, 64, 273, 73, 1, false, "", ""},
        {"Button2", "TButton", 231, 304, 75, 25, 2, true, "Button2Click", "Inizia"},
        {"Memo2", "TMemo", 176, 160, 185, 65, 3, false, "", ""},
        {"Memo3", "TMemo", 175, 80, 185, 49, 4, false, "", ""},
        {"Button3", "TButton", 456, 16, 75, 25, 5, true, "Button3Click", "Informazioni"},
    };
    const ObjectNode root = parseUnit1();
    // ASSERT stops the test here on a wrong count, because the loop indexes the children by row
    // and would run past a shorter list.
    ASSERT_EQ(root.children.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ControlRow& row = rows[i];
        const ObjectNode& control = root.children[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(control.name, row.name);
        EXPECT_EQ(control.className, row.className);
        EXPECT_TRUE(control.children.empty());
        EXPECT_EQ(find(control, "Left"), Value::integer(row.left));
        EXPECT_EQ(find(control, "Top"), Value::integer(row.top));
        EXPECT_EQ(find(control, "Width"), Value::integer(row.width));
        EXPECT_EQ(find(control, "Height"), Value::integer(row.height));
        // The condition asks whether a tab order is given, not whether it is nonzero, so Button1's
        // 0 is still expected to be stored.
        EXPECT_EQ(find(control, "TabOrder"),
                  row.tabOrder ? std::optional(Value::integer(*row.tabOrder)) : std::nullopt);
        // Visible is stored only where it differs from the default, True.
        EXPECT_EQ(find(control, "Visible"),
                  row.visible ? std::nullopt : std::optional(Value::boolean(false)));
        // The first character decides: "" begins with the terminating zero, so the property must
        // be absent rather than empty.
        EXPECT_EQ(find(control, "OnClick"),
                  *row.onClick ? std::optional(Value::identifier(row.onClick)) : std::nullopt);
        EXPECT_EQ(find(control, "Caption"),
                  *row.caption ? std::optional(Value::string(row.caption)) : std::nullopt);
        // Each image carries its picture; nothing else has one.
        const std::optional<Value> picture = find(control, "Picture.Data");
        // string_view makes == compare the letters; on two char pointers it would compare
        // addresses.
        EXPECT_EQ(picture.has_value(), std::string_view(row.className) == "TImage");
        if (picture) {
            EXPECT_EQ(picture->kind(), ValueKind::Binary);
        }
        const bool isMemo = std::string_view(row.className) == "TMemo";
        EXPECT_EQ(find(control, "BorderStyle"),
                  isMemo ? std::optional(Value::identifier("bsNone")) : std::nullopt);
        EXPECT_EQ(find(control, "Color"),
                  isMemo ? std::optional(Value::identifier("clBtnFace")) : std::nullopt);
    }
}

TEST(Unit1Layout, Label3HasItsOwnFontAndTheOthersTheWindowsFont) {
    const ObjectNode root = parseUnit1();
    const ObjectNode& label3 = child(root, "Label3");
    EXPECT_EQ(find(label3, "ParentFont"), Value::boolean(false));
    EXPECT_EQ(find(label3, "Font.Charset"), Value::identifier("ANSI_CHARSET"));
    EXPECT_EQ(find(label3, "Font.Color"), Value::identifier("clWindowText"));
    EXPECT_EQ(find(label3, "Font.Height"), Value::integer(-37));
    EXPECT_EQ(find(label3, "Font.Name"), Value::string("Comic Sans MS"));
    EXPECT_EQ(find(label3, "Font.Style"), Value::set({}));
    // The other controls must store no font property, so a font setting that slips onto one of
    // them is caught and named.
    for (const ObjectNode& control : root.children) {
        if (control.name == "Label3") continue;
        SCOPED_TRACE(control.name);
        for (const Property& property : control.properties) {
            EXPECT_FALSE(property.name.starts_with("Font.") || property.name == "ParentFont")
                << property.name;
        }
    }
}

}  // namespace
}  // namespace tk::layout
