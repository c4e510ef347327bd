/*
 * Greedy word wrapping that adds up byte widths one at a time and returns offsets into the text,
 * not copies.
 */
#include "toolkit/core/TextWrap.h"

namespace tk {

std::vector<WrappedLine> wrapLine(std::string_view text, const gfx::Font& font, int width) {
    std::vector<WrappedLine> lines;
    std::size_t start = 0;
    do {
        int x = 0;
        std::size_t end = start;
        std::size_t afterBlanks = std::string_view::npos;
        while (end < text.size()) {
            const int w = font.textWidth(text.substr(end, 1));
            if (text[end] == ' ') {
                // Blanks never force a break; they hang past the edge.
                x += w;
                afterBlanks = ++end;
                continue;
            }
            // The first byte is taken even when it is wider than the box, so the outer loop moves
            // on.
            if (x + w > width && end > start) break;
            x += w;
            ++end;
        }
        // At five columns of equal width, "ab cdef" overflows at "e" and backs up to give "ab "
        // and "cdef".
        if (end < text.size() && afterBlanks != std::string_view::npos) end = afterBlanks;
        lines.push_back({start, end - start});
        start = end;
    } while (start < text.size());
    return lines;
}

}  // namespace tk
