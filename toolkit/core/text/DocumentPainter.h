#pragma once

// Draws the rows of a text document that are in view: the text, the selection in the
// system's highlight colours, and the caret as a one-pixel line the height of a row.

#include <cstddef>
#include <optional>
#include <vector>

#include "toolkit/core/text/TextDocument.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Font.h"

namespace tk::text {

struct DocumentView {
    const gfx::Font* font = nullptr;
    gfx::Rgb ink = 0;
    std::size_t topRow = 0;
    std::size_t rows = 0;  // whole rows that fit
    int rowHeight = 1;
    int width = 0;    // the caret never goes past the right edge, even after hanging blanks
    int scrollX = 0;  // pixels scrolled to the left
    bool showSelection = false;
    bool showCaret = false;
};

// Draws in the canvas's coordinates, the first row in view at the top.
void paintDocument(gfx::Canvas& canvas, const TextDocument& document, const DocumentView& view);

// Where the caret's line lies in the same coordinates, one pixel wide; none when its row is
// out of view. showCaret does not matter: this is where it is, shown or not.
std::optional<gfx::Rect> caretBox(const TextDocument& document, const DocumentView& view);
// Where each byte of the text is drawn, as `view` shows it: a line break's bytes and a
// wrap's dropped space are a zero-wide box at their row's end; a byte on a row out of view
// an empty box at the origin.
std::vector<gfx::Rect> characterBoxes(const TextDocument& document, const DocumentView& view);

}  // namespace tk::text
