/*
 * Maps the class and property names of a stored layout to C++ types and setter calls.
 * findControlClass() or formClass() gives a ClassInfo, and findProperty() on it gives the setter
 * that converts a Value and applies it to a component. Classes are chained through `base`, so a
 * shared property is written once, in the table of the more general class. Between the tables and
 * the setters stand small converters that turn identifiers, numbers and sets into typed values and
 * throw LayoutError for what they reject. Setters cast without checking, so a property must come
 * from the component's own class chain.
 */
#include "toolkit/core/binding/ControlClasses.h"

#include <array>
#include <string>

#include "toolkit/core/controls/TButton.h"
#include "toolkit/core/controls/TImage.h"
#include "toolkit/core/controls/TLabel.h"
#include "toolkit/core/controls/TMemo.h"
#include "toolkit/core/form/DensityScaling.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/PictureValue.h"

namespace tk {

namespace {

using layout::LayoutError;
using layout::Value;

// Pairs a spelling used in layouts with its value, in a form simple enough for constexpr tables.
template <class E>
struct NamedValue {
    std::string_view name;
    E value;
};

// Searches in table order and compares exactly, so case matters. `what` only words the error: the
// name "clRed" in a colour property gives "unknown colour 'clRed'".
template <class E, std::size_t N>
E lookup(const Value& v, const std::array<NamedValue<E>, N>& names, std::string_view what) {
    const std::string& id = v.asIdentifier();
    for (const auto& n : names)
        if (n.name == id) return n.value;
    throw LayoutError("unknown " + std::string(what) + " '" + id + "'");
}

// A colour may be stored as a number or a name. Numbers pass through unchecked; only names have to
// be in the table.
TColor colorValue(const Value& v) {
    if (v.kind() == layout::ValueKind::Integer) return v.asInteger();
    // "clDefault" yields the same value as "clWindow", so the two cannot be told apart once
    // loaded.
    static constexpr std::array<NamedValue<TColor>, 9> kColors{{{"clBtnFace", clBtnFace},
                                                               {"clWindowText", clWindowText},
                                                               {"clWindow", clWindow},
                                                               {"clBtnText", clBtnText},
                                                               {"clHighlight", clHighlight},
                                                               {"clHighlightText", clHighlightText},
                                                               {"clBlack", clBlack},
                                                               {"clWhite", clWhite},
                                                               {"clDefault", clWindow}}};
    return lookup(v, kColors, "colour");
}

// Like colours, numeric character sets are accepted as they are, including ones that have no name
// in the table.
int charsetValue(const Value& v) {
    if (v.kind() == layout::ValueKind::Integer) return v.asInteger();
    static constexpr std::array<NamedValue<int>, 3> kCharsets{
        {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"SYMBOL_CHARSET", 2}}};
    return lookup(v, kCharsets, "character set");
}

// Combines the set's members with OR, so their order and repeats make no difference and an empty
// set gives 0. This relies on the FontStyle values being separate bits.
unsigned fontStyleValue(const Value& v) {
    static constexpr std::array<NamedValue<FontStyle>, 4> kStyles{{{"fsBold", FontStyle::Bold},
                                                                   {"fsItalic", FontStyle::Italic},
                                                                   {"fsUnderline", FontStyle::Underline},
                                                                   {"fsStrikeOut", FontStyle::StrikeOut}}};
    unsigned style = 0;
    // Set members are plain strings, so each is wrapped as an identifier to go through the same
    // lookup and error as other names.
    for (const std::string& member : v.asSet()) style |= static_cast<unsigned>(lookup(Value::identifier(member), kStyles, "font style"));
    return style;
}

// The heights the font cache takes: negative for a character height, positive for a cell height.
int fontHeightValue(const Value& v) {
    const int height = v.asInteger();
    // Both limits are themselves allowed and the sign is kept: -13 passes as a character height
    // and 13 as a cell height, while 0 is refused because it is neither.
    if (height == 0 || height < -gfx::kMaxFontHeight || height > gfx::kMaxFontHeight)
        throw LayoutError("font height " + std::to_string(height) + " is outside 1.." +
                          std::to_string(gfx::kMaxFontHeight) + " pixels either way");
    return height;
}

// The cast is unchecked, and a wrong T is undefined behaviour. A setter may therefore cast only to
// the class whose table it stands in, or to a base of that class.
template <class T>
T& as(TComponent& c) {
    return static_cast<T&>(c);  // the class table guarantees the type
}

// Properties every control has.
constexpr std::array kControlProperties{
    PropertyInfo{"Left", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetLeft(v.asInteger()); }},
    PropertyInfo{"Top", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetTop(v.asInteger()); }},
    PropertyInfo{"Width", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetWidth(v.asInteger()); }},
    PropertyInfo{"Height", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetHeight(v.asInteger()); }},
    PropertyInfo{"Caption", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetCaption(v.asString()); }},
    PropertyInfo{"Visible", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetVisible(v.asBoolean()); }},
    PropertyInfo{"Enabled", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetEnabled(v.asBoolean()); }},
    PropertyInfo{"Color", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetColor(colorValue(v)); }},
    PropertyInfo{"ParentColor", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetParentColor(v.asBoolean()); }},
    PropertyInfo{"ParentFont", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).SetParentFont(v.asBoolean()); }},
    PropertyInfo{"Font.Charset", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).Font().SetCharset(charsetValue(v)); }},
    PropertyInfo{"Font.Color", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).Font().SetColor(colorValue(v)); }},
    PropertyInfo{"Font.Height", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).Font().SetHeight(fontHeightValue(v)); }},
    PropertyInfo{"Font.Name", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).Font().SetName(v.asString()); }},
    PropertyInfo{"Font.Style", [](TComponent& c, const Value& v, const PropertyContext&) { as<TControl>(c).Font().SetStyle(fontStyleValue(v)); }},
    PropertyInfo{"OnClick",
                 [](TComponent& c, const Value& v, const PropertyContext& ctx) {
                     // The name is resolved before the form is looked at, so a misspelt handler is
                     // an error even when the context has no form.
                     const HandlerBinding* handler = ctx.bindings.findHandler(v.asIdentifier());
                     if (!handler) throw LayoutError("unknown handler '" + v.asIdentifier() + "'");
                     // The handler is made for one particular form, so without a form OnClick is
                     // left as it was.
                     if (ctx.form) as<TControl>(c).OnClick = handler->make(*ctx.form);
                 }},
};

// Reached by buttons and memos through their base. Labels and images chain straight to kControl,
// so "TabOrder" on a label is not found.
constexpr std::array kWinControlProperties{
    PropertyInfo{"TabOrder", [](TComponent& c, const Value& v, const PropertyContext&) { as<TWinControl>(c).SetTabOrder(v.asInteger()); }},
    PropertyInfo{"TabStop", [](TComponent& c, const Value& v, const PropertyContext&) { as<TWinControl>(c).SetTabStop(v.asBoolean()); }},
};

// "WordWrap" appears here and in the memo's table because the two classes share only the TControl
// entries, which lack it.
constexpr std::array kLabelProperties{
    PropertyInfo{"AutoSize", [](TComponent& c, const Value& v, const PropertyContext&) { as<TLabel>(c).SetAutoSize(v.asBoolean()); }},
    PropertyInfo{"Transparent", [](TComponent& c, const Value& v, const PropertyContext&) { as<TLabel>(c).SetTransparent(v.asBoolean()); }},
    PropertyInfo{"WordWrap", [](TComponent& c, const Value& v, const PropertyContext&) { as<TLabel>(c).SetWordWrap(v.asBoolean()); }},
};

// "ModalResult" is taken as a plain integer with no check against known results; a symbolic name
// is not looked up here.
constexpr std::array kButtonProperties{
    PropertyInfo{"Default", [](TComponent& c, const Value& v, const PropertyContext&) { as<TButton>(c).SetDefault(v.asBoolean()); }},
    PropertyInfo{"Cancel", [](TComponent& c, const Value& v, const PropertyContext&) { as<TButton>(c).SetCancel(v.asBoolean()); }},
    PropertyInfo{"ModalResult", [](TComponent& c, const Value& v, const PropertyContext&) { as<TButton>(c).SetModalResult(v.asInteger()); }},
};

// A style added to TBorderStyle also needs an entry here before a layout can name it, and the
// array size has to grow with it.
TBorderStyle borderStyleValue(const Value& v) {
    static constexpr std::array<NamedValue<TBorderStyle>, 2> kStyles{
        {{"bsNone", TBorderStyle::bsNone}, {"bsSingle", TBorderStyle::bsSingle}}};
    return lookup(v, kStyles, "border style");
}

// Only names are accepted, with no numeric form as colours have; an unlisted one throws "unknown
// scroll bar style".
TScrollStyle scrollStyleValue(const Value& v) {
    static constexpr std::array<NamedValue<TScrollStyle>, 4> kStyles{{{"ssNone", TScrollStyle::ssNone},
                                                                      {"ssHorizontal", TScrollStyle::ssHorizontal},
                                                                      {"ssVertical", TScrollStyle::ssVertical},
                                                                      {"ssBoth", TScrollStyle::ssBoth}}};
    return lookup(v, kStyles, "scroll bar style");
}

// Entries here add to those of TWinControl and TControl. "Lines.Strings" replaces the whole text
// through SetLines(), as it takes the complete list in one value.
constexpr std::array kMemoProperties{
    PropertyInfo{"Lines.Strings", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetLines(v.asStringList()); }},
    PropertyInfo{"BorderStyle", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetBorderStyle(borderStyleValue(v)); }},
    PropertyInfo{"ReadOnly", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetReadOnly(v.asBoolean()); }},
    PropertyInfo{"WordWrap", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetWordWrap(v.asBoolean()); }},
    PropertyInfo{"ScrollBars", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetScrollBars(scrollStyleValue(v)); }},
    PropertyInfo{"WantReturns", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetWantReturns(v.asBoolean()); }},
    PropertyInfo{"WantTabs", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetWantTabs(v.asBoolean()); }},
    PropertyInfo{"HideSelection", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetHideSelection(v.asBoolean()); }},
    PropertyInfo{"MaxLength", [](TComponent& c, const Value& v, const PropertyContext&) { as<TMemo>(c).SetMaxLength(v.asInteger()); }},
};

constexpr std::array kImageProperties{
    PropertyInfo{"Picture.Data",
                 [](TComponent& c, const Value& v, const PropertyContext&) {
                     const layout::BinaryBytes& value = v.asBinaryBytes();
                     // The stored value wraps a BMP file, and only that inner part is handed to
                     // the image.
                     const auto bmp = layout::bmpFileOfPictureValue(value.bytes(), c.Name());
                     // Borrowed bytes stay borrowed, so the image refers to the original storage,
                     // which must outlive it. Bytes owned by the value are copied, because the
                     // value may go before the image does.
                     as<TImage>(c).SetPictureFile(value.isBorrowed()
                                                      ? layout::BinaryBytes::borrowed(bmp)
                                                      : layout::BinaryBytes({bmp.begin(), bmp.end()}));
                 }},
};

// Unlisted positions are refused with a LayoutError rather than falling back to a default.
TPosition positionValue(const Value& v) {
    static constexpr std::array<NamedValue<TPosition>, 4> kPositions{{{"poDesigned", TPosition::poDesigned},
                                                                      {"poDefault", TPosition::poDefault},
                                                                      {"poDesktopCenter", TPosition::poDesktopCenter},
                                                                      {"poScreenCenter", TPosition::poScreenCenter}}};
    return lookup(v, kPositions, "position");
}

// Both stored density values divide when the form is fitted to the screen.
int pixelsPerInchValue(const Value& v) {
    const int ppi = v.asInteger();
    // Both limits are allowed. The check stands here, at loading, so the error names the stored
    // number before scaling uses it.
    if (ppi < kMinPixelsPerInch || ppi > kMaxPixelsPerInch)
        throw LayoutError("density " + std::to_string(ppi) + " is outside " + std::to_string(kMinPixelsPerInch) +
                          ".." + std::to_string(kMaxPixelsPerInch) + " dots per inch");
    return ppi;
}

int textHeightValue(const Value& v) {
    const int height = v.asInteger();
    // Only the lower bound is checked, unlike the density above, which has an upper one as well.
    if (height <= 0) throw LayoutError("text height " + std::to_string(height) + " is not 1 pixel or more");
    return height;
}

// Holds only what a form adds; its caption, size, colour and font come from the TControl table
// through `base`.
constexpr std::array kFormProperties{
    PropertyInfo{"Position", [](TComponent& c, const Value& v, const PropertyContext&) { as<TForm>(c).SetPosition(positionValue(v)); }},
    PropertyInfo{"PixelsPerInch", [](TComponent& c, const Value& v, const PropertyContext&) { as<TForm>(c).SetPixelsPerInch(pixelsPerInchValue(v)); }},
    PropertyInfo{"TextHeight", [](TComponent& c, const Value& v, const PropertyContext&) { as<TForm>(c).SetTextHeight(textHeightValue(v)); }},
};

// Gives constructors one common function signature, so a ClassInfo can hold a pointer to it.
// `owner` is passed to the constructor, and the new object is returned in a unique_ptr that the
// caller must take over.
template <class T>
std::unique_ptr<TComponent> make(TComponent* owner) {
    return std::make_unique<T>(owner);
}

// The two null pointers mean no factory and no base: this entry exists to be inherited from and
// ends every chain below. It comes first because the others take its address.
const ClassInfo kControl{"TControl", nullptr, nullptr, kControlProperties};
const ClassInfo kWinControl{"TWinControl", nullptr, &kControl, kWinControlProperties};
const ClassInfo kLabel{TLabel::ClassName, make<TLabel>, &kControl, kLabelProperties};
const ClassInfo kImage{TImage::ClassName, make<TImage>, &kControl, kImageProperties};
const ClassInfo kButton{TButton::ClassName, make<TButton>, &kWinControl, kButtonProperties};
const ClassInfo kMemo{TMemo::ClassName, make<TMemo>, &kWinControl, kMemoProperties};
// The chain goes straight to kControl, so "TabOrder" and "TabStop" are unknown on a form. The
// factory is null: a form is not created by class name through this table.
const ClassInfo kForm{"TForm", nullptr, &kControl, kFormProperties};

}  // namespace

// Walks from the class itself towards its base, so an entry in a derived class would hide one of
// the same name further up. For "Left" on a button it passes the button and TWinControl tables and
// finds it in TControl's. Dotted names such as "Font.Height" are compared whole, as ordinary keys.
const PropertyInfo* ClassInfo::findProperty(std::string_view property) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const PropertyInfo& p : c->properties)
            if (p.name == property) return &p;
    // Null means that no class in the chain has the property; the caller must test for it before
    // using the setter.
    return nullptr;
}

// Knows only the classes that have a factory, so "TControl", "TWinControl" and "TForm" give null
// just as a misspelt name does. A new control class must be added to this list besides getting its
// ClassInfo.
const ClassInfo* findControlClass(std::string_view className) {
    for (const ClassInfo* c : {&kLabel, &kImage, &kButton, &kMemo})
        if (c->name == className) return c;
    return nullptr;
}

// Separate from the search above so that a form's properties can be reached while its class name
// stays unavailable for child controls.
const ClassInfo& formClass() { return kForm; }

}  // namespace tk
