#pragma once

// Words for Ctrl+arrows, Ctrl+Backspace and double clicks: a word is a run of anything but
// blanks and line breaks. A line break counts as a stop of its own, so moving by words
// visits the end of a line before the start of the next.

#include <cstddef>

#include "toolkit/core/text/TextBuffer.h"

namespace tk::text {

struct TextRange {
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Ctrl+Right: past the rest of this word and the blanks after it, or over a line break.
std::size_t nextWordStart(const TextBuffer& text, std::size_t position);
// Ctrl+Left: back over blanks to the start of the word before, or over a line break.
std::size_t previousWordStart(const TextBuffer& text, std::size_t position);
// A double click: the word under `position` with the blanks that follow it, or the run
// of blanks under it. At the end of a line it takes what comes before.
TextRange wordAt(const TextBuffer& text, std::size_t position);

}  // namespace tk::text
