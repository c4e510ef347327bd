/*
 * Prints layout trees as readable text for GoogleTest's failure messages. The overload for an
 * object calls the one for its properties, which calls the one for values, and then calls itself
 * for the children, all writing to the same stream.
 */
#include "tests/unit/layout/LayoutPrinting.h"

#include <iomanip>

namespace tk::layout {
namespace {

// Bytes outside printable ASCII leave the quotes as decimal codes: "a" followed by a line feed
// prints as 'a'#10''.
void printString(const std::string& text, std::ostream* out) {
    *out << '\'';
    for (const char c : text) {
        // Where char is signed, 0xE8 would print as -24 without this conversion; with it the code
        // is 232.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            *out << c;
        } else {
            *out << "'#" << static_cast<int>(byte) << '\'';
        }
    }
    *out << '\'';
}

void printStrings(const std::vector<std::string>& items, const char* open, const char* close,
                  std::ostream* out) {
    *out << open;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) *out << ' ';
        printString(items[i], out);
    }
    *out << close;
}

}  // namespace

void PrintTo(const Value& value, std::ostream* out) {
    switch (value.kind()) {
        case ValueKind::Integer:
            *out << value.asInteger();
            break;
        case ValueKind::String:
            printString(value.asString(), out);
            break;
        case ValueKind::Identifier:
            *out << value.asIdentifier();
            break;
        case ValueKind::Boolean:
            *out << (value.asBoolean() ? "True" : "False");
            break;
        case ValueKind::Set:
            printStrings(value.asSet(), "[", "]", out);
            break;
        case ValueKind::StringList:
            printStrings(value.asStringList(), "(", ")", out);
            break;
        case ValueKind::Binary:
            *out << '{' << std::hex << std::setfill('0');
            // The width applies to one output only and must be set again for each byte. The cast
            // prints a number, not a character: 0x00, 0xFF gives {00ff}.
            for (const std::uint8_t byte : value.asBinary()) *out << std::setw(2) << static_cast<int>(byte);
            *out << std::dec << '}';
            break;
    }
}

void PrintTo(const Property& property, std::ostream* out) {
    *out << property.name << " = ";
    PrintTo(property.value, out);
}

// An object A of class TA with P set to 5 prints as: object A: TA { P = 5; }
void PrintTo(const ObjectNode& node, std::ostream* out) {
    *out << "object " << node.name << ": " << node.className << " {";
    for (const Property& property : node.properties) {
        *out << ' ';
        PrintTo(property, out);
        *out << ';';
    }
    for (const ObjectNode& child : node.children) {
        *out << ' ';
        PrintTo(child, out);
    }
    *out << " }";
}

}  // namespace tk::layout
