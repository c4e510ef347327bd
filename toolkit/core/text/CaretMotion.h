#pragma once

// Where each caret key takes the caret. Up and Down keep a goal: the x the caret had when
// vertical movement began, so that passing a short row does not pull it to the left.

#include <cstddef>

#include "toolkit/core/text/TextDocument.h"

namespace tk::text {

enum class Motion {
    CharLeft,
    CharRight,
    WordLeft,
    WordRight,
    RowUp,
    RowDown,
    PageUp,
    PageDown,
    RowStart,
    RowEnd,
    TextStart,
    TextEnd,
};

// `goalX` is used by the vertical motions; a page is `pageRows` rows.
CaretPlace caretTarget(const TextDocument& document, Motion motion, int goalX, std::size_t pageRows);

inline bool isVertical(Motion m) {
    return m == Motion::RowUp || m == Motion::RowDown || m == Motion::PageUp || m == Motion::PageDown;
}

}  // namespace tk::text
