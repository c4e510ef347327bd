/*
 * Flattens an ObjectNode tree into the stored form: the signature, then the objects depth first,
 * appended to one growing buffer. Sequences carry no count but end in a zero byte, so an empty
 * name where one could be mistaken for that end is refused. Lengths, list sizes and nesting are
 * checked against the shared limits, and a breach throws LayoutError, which leaves the caller
 * without a partial result. Byte order, type bytes and terminators must stay in step with the
 * reader.
 */
#include <limits>
#include <string>

#include "toolkit/core/layout/BinaryFormat.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/LayoutLimits.h"

namespace tk::layout {
namespace {

[[noreturn]] void refuse(const std::string& what) {
    throw LayoutError("cannot store the layout: " + what);
}

class LayoutBinaryWriter {
public:
    std::vector<std::uint8_t> write(const ObjectNode& root) {
        for (const char c : kLayoutSignature) out_.push_back(static_cast<std::uint8_t>(c));
        writeObject(root, 1);
        // out_ is a member, so a plain return would copy it. Moving it out leaves the writer unfit
        // for a second call, which is why writeLayoutBinary makes a new one each time.
        return std::move(out_);
    }

private:
    // Counts depth from 1 at the root, as the reader does, so both stop at the same level.
    void writeObject(const ObjectNode& node, int depth) {
        if (depth > kMaxObjectDepth) {
            refuse("object " + node.name + " is nested deeper than " + std::to_string(kMaxObjectDepth) +
                   " levels");
        }
        // An empty class name would read back as the end of the parent's children.
        if (node.className.empty()) refuse("object " + node.name + " has no class name");
        writeShortString(node.className, "class name of " + node.name);
        writeShortString(node.name, "object name " + node.name);
        for (const Property& property : node.properties) {
            // An empty property name would read back as the end of the properties.
            if (property.name.empty()) refuse("a property of " + node.name + " has no name");
            const std::string where = node.name + "." + property.name;
            writeShortString(property.name, "property name " + where);
            writeValue(property.value, where);
        }
        // This zero ends the properties and the one after the loop ends the children; both are
        // written even when there are none, so an object without children ends in two zeros.
        out_.push_back(0);
        for (const ObjectNode& child : node.children) writeObject(child, depth + 1);
        out_.push_back(0);
    }

    void writeValue(const Value& value, const std::string& where) {
        switch (value.kind()) {
            case ValueKind::Integer:
                writeInteger(value.asInteger());
                break;
            case ValueKind::String:
                writeString(value.asString(), where);
                break;
            case ValueKind::Identifier:
                // The reader refuses an empty identifier value, so it must not be stored.
                if (value.asIdentifier().empty()) refuse("identifier value of " + where + " is empty");
                writeType(ValueType::Identifier);
                writeShortString(value.asIdentifier(), "identifier value of " + where);
                break;
            case ValueKind::Boolean:
                // The type byte alone carries the value; no data follows it.
                writeType(value.asBoolean() ? ValueType::True : ValueType::False);
                break;
            case ValueKind::Set:
                writeSet(value.asSet(), where);
                break;
            case ValueKind::Binary:
                writeBinary(value.asBinary(), where);
                break;
            case ValueKind::StringList:
                writeStringList(value.asStringList(), where);
                break;
        }
    }

    // Picks the narrowest width that holds the number: 127 takes one byte, 128 and -129 take two,
    // 40000 takes four.
    void writeInteger(std::int32_t number) {
        if (number >= std::numeric_limits<std::int8_t>::min() &&
            number <= std::numeric_limits<std::int8_t>::max()) {
            writeType(ValueType::Int8);
            // Conversion to unsigned keeps the two's complement bits, and the low bytes are enough
            // to restore the sign on reading: -2 becomes 0xFFFFFFFE and is stored as FE.
            writeLittleEndian(static_cast<std::uint32_t>(number), 1);
        } else if (number >= std::numeric_limits<std::int16_t>::min() &&
                   number <= std::numeric_limits<std::int16_t>::max()) {
            writeType(ValueType::Int16);
            writeLittleEndian(static_cast<std::uint32_t>(number), 2);
        } else {
            writeType(ValueType::Int32);
            writeLittleEndian(static_cast<std::uint32_t>(number), 4);
        }
    }

    void writeString(const std::string& text, const std::string& where) {
        // 255 bytes still fit the one-byte length; from 256 on, the form with a 32-bit length is
        // used.
        if (text.size() <= kMaxNameLength) {
            writeType(ValueType::String);
            writeShortString(text, "string of " + where);
        } else {
            // Must precede the cast to 32 bits below, which would silently drop the upper bits of
            // a larger size.
            checkCount(text.size(), "string of " + where);
            writeType(ValueType::LongString);
            writeLittleEndian(static_cast<std::uint32_t>(text.size()), 4);
            out_.insert(out_.end(), text.begin(), text.end());
        }
    }

    void writeSet(const std::vector<std::string>& members, const std::string& where) {
        if (members.size() > kMaxListItems)
            refuse("set " + where + " has more than " + std::to_string(kMaxListItems) + " members");
        writeType(ValueType::Set);
        for (const std::string& member : members) {
            // An empty member would read back as the end of the set.
            if (member.empty()) refuse("set " + where + " has an empty member");
            writeShortString(member, "member of set " + where);
        }
        out_.push_back(0);
    }

    void writeBinary(std::span<const std::uint8_t> bytes, const std::string& where) {
        checkCount(bytes.size(), "binary value of " + where);
        writeType(ValueType::Binary);
        writeLittleEndian(static_cast<std::uint32_t>(bytes.size()), 4);
        out_.insert(out_.end(), bytes.begin(), bytes.end());
    }

    void writeStringList(const std::vector<std::string>& items, const std::string& where) {
        if (items.size() > kMaxListItems)
            refuse("list " + where + " has more than " + std::to_string(kMaxListItems) + " items");
        writeType(ValueType::List);
        // Empty items are allowed here, unlike in a set: each item starts with its own nonzero
        // type byte, so a zero length cannot be taken for the end of the list.
        for (const std::string& item : items) writeString(item, where);
        out_.push_back(0);
    }

    // The limit keeps the length within its single byte; without it, a length of 300 would be
    // stored as 44 and the rest of the text read as other data.
    void writeShortString(const std::string& text, const std::string& what) {
        if (text.size() > kMaxNameLength)
            refuse(what + " is longer than " + std::to_string(kMaxNameLength) + " bytes");
        out_.push_back(static_cast<std::uint8_t>(text.size()));
        out_.insert(out_.end(), text.begin(), text.end());
    }

    static void checkCount(std::size_t count, const std::string& what) {
        if (count > std::numeric_limits<std::uint32_t>::max()) refuse(what + " has more than 4 GiB");
    }

    void writeType(ValueType type) { out_.push_back(static_cast<std::uint8_t>(type)); }

    void writeLittleEndian(std::uint32_t number, int byteCount) {
        // Lowest byte first: 0x1234 in two bytes is written as 34 12. Bits above byteCount bytes
        // are dropped, so the caller must choose a sufficient width.
        for (int i = 0; i < byteCount; ++i) out_.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    }

    std::vector<std::uint8_t> out_;
};

}  // namespace

std::vector<std::uint8_t> writeLayoutBinary(const ObjectNode& root) {
    return LayoutBinaryWriter().write(root);
}

}  // namespace tk::layout
