/*
 * Parses the text form of a layout, nested "object Name: Class" blocks closed by "end", into an
 * ObjectNode tree by recursive descent over a single cursor. A parsing method is entered with the
 * cursor on the first character of its construct and leaves it past the last. The next character
 * normally decides what follows; where a whole word is needed to decide, the cursor is marked and
 * rewound. Object names are collected across the whole parse, property names separately for each
 * object. Faults are reported through the cursor at the place where the faulty item starts or
 * where parsing stopped.
 */
#include "toolkit/core/layout/LayoutText.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/LayoutLimits.h"
#include "toolkit/core/layout/PictureValue.h"
#include "toolkit/core/layout/TextCharacters.h"
#include "toolkit/core/layout/TextCursor.h"

namespace tk::layout {
namespace {

// Pascal keywords and names ignore case.
std::string lowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        // Changes ASCII letters alone, independent of the locale; other bytes pass through as they
        // are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

// Lowers word but not keyword, so the keyword must be given in lower case.
bool isKeyword(std::string_view word, std::string_view keyword) {
    return lowerCase(word) == keyword;
}

std::string lineOf(SourceLocation at) {
    return "line " + std::to_string(at.line);
}

class LayoutTextParser {
public:
    LayoutTextParser(std::string_view text, std::string_view sourceName, const PictureLoader& loadPicture)
        : cursor_(text, sourceName), loadPicture_(loadPicture) {}

    ObjectNode parseFile() {
        cursor_.skipWhitespace();
        ObjectNode root = parseObject(1);
        cursor_.skipWhitespace();
        // A file holds exactly one root object; after its 'end' nothing but whitespace may follow.
        if (!cursor_.atEnd()) {
            cursor_.failHere("expected end of file after the 'end' of " + root.name + ", found " +
                             cursor_.describeHere());
        }
        return root;
    }

private:
    // Reads one object from its keyword to its 'end', calling itself for children. The depth is
    // tested before the body is parsed, which bounds the recursion.
    ObjectNode parseObject(int depth) {
        ObjectNode node;
        // Taken before the keyword is read, because the faults below and the message about a
        // missing 'end' refer to the start of the object.
        node.location = cursor_.location();
        const std::string keyword = readName("'object'");
        if (!isKeyword(keyword, "object"))
            cursor_.fail(node.location, "expected 'object', found '" + keyword + "'");
        if (depth > kMaxObjectDepth) {
            cursor_.fail(node.location,
                         "objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        }
        cursor_.skipBlanks();
        const SourceLocation nameAt = cursor_.location();
        node.name = readName("an object name after 'object'");
        noteObjectName(node.name, nameAt);
        cursor_.skipBlanks();
        expect(':', "':' after the object name " + node.name);
        cursor_.skipBlanks();
        node.className = readName("a class name after '" + node.name + ":'");
        expectLineEnd("after the class name " + node.className);

        // Made anew for each object, so a child may set the same properties as its parent. Keys
        // are in lower case; the location serves the message about a repeated property.
        std::map<std::string, SourceLocation> propertiesSeen;
        while (true) {
            cursor_.skipWhitespace();
            // Marks the place before the word, since only the complete word shows whether a
            // property, a child or the end has been reached.
            const TextCursor::Mark start = cursor_.mark();
            if (cursor_.atEnd()) {
                cursor_.failHere("expected 'end' to close object " + node.name + " (opened at " +
                                 lineOf(node.location) + "), found end of file");
            }
            if (!isIdentifierStart(cursor_.peek())) {
                cursor_.failHere("expected a property, 'object' or 'end' in object " + node.name +
                                 ", found " + cursor_.describeHere());
            }
            // The whole dotted name is compared with the keywords, so "End.Color" is a property
            // and does not close the object.
            const std::string word = readDottedName();
            if (isKeyword(word, "end")) break;
            if (isKeyword(word, "object")) {
                // Goes back to the keyword because parseObject reads 'object' itself and records
                // its location.
                cursor_.rewind(start);
                node.children.push_back(parseObject(depth + 1));
                continue;
            }
            // The stored form writes an object's properties before its children, and the text has
            // to follow the same order.
            if (!node.children.empty()) {
                cursor_.fail(start.location, "property " + word + " of " + node.name +
                                                 " comes after a child object; properties come first");
            }
            // When the key exists, emplace changes nothing and returns the earlier entry, so seen
            // gives the first location. "Caption" and "CAPTION" count as the same property.
            const auto [seen, isNew] = propertiesSeen.emplace(lowerCase(word), start.location);
            if (!isNew) {
                cursor_.fail(start.location, "property " + word + " is set twice in " + node.name +
                                                 " (first at " + lineOf(seen->second) + ")");
            }
            node.properties.push_back(parseProperty(word, start.location));
        }
        expectLineEnd("after 'end'");
        return node;
    }

    Property parseProperty(const std::string& name, SourceLocation at) {
        cursor_.skipBlanks();
        expect('=', "'=' after the property name " + name);
        cursor_.skipBlanks();
        Property property{name, parseValue(name), at};
        expectLineEnd("after the value of " + name);
        return property;
    }

    // The first character settles the kind of value. Words are read whole first: true and false in
    // any letter case are booleans, and other words, dotted or not, become identifiers.
    Value parseValue(const std::string& property) {
        if (cursor_.atEnd()) cursor_.failHere("expected a value for " + property + ", found end of file");
        const char c = cursor_.peek();
        if (c == '\'' || c == '#') return Value::string(parseStringExpression());
        if (c == '-' || isDigit(c)) return Value::integer(parseInteger());
        if (c == '[') return Value::set(parseSet(property));
        if (c == '(') return Value::stringList(parseList(property));
        if (c == '{') return Value::binary(parseBinary(property));
        if (isIdentifierStart(c)) {
            std::string word = readDottedName();
            if (isKeyword(word, "true")) return Value::boolean(true);
            if (isKeyword(word, "false")) return Value::boolean(false);
            return Value::identifier(std::move(word));
        }
        cursor_.failHere("expected a value for " + property + ", found " + cursor_.describeHere());
    }

    std::int32_t parseInteger() {
        const SourceLocation at = cursor_.location();
        const bool negative = cursor_.peek() == '-';
        if (negative) cursor_.advance();
        // The caller comes here on a digit or a minus, so this can fail only after a minus.
        if (!isDigit(cursor_.peek())) {
            cursor_.failHere("expected digits after '-', found " + cursor_.describeHere());
        }
        // The magnitude of the most negative 32-bit integer; anything above it cannot fit either way.
        constexpr std::int64_t kLimit = std::int64_t{1} << 31;
        std::int64_t magnitude = 0;
        std::string digits;
        while (isDigit(cursor_.peek())) {
            digits += cursor_.peek();
            // Stops accumulating once the limit is passed, so a very long number cannot overflow
            // the 64-bit magnitude, while digits still collects the full number for the message.
            if (magnitude <= kLimit) magnitude = magnitude * 10 + (cursor_.peek() - '0');
            cursor_.advance();
        }
        // Without this, "12abc" or "1.5" would be taken as 12 or 1 and the fault reported later as
        // a missing line end.
        if (isIdentifierChar(cursor_.peek()) || cursor_.peek() == '.') {
            cursor_.failHere("unexpected " + cursor_.describeHere() + " in the number " + digits +
                             " (integers are decimal, without fractions)");
        }
        // 2147483648 is allowed with a minus and refused without one, as the signed 32-bit range
        // reaches one further below zero.
        if (magnitude > kLimit || (!negative && magnitude == kLimit)) {
            cursor_.fail(at,
                         "integer " + std::string(negative ? "-" : "") + digits + " does not fit in 32 bits");
        }
        // The sign is applied in 64 bits, where 2147483648 can be represented, and the result is
        // narrowed afterwards.
        return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    }

    // Pieces written next to each other ('ab'#242'c') form one piece; '+' joins pieces across lines.
    std::string parseStringExpression() {
        std::string text;
        parseStringPieces(text);
        while (true) {
            // Blanks are skipped before the '+' and whitespace after it, so the '+' belongs on the
            // line of the piece before it and the next piece may start on a later line.
            cursor_.skipBlanks();
            if (cursor_.peek() != '+') return text;
            cursor_.advance();
            cursor_.skipWhitespace();
            if (cursor_.atEnd() || (cursor_.peek() != '\'' && cursor_.peek() != '#')) {
                cursor_.failHere("expected a string after '+', found " + cursor_.describeHere());
            }
            parseStringPieces(text);
        }
    }

    void parseStringPieces(std::string& text) {
        // Appends adjoining pieces with nothing between them: 'ab'#242'c' adds the four bytes 61
        // 62 F2 63. A blank ends the run.
        while (!cursor_.atEnd() && (cursor_.peek() == '\'' || cursor_.peek() == '#')) {
            if (cursor_.peek() == '\'') {
                parseQuoted(text);
            } else {
                parseCharacterCode(text);
            }
        }
    }

    void parseQuoted(std::string& text) {
        // Remembers the opening quote, so that an unclosed string is reported where it starts and
        // not at the end of the line.
        const SourceLocation at = cursor_.location();
        cursor_.advance();
        while (true) {
            if (cursor_.atLineEnd()) cursor_.fail(at, "string is not closed on its line (missing ')");
            const char c = cursor_.peek();
            if (c == '\'') {
                cursor_.advance();
                // A quote followed by another stands for one quote in the text: 'it''s' gives
                // it's. The first is skipped here and the second by the advance at the end of the
                // loop. Otherwise the string is over and the cursor is already past its closing
                // quote.
                if (cursor_.peek() != '\'') return;
                text += '\'';
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                cursor_.failHere("non-ASCII " + cursor_.describeHere() +
                                 " in a string; write a Windows-1252 character as a code, such as #242");
            } else if (!isPrintableAscii(c)) {
                // Bytes from 0x80 up were handled above, so c is not negative here; a tab is
                // suggested as #9.
                cursor_.failHere("control character " + cursor_.describeHere() +
                                 " in a string; write it as #" + std::to_string(static_cast<int>(c)));
            } else {
                text += c;
            }
            cursor_.advance();
        }
    }

    void parseCharacterCode(std::string& text) {
        const SourceLocation at = cursor_.location();
        cursor_.advance();
        if (!isDigit(cursor_.peek())) {
            cursor_.failHere("expected a decimal character code after '#', found " + cursor_.describeHere());
        }
        std::string digits;
        int code = 0;
        while (isDigit(cursor_.peek())) {
            digits += cursor_.peek();
            // Stops growing once it is above 255, so extra digits cannot overflow the int; the
            // message shows them in full from digits.
            if (code <= 255) code = code * 10 + (cursor_.peek() - '0');
            cursor_.advance();
        }
        if (code > 255) {
            cursor_.fail(at, "character code #" + digits + " is not a Windows-1252 byte (0 to 255)");
        }
        // Stores the code as a single byte, so #242 becomes F2; #0 is accepted and puts a zero
        // byte in the text.
        text += static_cast<char>(code);
    }

    std::vector<std::string> parseSet(const std::string& property) {
        cursor_.advance();
        std::vector<std::string> members;
        cursor_.skipWhitespace();
        // The empty set is handled before the loop, so inside the loop a member is required: in
        // "[a,]" the bracket after the comma is a fault.
        if (cursor_.peek() == ']') {
            cursor_.advance();
            return members;
        }
        while (true) {
            cursor_.skipWhitespace();
            // Tested before the next member is read, so a set of exactly 65536 members passes and
            // the message points at the first one too many.
            if (members.size() == kMaxListItems) {
                cursor_.failHere("set " + property + " has more than " + std::to_string(kMaxListItems) +
                                 " members");
            }
            members.push_back(readName("a set member (an identifier) in " + property));
            cursor_.skipWhitespace();
            if (cursor_.peek() == ']') {
                cursor_.advance();
                return members;
            }
            if (cursor_.peek() != ',') {
                cursor_.failHere("expected ',' or ']' in the set " + property + ", found " +
                                 cursor_.describeHere());
            }
            cursor_.advance();
        }
    }

    // Items are separated by whitespace, without commas. ('a' 'b') has two items, but ('a'#66) has
    // one, aB, because adjoining pieces belong to the same string.
    std::vector<std::string> parseList(const std::string& property) {
        const SourceLocation open = cursor_.location();
        cursor_.advance();
        std::vector<std::string> items;
        while (true) {
            cursor_.skipWhitespace();
            if (cursor_.atEnd()) {
                cursor_.failHere("expected ')' to close the list " + property + " (opened at " +
                                 lineOf(open) + "), found end of file");
            }
            if (cursor_.peek() == ')') {
                cursor_.advance();
                return items;
            }
            if (cursor_.peek() != '\'' && cursor_.peek() != '#') {
                cursor_.failHere("expected a string or ')' in the list " + property + ", found " +
                                 cursor_.describeHere());
            }
            // Comes after the test for ')', so a list that is exactly full can still be closed.
            if (items.size() == kMaxListItems) {
                cursor_.failHere("list " + property + " has more than " + std::to_string(kMaxListItems) +
                                 " items");
            }
            items.push_back(parseStringExpression());
        }
    }

    std::vector<std::uint8_t> parseBinary(const std::string& property) {
        const SourceLocation open = cursor_.location();
        cursor_.advance();
        cursor_.skipWhitespace();
        // {TBitmap 'file'} is a class name followed by a string; anything else is hex, even "{ABCD}".
        if (isIdentifierStart(cursor_.peek())) {
            const TextCursor::Mark start = cursor_.mark();
            const std::string graphicClass = readName("a graphic class");
            cursor_.skipBlanks();
            if (cursor_.peek() == '\'' || cursor_.peek() == '#') {
                return parsePicture(graphicClass, start.location);
            }
            // For "{ABCD}" the whole word was read as a possible class name but no string follows,
            // so the cursor returns to the A and the word is read as hex digits.
            cursor_.rewind(start);
        }
        std::vector<std::uint8_t> bytes;
        // Holds the first digit of a pair until the second arrives; -1 means none is waiting. It
        // survives whitespace, so a pair may be split across lines.
        int pendingHighNibble = -1;
        while (true) {
            cursor_.skipWhitespace();
            if (cursor_.atEnd()) {
                cursor_.failHere("expected '}' to close the binary value " + property + " (opened at " +
                                 lineOf(open) + "), found end of file");
            }
            const char c = cursor_.peek();
            if (c == '}') break;
            if (!isHexDigit(c)) {
                cursor_.failHere("expected a hex digit or '}' in the binary value " + property + ", found " +
                                 cursor_.describeHere());
            }
            if (pendingHighNibble < 0) {
                pendingHighNibble = hexDigitValue(c);
            } else {
                // The first digit is the upper half of the byte: 4 then 2 gives 4 * 16 + 2 = 66,
                // or 0x42.
                bytes.push_back(static_cast<std::uint8_t>(pendingHighNibble * 16 + hexDigitValue(c)));
                pendingHighNibble = -1;
            }
            cursor_.advance();
        }
        // Checked before the closing brace is consumed, so the message points at the brace, where
        // the missing digit was expected.
        if (pendingHighNibble >= 0) {
            cursor_.failHere("odd number of hex digits in the binary value " + property);
        }
        cursor_.advance();
        return bytes;
    }

    std::vector<std::uint8_t> parsePicture(const std::string& graphicClass, SourceLocation classAt) {
        // Compared exactly as written; unlike keywords, the class name is not lowered first.
        if (graphicClass != kBitmapClassTag) {
            cursor_.fail(classAt, "unknown graphic class " + graphicClass + "; pictures are TBitmap");
        }
        const SourceLocation fileAt = cursor_.location();
        const std::string fileName = parseStringExpression();
        cursor_.skipWhitespace();
        // The closing brace is required before the file is loaded, so a syntax fault is reported
        // without calling the loader.
        expect('}', "'}' after the picture file name");
        std::vector<std::uint8_t> file;
        try {
            // Thrown inside the try on purpose: the handler below catches it along with the
            // loader's own exceptions and adds the file name and its place in the text.
            if (!loadPicture_) throw LayoutError("no picture folder was given");
            file = loadPicture_(fileName);
        } catch (const std::exception& error) {
            cursor_.fail(fileAt, "cannot read picture '" + fileName + "': " + error.what());
        }
        // The size is tested first because the two comparisons after it need both bytes to exist.
        if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') {
            cursor_.fail(fileAt,
                         "picture '" + fileName + "' is not a BMP file (it does not start with \"BM\")");
        }
        if (file.size() > kMaxPictureFileSize) {
            cursor_.fail(fileAt, "picture '" + fileName + "' is too large to store");
        }
        return bitmapPictureValue(file);
    }

    // Reads one identifier without dots and stops at the first character that cannot belong to it,
    // leaving that for the caller to judge.
    std::string readName(const std::string& what) {
        if (cursor_.atEnd() || !isIdentifierStart(cursor_.peek())) {
            cursor_.failHere("expected " + what + ", found " + cursor_.describeHere());
        }
        const SourceLocation at = cursor_.location();
        std::string name;
        while (isIdentifierChar(cursor_.peek())) {
            name += cursor_.peek();
            cursor_.advance();
        }
        checkNameLength(name, at);
        return name;
    }

    // Font.Height, Lines.Strings: identifiers joined by dots, stored as one name.
    std::string readDottedName() {
        const SourceLocation at = cursor_.location();
        std::string name = readName("a name");
        // Looks past the dot before taking it. In "Font." the dot is left in place, and the caller
        // reports it as unexpected.
        while (cursor_.peek() == '.' && isIdentifierStart(cursor_.peek(1))) {
            cursor_.advance();
            name += '.' + readName("a name after '.'");
        }
        // readName checked the segments one by one; this covers the joined name. Two segments of
        // 200 characters pass separately but make 401 with the dot.
        checkNameLength(name, at);
        return name;
    }

    void checkNameLength(const std::string& name, SourceLocation at) const {
        if (name.size() > kMaxNameLength) {
            cursor_.fail(at, "name is longer than " + std::to_string(kMaxNameLength) + " characters");
        }
    }

    // The window owns every control, so names must be unique across the whole tree.
    void noteObjectName(const std::string& name, SourceLocation at) {
        // Uses one map for the whole parse and ignores case, so "Button1" and "BUTTON1" collide
        // even under different parents. The first location stays in the map for the message.
        const auto [seen, isNew] = objectNames_.emplace(lowerCase(name), at);
        if (!isNew) {
            cursor_.fail(at,
                         "object name " + name + " is used twice (first at " + lineOf(seen->second) + ")");
        }
    }

    void expect(char wanted, const std::string& what) {
        if (cursor_.atEnd() || cursor_.peek() != wanted) {
            cursor_.failHere("expected " + what + ", found " + cursor_.describeHere());
        }
        cursor_.advance();
    }

    // Checks for the end of the line without consuming it; the whitespace skipping in the calling
    // loops moves on to the next line.
    void expectLineEnd(const std::string& where) {
        cursor_.skipBlanks();
        if (!cursor_.atLineEnd()) {
            cursor_.failHere("expected end of line " + where + ", found " + cursor_.describeHere());
        }
    }

    TextCursor cursor_;
    // A reference, so the loader must outlive the parser. It may be empty, which becomes a fault
    // only when the text names a picture.
    const PictureLoader& loadPicture_;
    std::map<std::string, SourceLocation> objectNames_;
};

}  // namespace

ObjectNode parseLayoutText(std::string_view text, std::string_view sourceName,
                           const PictureLoader& loadPicture) {
    return LayoutTextParser(text, sourceName, loadPicture).parseFile();
}

}  // namespace tk::layout
