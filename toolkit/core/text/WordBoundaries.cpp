/*
 * Scans byte by byte from a position until the kind of character changes. Line breaks are neither
 * blanks nor word characters, so they stop each scan, and the two stepping functions cross one
 * only when they start right beside it.
 */
#include "toolkit/core/text/WordBoundaries.h"

#include "toolkit/core/text/TextWrap.h"

namespace tk::text {

namespace {

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}
bool isWordChar(char c) {
    return !isBlank(c) && !isBreak(c);
}

}  // namespace

std::size_t nextWordStart(const TextBuffer& text, std::size_t position) {
    const std::size_t size = text.size();
    std::size_t i = position;
    if (i < size && text[i] == '\r') return i + 1 < size && text[i + 1] == '\n' ? i + 2 : i + 1;
    while (i < size && isWordChar(text[i])) ++i;
    while (i < size && isBlank(text[i])) ++i;
    return i;
}

// From the end of "ab cd  " the blanks take 7 back to 5 and the word takes it to 3.
std::size_t previousWordStart(const TextBuffer& text, std::size_t position) {
    std::size_t i = position;
    if (i > 0 && text[i - 1] == '\n') return i >= 2 && text[i - 2] == '\r' ? i - 2 : i - 1;
    while (i > 0 && isBlank(text[i - 1])) --i;
    while (i > 0 && isWordChar(text[i - 1])) --i;
    return i;
}

TextRange wordAt(const TextBuffer& text, std::size_t position) {
    const std::size_t size = text.size();
    std::size_t at = position;
    // Behind the last character of a line or of the text, the character before decides.
    if ((at >= size || isBreak(text[at])) && at > 0 && !isBreak(text[at - 1])) --at;
    // An empty line has nothing to select, so the range is empty.
    if (at >= size || isBreak(text[at])) return {position, position};
    const bool word = isWordChar(text[at]);
    const auto sameKind = [&](char c) { return word ? isWordChar(c) : isBlank(c); };
    std::size_t start = at, end = at;
    while (start > 0 && sameKind(text[start - 1])) --start;
    while (end < size && sameKind(text[end])) ++end;
    // In "ab  cd", position 1 gives {0, 4} and position 2, on a blank, gives {2, 4}.
    if (word)
        while (end < size && isBlank(text[end])) ++end;
    return {start, end};
}

}  // namespace tk::text
