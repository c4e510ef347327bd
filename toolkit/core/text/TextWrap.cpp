/*
 * Fills advance tables from a font and collects a text's displayed lines by calling breakRow()
 * from each row's `next` until it reports the end.
 */
#include "toolkit/core/text/TextWrap.h"

namespace tk {

AdvanceTable::AdvanceTable(const gfx::Font& font) {
    for (std::size_t c = 0; c < advances_.size(); ++c)
        advances_[c] = font.advance(static_cast<unsigned char>(c));
}

int AdvanceTable::width(std::string_view win1252) const {
    int sum = 0;
    for (char c : win1252) sum += (*this)[c];
    return sum;
}

std::vector<WrappedLine> wrapLine(std::string_view text, const gfx::Font& font, int width) {
    const AdvanceTable advances(font);
    std::vector<WrappedLine> lines;
    std::size_t start = 0;
    for (;;) {
        const RowBreak row = breakRow(text, start, width, advances);
        lines.push_back({start, row.end - start});
        // A text that ends in a break gets a last empty line: "a\r" gives {0, 1} and {2, 0}.
        if (row.kind == RowEnd::EndOfText) return lines;
        start = row.next;
    }
}

}  // namespace tk
