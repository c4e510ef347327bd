#pragma once

// Most of a window is one plain colour. Cutting an area of the canvas into bands of rows lets
// a window system fill the plain parts itself and receive pixels only where something is
// drawn: at start-up that spares sending most of the window through the connection.

#include <optional>
#include <vector>

#include "toolkit/graphics/Canvas.h"

namespace tk::gfx {

struct ColourBand {
    Rect rect;                // canvas coordinates
    std::optional<Rgb> fill;  // the whole rect is this colour; without it, its pixels vary
};

// Bands that tile `area` (clipped to the canvas) exactly, top to bottom and left to right.
// The plain colour is the area's top-left pixel: rows wholly of it make one filled band, and
// a run of rows holding anything else is sent between its leftmost and rightmost differing
// columns, the margins either side filled.
std::vector<ColourBand> splitIntoColourBands(const Canvas& canvas, Rect area);

}  // namespace tk::gfx
