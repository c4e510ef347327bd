/*
 * Steps through layout text byte by byte, keeping line and column in step with the offset. The
 * skip methods move only through advance(), which is what keeps the positions in error messages
 * right. describeHere() looks at the text without moving the cursor.
 */
#include "toolkit/core/layout/TextCursor.h"

#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/core/layout/TextCharacters.h"

namespace tk::layout {

char TextCursor::peek(std::size_t ahead) const {
    const std::size_t at = here_.offset + ahead;
    return at < text_.size() ? text_[at] : '\0';
}

void TextCursor::advance() {
    if (atEnd()) return;
    // Only '\n' starts a new line, so "\r\n" counts as one break and its '\r' merely takes up a
    // column.
    if (text_[here_.offset] == '\n') {
        ++here_.location.line;
        here_.location.column = 1;
    } else {
        ++here_.location.column;
    }
    ++here_.offset;
}

void TextCursor::skipBlanks() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t')) advance();
}

void TextCursor::skipWhitespace() {
    while (!atEnd() && isSpace(peek())) advance();
}

std::string TextCursor::describeHere() const {
    // Tested first because peek() gives '\0' at the end, which would otherwise be reported as byte
    // 0x00.
    if (atEnd()) return "end of file";
    const char c = peek();
    if (c == '\n' || c == '\r') return "end of line";
    if (c == '\'') return "a string";
    if (isIdentifierStart(c) || isDigit(c)) {
        // The whole word or number reads better than its first letter.
        constexpr std::size_t kShownLength = 40;
        std::size_t end = here_.offset;
        while (end < text_.size() && end - here_.offset < kShownLength && isIdentifierChar(text_[end])) ++end;
        return "'" + std::string(text_.substr(here_.offset, end - here_.offset)) + "'";
    }
    if (isPrintableAscii(c)) return std::string("'") + c + "'";
    // What remains is control bytes and those from 0x7F up: a tab reads "byte 0x09".
    return "byte " + hexByte(static_cast<unsigned char>(c));
}

void TextCursor::fail(SourceLocation at, std::string_view message) const {
    throw LayoutError(std::string(sourceName_) + ":" + std::to_string(at.line) + ":" +
                      std::to_string(at.column) + ": " + std::string(message));
}

}  // namespace tk::layout
