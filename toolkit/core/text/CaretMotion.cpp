/*
 * Works out where a movement key takes the caret, without changing the document. Horizontal
 * motions ask the document, its layout or the word-boundary functions for a byte position;
 * vertical ones go through toRow(), which picks a row and asks the layout for the place at goalX.
 */
#include "toolkit/core/text/CaretMotion.h"

#include <algorithm>

#include "toolkit/core/text/WordBoundaries.h"

namespace tk::text {

namespace {

CaretPlace toRow(const TextDocument& document, std::ptrdiff_t rowDelta, int goalX) {
    const TextLayout& layout = document.layout();
    // The layout must have at least one row: with none, this would be -1, below the clamp's lower
    // bound.
    const auto last = static_cast<std::ptrdiff_t>(layout.rowCount()) - 1;
    // Signed arithmetic lets a step up from row 0 give -1 and clamp to 0 instead of wrapping
    // round. With 10 rows, a page of 8 down from row 5 gives 13 and ends on row 9.
    const auto row =
        std::clamp(static_cast<std::ptrdiff_t>(document.caretRow()) + rowDelta, std::ptrdiff_t{0}, last);
    return layout.placeAt(static_cast<std::size_t>(row), goalX);
}

}  // namespace

CaretPlace caretTarget(const TextDocument& document, Motion motion, int goalX, std::size_t pageRows) {
    // The classic control moves from the caret, not from the selection's edge.
    const std::size_t at = document.caret().position;
    const TextLayout& layout = document.layout();
    // A view too short for one whole row still moves by one row. The signed type lets PageUp
    // negate the value.
    const auto page = static_cast<std::ptrdiff_t>(std::max<std::size_t>(pageRows, 1));
    switch (motion) {
        case Motion::CharLeft:
            return {document.previousPosition(at), false};
        case Motion::CharRight:
            return {document.nextPosition(at), false};
        case Motion::WordLeft:
            return {previousWordStart(document.buffer(), at), false};
        case Motion::WordRight:
            return {nextWordStart(document.buffer(), at), false};
        case Motion::RowUp:
            return toRow(document, -1, goalX);
        case Motion::RowDown:
            return toRow(document, 1, goalX);
        case Motion::PageUp:
            return toRow(document, -page, goalX);
        case Motion::PageDown:
            return toRow(document, page, goalX);
        case Motion::RowStart:
            return {layout.rowStart(document.caretRow()), false};
        case Motion::RowEnd: {
            const std::size_t row = document.caretRow();
            // The one case here that can set the second member itself: it passes on whether the
            // row wraps.
            return {layout.rowEnd(row), layout.wraps(row)};
        }
        case Motion::TextStart:
            return {0, false};
        case Motion::TextEnd:
            return {document.size(), false};
    }
    // Reached only by a value outside the enumerators; the caret stays where it is.
    return document.caret();
}

}  // namespace tk::text
