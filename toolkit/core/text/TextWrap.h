#pragma once

// Where displayed lines break. A line wider than the box breaks after the last blank that
// fits: blanks hang at the end of the line they follow, even past the box's edge. A word
// wider than the box on its own breaks at the edge. A CR (with the LF after it) ends a
// displayed line and belongs to none. Text boxes and word-wrapped labels share this rule.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "toolkit/graphics/Font.h"

namespace tk {

// The advance of every Windows-1252 byte in one font, so that measuring a run of text is
// a table look-up per byte rather than a call into the font.
class AdvanceTable {
public:
    // Every byte as wide as `advance`; text boxes not yet shown and tests use it.
    explicit AdvanceTable(int advance = 0) { advances_.fill(advance); }
    explicit AdvanceTable(const gfx::Font& font);
    explicit AdvanceTable(const std::array<int, 256>& advances) : advances_(advances) {}

    int operator[](char c) const { return advances_[static_cast<unsigned char>(c)]; }
    int width(std::string_view win1252) const;

    friend bool operator==(const AdvanceTable&, const AdvanceTable&) = default;

private:
    std::array<int, 256> advances_{};
};

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

enum class RowEnd {
    Wrapped,    // the line goes on in the next displayed line
    LineBreak,  // a CR LF ends the row
    EndOfText,
};

struct RowBreak {
    std::size_t end = 0;   // first byte after the row's text: its CR, or where the next row starts
    std::size_t next = 0;  // where the next row starts
    RowEnd kind = RowEnd::EndOfText;
};

// The displayed row that starts at `start` in `text` (anything with size() and operator[]).
// A row holds at least one byte unless it is empty, so wrapping always moves on.
template <class Text>
RowBreak breakRow(const Text& text, std::size_t start, int width, const AdvanceTable& advances) {
    const std::size_t size = text.size();
    std::int64_t x = 0;
    std::size_t afterBlanks = 0;  // 0: no blank seen on this row yet
    for (std::size_t i = start; i < size; ++i) {
        const char c = text[i];
        if (c == '\r') {
            const std::size_t next = i + 1 < size && text[i + 1] == '\n' ? i + 2 : i + 1;
            return {i, next, RowEnd::LineBreak};
        }
        const int w = advances[c];
        if (isBlank(c)) {
            x += w;
            afterBlanks = i + 1;
            continue;
        }
        if (x + w > width && i > start) {
            const std::size_t at = afterBlanks != 0 ? afterBlanks : i;
            return {at, at, RowEnd::Wrapped};
        }
        x += w;
    }
    return {size, size, RowEnd::EndOfText};
}

struct WrappedLine {
    std::size_t start = 0;   // byte offset in the text
    std::size_t length = 0;  // bytes shown on this displayed line, trailing blanks included
};

// Breaks a text into displayed lines no wider than `width`. An empty text gives one empty line.
std::vector<WrappedLine> wrapLine(std::string_view text, const gfx::Font& font, int width);

}  // namespace tk
