/*
 * Rebuilds an ObjectNode tree from stored bytes in a single forward pass and throws LayoutError at
 * the first fault. Reading moves one shared position, pos_, which stays at or below the size of
 * the input; the length checks subtract it from that size and depend on this. An object is its
 * class name, its own name, properties up to an empty name, then child objects up to a zero byte,
 * so the object reader calls itself for children. Descriptions of the place being read are handed
 * down the calls, so that a message can name the object, property and byte concerned.
 */
#include <string>

#include "toolkit/core/layout/BinaryFormat.h"
#include "toolkit/core/layout/LayoutBinary.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/LayoutLimits.h"
#include "toolkit/core/layout/TextCharacters.h"

namespace tk::layout {
namespace {

// Names come from bytes that may be corrupted; a message must still be readable.
std::string printable(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        if (isPrintableAscii(c)) {
            shown += c;
        } else {
            // char may be signed, so without the cast a byte such as 0xF2 would reach hexByte as a
            // negative number converted, not plainly as 242.
            shown += "\\x" + hexByte(static_cast<unsigned char>(c)).substr(2);
        }
    }
    return shown;
}

// Class, object and property names and identifier values are Pascal identifiers, property
// names and identifiers joined by dots ("Font.Style"), as the text form writes them.
bool isName(std::string_view name, bool dotted) {
    // True at the beginning and after each accepted dot, when the next character must be able to
    // start an identifier. A dot separates segments only once the current segment has a character.
    bool segmentStart = true;
    for (const char c : name) {
        if (dotted && c == '.' && !segmentStart) {
            segmentStart = true;
        } else if (segmentStart ? isIdentifierStart(c) : isIdentifierChar(c)) {
            segmentStart = false;
        } else {
            return false;
        }
    }
    // Still true for an empty name and for one that ends in a dot, such as "Font.", so both are
    // rejected.
    return !segmentStart;
}

// The byte may match no enumerator; it then falls through the switch and gives an empty view.
// readStringList uses that to tell a known type in the wrong place from an unknown one.
std::string_view typeName(std::uint8_t type) {
    switch (static_cast<ValueType>(type)) {
        case ValueType::Null:
            return "null";
        case ValueType::List:
            return "list";
        case ValueType::Int8:
        case ValueType::Int16:
        case ValueType::Int32:
            return "integer";
        case ValueType::String:
        case ValueType::LongString:
            return "string";
        case ValueType::Identifier:
            return "identifier";
        case ValueType::False:
        case ValueType::True:
            return "boolean";
        case ValueType::Binary:
            return "binary";
        case ValueType::Set:
            return "set";
    }
    return {};
}

// Keeps a view of the input, not a copy, so the bytes must stay alive while it reads. In borrowed
// mode the binary values are also built from views into those bytes.
class LayoutBinaryReader {
public:
    LayoutBinaryReader(std::span<const std::uint8_t> bytes, BinaryValues binaryValues)
        : bytes_(bytes), borrowBinaries_(binaryValues == BinaryValues::Borrowed) {}

    ObjectNode read() {
        if (bytes_.empty()) fail("missing (it has no bytes)");
        // The comparison stops at the shorter of the two lengths and comes before the length
        // check. Input "AB" is therefore reported as a wrong start, while "TP" matches as far as
        // it goes and is reported as truncated.
        for (std::size_t i = 0; i < kLayoutSignature.size() && i < bytes_.size(); ++i) {
            if (bytes_[i] != static_cast<std::uint8_t>(kLayoutSignature[i])) fail("does not start with TPF0");
        }
        if (bytes_.size() < kLayoutSignature.size()) truncated("the signature TPF0");
        pos_ = kLayoutSignature.size();
        ObjectNode root = readObject(1, {});
        // The root object must use up the whole input; bytes left over are a fault, not ignored.
        if (pos_ != bytes_.size()) {
            fail(std::to_string(bytes_.size() - pos_) + " unexpected bytes at byte " + std::to_string(pos_) +
                 ", after the end of " + designate(root));
        }
        return root;
    }

private:
    // The root has depth 1 and an empty parent description. Depth is tested before any byte is
    // read, so with a limit of 32 the recursion stops on entering level 33.
    ObjectNode readObject(int depth, const std::string& parent) {
        const std::size_t start = pos_;
        if (depth > kMaxObjectDepth) {
            fail("objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels at byte " +
                 std::to_string(start) + " (inside " + parent + ")");
        }
        const std::string role = parent.empty() ? "the root object" : "a child object of " + parent;
        ObjectNode node;
        node.className = readName("the class name of " + role, Name::Plain);
        // Inside a parent a zero length ends the children before we get here; only the root can be empty.
        if (node.className.empty())
            fail("empty class name at byte " + std::to_string(start) + " (" + role + ")");
        // Unlike the class name, the object name may be empty; designate then describes the object
        // by its class in later messages.
        node.name = readName("the name of " + role + " of class " + node.className, Name::Plain);
        const std::string self = designate(node);

        while (true) {
            // A property name of length zero ends the properties, and readName has already
            // consumed that byte when the loop breaks.
            std::string name = readName("a property name of " + self, Name::Dotted);
            if (name.empty()) break;
            Value value = readValue(self, name);
            node.properties.push_back(Property{std::move(name), std::move(value)});
        }
        while (true) {
            if (pos_ >= bytes_.size()) truncated("the child objects of " + self);
            // Only looks at the byte: zero ends the children, and anything else is the length of
            // the next child's class name, which readObject must read for itself.
            if (bytes_[pos_] == 0) break;
            node.children.push_back(readObject(depth + 1, self));
        }
        // Steps over the zero that ended the children, so that the parent's loop, or the check for
        // leftover bytes in read(), goes on from the byte after this object.
        ++pos_;
        return node;
    }

    // One type byte selects how the rest is read. Helpers get valueOf for faults they find
    // themselves, while place points back to the type byte, whose position is saved before
    // readByte moves on.
    Value readValue(const std::string& object, const std::string& property) {
        const std::string where = object + "." + property;
        const std::string valueOf = "the value of " + where;
        const std::size_t typeAt = pos_;
        const std::uint8_t type = readByte("the value type of " + where);
        const std::string place =
            " at byte " + std::to_string(typeAt) + " (property " + property + " of " + object + ")";
        switch (static_cast<ValueType>(type)) {
            case ValueType::Int8:
                // The cast to the signed type of the stored width restores the sign: byte FF is
                // read as 255 and becomes -1. For the 16-bit case, FE FF is read as 0xFFFE and
                // becomes -2.
                return Value::integer(static_cast<std::int8_t>(readLittleEndian(1, valueOf)));
            case ValueType::Int16:
                return Value::integer(static_cast<std::int16_t>(readLittleEndian(2, valueOf)));
            case ValueType::Int32:
                return Value::integer(static_cast<std::int32_t>(readLittleEndian(4, valueOf)));
            case ValueType::String:
                return Value::string(readShortString(valueOf));
            case ValueType::LongString:
                return Value::string(readLongString(valueOf));
            case ValueType::Identifier: {
                std::string name = readName(valueOf, Name::Dotted);
                // readName lets an empty name through because elsewhere it ends a sequence; as an
                // identifier value it has no such meaning.
                if (name.empty()) fail("empty identifier" + place);
                return Value::identifier(std::move(name));
            }
            case ValueType::False:
                return Value::boolean(false);
            case ValueType::True:
                return Value::boolean(true);
            case ValueType::Binary: {
                const std::size_t count = readCount(valueOf);
                // readCount has made sure that count bytes remain from pos_, which subspan
                // requires; it does not check the range itself.
                const auto data = bytes_.subspan(pos_, count);
                pos_ += count;
                if (borrowBinaries_) return Value::binary(BinaryBytes::borrowed(data));
                return Value::binary(std::vector<std::uint8_t>(data.begin(), data.end()));
            }
            case ValueType::Set:
                return Value::set(readSet(where, place));
            case ValueType::List:
                return Value::stringList(readStringList(where));
            case ValueType::Null:
                fail("value type 0 (null) is not supported" + place);
        }
        // Reached when the byte matched no enumerator, since each case above either returns or
        // fails.
        fail("unknown value type " + std::to_string(type) + place);
    }

    std::vector<std::string> readSet(const std::string& where, const std::string& place) {
        std::vector<std::string> members;
        while (true) {
            std::string member =
                readName("member " + std::to_string(members.size() + 1) + " of " + where, Name::Plain);
            if (member.empty()) return members;
            // Tested after the empty name that ends the set, so exactly 65536 members followed by
            // the end are accepted and member 65537 is refused.
            if (members.size() == kMaxListItems) {
                fail("set has more than " + std::to_string(kMaxListItems) + " members" + place);
            }
            members.push_back(std::move(member));
        }
    }

    std::vector<std::string> readStringList(const std::string& where) {
        std::vector<std::string> items;
        while (true) {
            const std::size_t typeAt = pos_;
            const std::string item = "item " + std::to_string(items.size() + 1) + " of " + where;
            const std::uint8_t type = readByte("the value type of " + item);
            // In a list a zero stands where the next item's type would be and marks the end,
            // whereas readValue rejects the same byte as a null value.
            if (type == 0) return items;
            if (items.size() == kMaxListItems) {
                fail("list has more than " + std::to_string(kMaxListItems) + " items at byte " +
                     std::to_string(typeAt) + " (" + where + ")");
            }
            if (type == static_cast<std::uint8_t>(ValueType::String)) {
                items.push_back(readShortString(item));
            } else if (type == static_cast<std::uint8_t>(ValueType::LongString)) {
                items.push_back(readLongString(item));
            } else if (!typeName(type).empty()) {
                fail("value type " + std::to_string(type) + " (" + std::string(typeName(type)) +
                     ") at byte " + std::to_string(typeAt) + " cannot be in a string list (" + item + ")");
            } else {
                fail("unknown value type " + std::to_string(type) + " at byte " + std::to_string(typeAt) +
                     " (" + item + ")");
            }
        }
    }

    std::uint8_t readByte(const std::string& what) {
        if (pos_ >= bytes_.size()) truncated(what);
        return bytes_[pos_++];
    }

    std::uint32_t readLittleEndian(std::size_t byteCount, const std::string& what) {
        // Comparing with what is left, instead of adding byteCount to pos_, cannot overflow.
        if (bytes_.size() - pos_ < byteCount) truncated(what);
        std::uint32_t number = 0;
        // Runs from the last byte down to the first, as the first holds the lowest bits: 34 12
        // gives 0x12, then 0x1234.
        for (std::size_t i = byteCount; i-- > 0;) number = (number << 8) | bytes_[pos_ + i];
        pos_ += byteCount;
        return number;
    }

    std::string readShortString(const std::string& what) {
        const std::size_t length = readByte(what);
        if (bytes_.size() - pos_ < length) truncated(what);
        return takeString(length);
    }

    std::string readLongString(const std::string& what) { return takeString(readCount(what)); }

    // Plain is for class names, object names and set members; Dotted also allows "Font.Style" and
    // is used for property names and identifier values.
    enum class Name { Plain, Dotted };
    // A name, or an empty string where the caller gives that a meaning of its own.
    std::string readName(const std::string& what, Name kind) {
        const std::size_t start = pos_;
        std::string name = readShortString(what);
        if (!name.empty() && !isName(name, kind == Name::Dotted))
            fail(what + " at byte " + std::to_string(start) + " is not a name: \"" + printable(name) + "\"");
        return name;
    }

    // A 32-bit count of the bytes that follow, checked against what is left before anything is allocated.
    // Leaves pos_ at the first of those bytes.
    std::size_t readCount(const std::string& what) {
        const std::size_t countAt = pos_;
        const std::size_t count = readLittleEndian(4, what);
        const std::size_t left = bytes_.size() - pos_;
        if (count > left) {
            fail(what + " at byte " + std::to_string(countAt) + " claims " + std::to_string(count) +
                 " bytes, but only " + std::to_string(left) + " are left");
        }
        return count;
    }

    // Takes `length` bytes that the caller has checked are there.
    std::string takeString(std::size_t length) {
        // The length is passed explicitly, so zero bytes inside the text are kept.
        std::string text(reinterpret_cast<const char*>(bytes_.data()) + pos_, length);
        pos_ += length;
        return text;
    }

    static std::string designate(const ObjectNode& node) {
        return node.name.empty() ? "an unnamed " + node.className : node.name;
    }

    [[noreturn]] void truncated(const std::string& what) const {
        // Gives the size of the input as the position, because that is where the data stops; the
        // item being read may have begun earlier.
        fail("truncated at byte " + std::to_string(bytes_.size()) + " while reading " + what);
    }

    [[noreturn]] static void fail(const std::string& what) { throw LayoutError("stored layout: " + what); }

    std::span<const std::uint8_t> bytes_;
    bool borrowBinaries_;
    // Index of the next unread byte; equal to the size once the input is used up.
    std::size_t pos_ = 0;
};

}  // namespace

ObjectNode readLayoutBinary(std::span<const std::uint8_t> bytes, BinaryValues binaryValues) {
    return LayoutBinaryReader(bytes, binaryValues).read();
}

}  // namespace tk::layout
