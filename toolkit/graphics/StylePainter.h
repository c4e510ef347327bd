#pragma once

// The classic 3-D look, drawn in one place for every control that needs a bevel.

#include "toolkit/graphics/Canvas.h"

namespace tk::gfx {

struct ButtonLook {
    bool pressed = false;    // sunken while the mouse or Space holds it down
    bool isDefault = false;  // extra black frame of the default button
    bool focused = false;    // dotted focus rectangle inside the face
};

// Face, bevel and frame; the caller draws the caption afterwards (shifted by one pixel
// right and down when pressed) and may use buttonFocusRect for the focus rectangle.
void paintButtonFrame(Canvas& canvas, Rect box, const ButtonLook& look);
Rect buttonFocusRect(Rect box);

enum class Orientation { Horizontal, Vertical };

struct ScrollBarLook {
    int range = 0;     // content extent
    int page = 0;      // visible extent
    int position = 0;  // first visible content pixel
};

// Standard width of a vertical scroll bar (height of a horizontal one).
constexpr int kScrollBarSize = 16;

void paintScrollBar(Canvas& canvas, Rect box, Orientation orientation, const ScrollBarLook& look);
// The thumb's box inside a scroll bar box, for hit tests and drags.
Rect scrollBarThumb(Rect box, Orientation orientation, const ScrollBarLook& look);

}  // namespace tk::gfx
