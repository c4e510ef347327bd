/*
 * Paints the visible rows of a document and reports where its caret and bytes lie. All three
 * functions take a row's y from its distance to topRow and shift x left by scrollX, so painted
 * text, caret and boxes agree; a change to that mapping must be made in each. Painting splits a
 * row into at most three runs around the selection and draws the caret last, over the text.
 * view.font must be set before any text is painted.
 */
#include "toolkit/core/text/DocumentPainter.h"

#include <algorithm>
#include <string>

#include "toolkit/graphics/SystemColors.h"

namespace tk::text {

void paintDocument(gfx::Canvas& canvas, const TextDocument& document, const DocumentView& view) {
    const TextLayout& layout = document.layout();
    const TextBuffer& bytes = document.buffer();
    const AdvanceTable& advances = layout.advances();
    const gfx::Rgb markFace = gfx::systemColor(gfx::SystemColor::Highlight);
    const gfx::Rgb markInk = gfx::systemColor(gfx::SystemColor::HighlightText);
    const bool marked = view.showSelection && document.hasSelection();
    const TextRange selection = document.selection();

    // Stops at whichever ends first, the view or the text: with 5 rows in the layout, topRow 3 and
    // room for 10, two rows are drawn.
    for (std::size_t slot = 0; slot < view.rows && view.topRow + slot < layout.rowCount(); ++slot) {
        const std::size_t row = view.topRow + slot;
        const int y = static_cast<int>(slot) * view.rowHeight;
        const std::size_t start = layout.rowStart(row), end = layout.rowEnd(row);
        int x = -view.scrollX;
        // Draws at x and then moves x on by the piece's width, so the runs of a row must be called
        // from left to right. An empty range draws nothing and leaves x alone.
        const auto run = [&](std::size_t from, std::size_t to, gfx::Rgb ink, const gfx::Rgb* face) {
            if (from >= to) return;
            const std::string piece = bytes.copy(from, to);
            const int w = advances.width(piece);
            // The face goes down before the text, which it would otherwise cover. A null face
            // leaves the background as it is.
            if (face) canvas.fillRect({x, y, w, view.rowHeight}, *face);
            canvas.drawText({x, y}, piece, *view.font, ink);
            x += w;
        };
        // The selection's end is exclusive: one that ends at this row's start, or begins at its
        // end, marks none of its bytes.
        if (!marked || selection.end <= start || selection.start >= end) {
            run(start, end, view.ink, nullptr);
            continue;
        }
        // For a row of bytes 10 to 20 and a selection of 15 to 30 this gives 15 to 20, so 10 to 15
        // is plain and the third run is empty.
        const std::size_t markFrom = std::max(start, selection.start), markTo = std::min(end, selection.end);
        run(start, markFrom, view.ink, nullptr);
        run(markFrom, markTo, markInk, &markFace);
        run(markTo, end, view.ink, nullptr);
    }

    if (!view.showCaret) return;
    if (const auto caret = caretBox(document, view))
        canvas.drawVLine(caret->left, caret->top, caret->bottom(), view.ink);
}

std::optional<gfx::Rect> caretBox(const TextDocument& document, const DocumentView& view) {
    const std::size_t caretRow = document.caretRow();
    if (caretRow < view.topRow || caretRow >= view.topRow + view.rows) return std::nullopt;
    // With a width of 100, a caret at 130 after scrolling is placed at 99. The inner max keeps the
    // upper bound from falling below the lower one when the width is 0.
    const int x = std::clamp(document.layout().xOf(caretRow, document.caret().position) - view.scrollX, 0,
                             std::max(0, view.width - 1));
    const int y = static_cast<int>(caretRow - view.topRow) * view.rowHeight;
    return gfx::Rect{x, y, 1, view.rowHeight};
}

std::vector<gfx::Rect> characterBoxes(const TextDocument& document, const DocumentView& view) {
    const TextLayout& layout = document.layout();
    std::vector<gfx::Rect> boxes(document.size());
    for (std::size_t row = view.topRow; row < layout.rowCount() && row < view.topRow + view.rows; ++row) {
        const int y = static_cast<int>(row - view.topRow) * view.rowHeight;
        const std::size_t start = layout.rowStart(row), end = layout.rowEnd(row);
        // Takes in the bytes between this row's end and the next row's start, so they get a box
        // too; the last row runs to the end of the text.
        const std::size_t next = row + 1 < layout.rowCount() ? layout.rowStart(row + 1) : document.size();
        for (std::size_t at = start; at < next && at < boxes.size(); ++at) {
            // min() pins bytes past the row's end to its right edge, so the layout is not asked
            // for an x beyond the row.
            const int left = layout.xOf(row, std::min(at, end)) - view.scrollX;
            const int right = at < end ? layout.xOf(row, at + 1) - view.scrollX : left;
            boxes[at] = {left, y, right - left, view.rowHeight};
        }
    }
    return boxes;
}

}  // namespace tk::text
