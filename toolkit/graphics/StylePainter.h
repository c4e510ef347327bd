#pragma once

// The classic 3-D look, drawn in one place for every control that needs a bevel.
// All colours come from the system colour scheme (SystemColors.h).

#include "toolkit/graphics/Canvas.h"

namespace tk::gfx {

// The two-pixel edges of the classic look; paintEdge draws only the edge, not the face.
enum class Edge {
    Raised,  // outer BtnHighlight / DkShadow3D, inner Light3D / BtnShadow: buttons, thumbs
    Sunken,  // outer BtnShadow / BtnHighlight, inner DkShadow3D / Light3D: pressed buttons, fields
};
void paintEdge(Canvas& canvas, Rect box, Edge edge);

struct ButtonLook {
    bool pressed = false;    // sunken while the mouse or Space holds it down
    bool isDefault = false;  // extra black frame of the default button
    bool focused = false;    // dotted focus rectangle inside the face
};

// Face, bevel, frame and, when focused, the focus rectangle at buttonFocusRect (its dots
// take the inverse of the face colour, as the classic inverting focus brush leaves them).
// The caller draws the caption afterwards, shifted by one pixel right and down when pressed.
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
// The thumb never gets shorter than this; a track with no room for it shows no thumb.
constexpr int kMinThumbLength = 8;

// Where the pieces of a scroll bar lie. The arrow buttons are kScrollBarSize long, or half
// the bar when it is shorter than two of them. The thumb is empty when the content fits
// (range <= page: the bar is disabled) or the track is shorter than kMinThumbLength.
struct ScrollBarParts {
    Rect lineBack;     // up or left arrow
    Rect lineForward;  // down or right arrow
    Rect track;        // between the arrows
    Rect thumb;
};
ScrollBarParts scrollBarParts(Rect box, Orientation orientation, const ScrollBarLook& look);

void paintScrollBar(Canvas& canvas, Rect box, Orientation orientation, const ScrollBarLook& look);
// The thumb's box inside a scroll bar box, for hit tests and drags.
Rect scrollBarThumb(Rect box, Orientation orientation, const ScrollBarLook& look);

}  // namespace tk::gfx
