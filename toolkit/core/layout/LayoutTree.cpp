/*
 * Builds and reads the values that hang on a layout tree's properties. Each factory puts its
 * argument into the variant slot whose index equals its ValueKind, and the accessors go through
 * one checked getter that compares kinds first and throws LayoutError on a mismatch. The kind is
 * stored nowhere but in the variant's index, so ValueKind and the Storage alternatives must be
 * reordered or extended together.
 */
#include "toolkit/core/layout/LayoutTree.h"

#include <utility>

#include "toolkit/core/layout/LayoutError.h"

namespace tk::layout {

std::string_view kindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Integer:
            return "integer";
        case ValueKind::String:
            return "string";
        case ValueKind::Identifier:
            return "identifier";
        case ValueKind::Boolean:
            return "boolean";
        case ValueKind::Set:
            return "set";
        case ValueKind::Binary:
            return "binary";
        case ValueKind::StringList:
            return "string list";
    }
    // Reached only by a number cast to ValueKind that matches no enumerator. Without a default
    // case, compilers can warn when a new kind has no name here.
    return "unknown";
}

// Slots are picked by index, not by type, because std::string and std::vector<std::string> each
// occur twice in Storage.
Value Value::integer(std::int32_t number) {
    return Value(Storage(std::in_place_index<static_cast<std::size_t>(ValueKind::Integer)>, number));
}
Value Value::string(std::string win1252) {
    return Value(
        Storage(std::in_place_index<static_cast<std::size_t>(ValueKind::String)>, std::move(win1252)));
}
Value Value::identifier(std::string name) {
    return Value(
        Storage(std::in_place_index<static_cast<std::size_t>(ValueKind::Identifier)>, std::move(name)));
}
Value Value::boolean(bool flag) {
    return Value(Storage(std::in_place_index<static_cast<std::size_t>(ValueKind::Boolean)>, flag));
}
Value Value::set(std::vector<std::string> members) {
    return Value(Storage(std::in_place_index<static_cast<std::size_t>(ValueKind::Set)>, std::move(members)));
}
Value Value::binary(std::vector<std::uint8_t> bytes) {
    // A plain vector becomes owned bytes, so the value does not depend on any other buffer.
    return binary(BinaryBytes(std::move(bytes)));
}
Value Value::binary(BinaryBytes bytes) {
    return Value(Storage(std::in_place_index<static_cast<std::size_t>(ValueKind::Binary)>, std::move(bytes)));
}
Value Value::stringList(std::vector<std::string> lines) {
    return Value(
        Storage(std::in_place_index<static_cast<std::size_t>(ValueKind::StringList)>, std::move(lines)));
}

namespace {

std::string withArticle(ValueKind kind) {
    const std::string_view name = kindName(kind);
    // This test covers the seven kinds there are; a new kind whose name starts with another vowel
    // needs it widened.
    const bool vowel = name.front() == 'i';  // integer, identifier
    return (vowel ? "an " : "a ") + std::string(name);
}

}  // namespace

template <ValueKind wanted>
const auto& Value::get() const {
    // Checked before std::get, so callers see a LayoutError and not std::bad_variant_access.
    // asInteger() on a string gives "expected an integer value, found a string".
    if (kind() != wanted) {
        throw LayoutError("expected " + withArticle(wanted) + " value, found " + withArticle(kind()));
    }
    return std::get<static_cast<std::size_t>(wanted)>(storage_);
}

std::int32_t Value::asInteger() const {
    return get<ValueKind::Integer>();
}
const std::string& Value::asString() const {
    return get<ValueKind::String>();
}
const std::string& Value::asIdentifier() const {
    return get<ValueKind::Identifier>();
}
bool Value::asBoolean() const {
    return get<ValueKind::Boolean>();
}
const std::vector<std::string>& Value::asSet() const {
    return get<ValueKind::Set>();
}
std::span<const std::uint8_t> Value::asBinary() const {
    // The span views the value's own vector or the borrowed bytes, and must not outlive them.
    return get<ValueKind::Binary>().bytes();
}
const BinaryBytes& Value::asBinaryBytes() const {
    return get<ValueKind::Binary>();
}
const std::vector<std::string>& Value::asStringList() const {
    return get<ValueKind::StringList>();
}

}  // namespace tk::layout
