#include "toolkit/platform/atspi/AtspiText.h"

#include <algorithm>
#include <vector>

#include "toolkit/unicode/Utf8.h"

namespace tk::platform::atspi {

namespace {

// Byte offsets of each character's start, and the text's end as the last.
std::vector<std::size_t> starts(std::string_view utf8) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(utf8.size());
    return at;
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t';
}

}  // namespace

int characterCount(std::string_view utf8) {
    return static_cast<int>(starts(utf8).size()) - 1;
}

std::string characters(std::string_view utf8, int start, int end) {
    const auto at = starts(utf8);
    const int count = static_cast<int>(at.size()) - 1;
    if (end < 0 || end > count) end = count;
    start = std::clamp(start, 0, end);
    return std::string(utf8.substr(at[std::size_t(start)], at[std::size_t(end)] - at[std::size_t(start)]));
}

int characterAt(std::string_view utf8, int offset) {
    const std::string one = characters(utf8, offset, offset + 1);
    if (one.empty() || offset < 0) return 0;
    return static_cast<int>(unicode::decodeUtf8At(one, 0).codePoint);
}

TextPiece pieceAt(std::string_view utf8, int offset, Unit unit, int shift) {
    // Pieces as [start, end) in characters; one character is one byte apart from the others
    // only through `starts`, so work on a copy where each character is one element.
    const auto at = starts(utf8);
    const int count = static_cast<int>(at.size()) - 1;
    std::vector<char> chars;  // a stand-in per character: its first byte tells space and line ends
    for (int i = 0; i < count; ++i) chars.push_back(utf8[at[std::size_t(i)]]);
    std::vector<std::pair<int, int>> pieces;
    if (unit == Unit::Character) {
        for (int i = 0; i < count; ++i) pieces.emplace_back(i, i + 1);
    } else if (unit == Unit::Line) {
        int from = 0;
        for (int i = 0; i < count; ++i)
            if (chars[std::size_t(i)] == '\n') {
                pieces.emplace_back(from, i + 1);
                from = i + 1;
            }
        pieces.emplace_back(from, count);
    } else {
        // A word with the blanks after it, as readers move by words.
        int i = 0;
        while (i < count) {
            const int from = i;
            while (i < count && !isSpace(chars[std::size_t(i)])) ++i;
            while (i < count && isSpace(chars[std::size_t(i)])) ++i;
            pieces.emplace_back(from, i);
        }
        if (pieces.empty()) pieces.emplace_back(0, 0);
    }
    if (pieces.empty()) return {};
    int index = 0;
    offset = std::clamp(offset, 0, count);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].first <= offset && (offset < pieces[i].second || i + 1 == pieces.size())) {
            index = static_cast<int>(i);
            break;
        }
    index += shift;
    if (index < 0 || index >= static_cast<int>(pieces.size())) return {"", offset, offset};
    const auto [start, end] = pieces[std::size_t(index)];
    return {characters(utf8, start, end), start, end};
}

}  // namespace tk::platform::atspi
