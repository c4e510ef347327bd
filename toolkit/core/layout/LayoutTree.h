#pragma once

// The window's layout as a tree: one ObjectNode for the window and one for each control inside it, each
// with its properties in the order the layout gives them. The text form (LayoutText.h) and the stored
// binary form (LayoutBinary.h) both produce this tree; the binder walks it to create controls by class
// name and set their properties by name.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tk::layout {

enum class ValueKind { Integer, String, Identifier, Boolean, Set, Binary, StringList };

// The bytes of a binary value: owned, or borrowed from a stored layout that outlives the tree (the
// program's embedded layout does), so that large pictures are not copied on the way to their control.
class BinaryBytes {
public:
    explicit BinaryBytes(std::vector<std::uint8_t> owned) : owned_(std::move(owned)) {}
    static BinaryBytes borrowed(std::span<const std::uint8_t> bytes) {
        BinaryBytes b({});
        b.borrowed_ = bytes;
        b.isBorrowed_ = true;
        return b;
    }
    bool isBorrowed() const { return isBorrowed_; }
    std::span<const std::uint8_t> bytes() const {
        return isBorrowed_ ? borrowed_ : std::span<const std::uint8_t>(owned_);
    }
    bool operator==(const BinaryBytes& other) const {
        const auto a = bytes(), b = other.bytes();
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    std::vector<std::uint8_t> owned_;
    std::span<const std::uint8_t> borrowed_;
    bool isBorrowed_ = false;
};

// "integer", "string", ... for messages.
std::string_view kindName(ValueKind kind);

// One property value. Strings and string-list items are Windows-1252 bytes; identifiers name an enum
// value, a constant or a handler; a set holds identifiers.
class Value {
public:
    static Value integer(std::int32_t number);
    static Value string(std::string win1252);
    static Value identifier(std::string name);
    static Value boolean(bool flag);
    static Value set(std::vector<std::string> members);
    static Value binary(std::vector<std::uint8_t> bytes);
    static Value binary(BinaryBytes bytes);
    static Value stringList(std::vector<std::string> lines);

    ValueKind kind() const { return static_cast<ValueKind>(storage_.index()); }

    // Each throws LayoutError naming both kinds when the value is of another kind.
    std::int32_t asInteger() const;
    const std::string& asString() const;
    const std::string& asIdentifier() const;
    bool asBoolean() const;
    const std::vector<std::string>& asSet() const;
    std::span<const std::uint8_t> asBinary() const;
    const BinaryBytes& asBinaryBytes() const;
    const std::vector<std::string>& asStringList() const;

    bool operator==(const Value&) const = default;

private:
    // Alternatives in the order of ValueKind, so that the index is the kind.
    using Storage = std::variant<std::int32_t, std::string, std::string, bool, std::vector<std::string>,
                                 BinaryBytes, std::vector<std::string>>;

    explicit Value(Storage storage) : storage_(std::move(storage)) {}
    template <ValueKind kind>
    const auto& get() const;

    Storage storage_;
};

// Where a node was written in the text form; line 0 when it came from the stored form. It is not part
// of the layout's content and takes no part in comparisons.
struct SourceLocation {
    int line = 0;
    int column = 0;
};

struct Property {
    std::string name;  // may be dotted: "Font.Height", "Lines.Strings", "Picture.Data"
    Value value;
    SourceLocation location{};

    bool operator==(const Property& other) const { return name == other.name && value == other.value; }
};

struct ObjectNode {
    std::string className;  // "TForm1", "TLabel"
    std::string name;       // "Form1", "Label1"
    std::vector<Property> properties;
    std::vector<ObjectNode> children;  // in creation order
    SourceLocation location{};

    bool operator==(const ObjectNode& other) const {
        return className == other.className && name == other.name && properties == other.properties &&
               children == other.children;
    }
};

}  // namespace tk::layout
