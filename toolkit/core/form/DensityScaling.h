#pragma once

// Fitting a form to the screen's density. A layout stores the density it was designed at
// (PixelsPerInch) and the height of the text "0" in the form's font there (TextHeight).
// TForm::scaleToDensity first scales the form's font by the ratio of the densities, then
// measures the new font and scales every control's box, and the size in points of every
// font of its own, by the ratio of the measured height to the stored one. A layout that
// cannot be fitted (a size beyond what a font or a box can hold) raises a LayoutError
// that names the form and both densities.
//
// A window's density may change while it runs (another monitor, another setting). Each
// fitting starts again from what the layout gave, kept aside at the first one, so that
// changes back and forth gather no rounding: 96, 144 and 96 again is the 96 layout.

#include <vector>

#include "toolkit/graphics/Geometry.h"

namespace tk {

class TControl;

// The form's fitting inputs as the layout gave them, before any fitting.
struct DesignedLayout {
    int pixelsPerInch = 96;
    int textHeight = 13;
    int fontHeight = 0;
    struct Control {
        TControl* control = nullptr;
        gfx::Rect bounds;
        bool ownFont = false;
        int fontHeight = 0;
    };
    std::vector<Control> controls;
};

// The densities a layout may be designed at, as wide as the screen densities the program believes.
inline constexpr int kMinPixelsPerInch = 24;
inline constexpr int kMaxPixelsPerInch = 2400;

// The nearest integer to numerator / denominator, halves away from zero. Throws
// std::range_error for a denominator of 0 or a result beyond int.
int roundedRatio(long long numerator, long long denominator);

// A box scaled through its edges, so that neighbours that touch keep touching. The ratio is
// one of two heights: a negative numerator or a denominator below 1 throws std::range_error,
// as does an edge or a size beyond int.
gfx::Rect scaleBoxByEdges(gfx::Rect box, int numerator, int denominator);

// A font height (negative: character height) for another density, through its size in
// points: size = height × 72 / from, new size = size × numerator / denominator, new
// height = new size × to / 72, each step rounded.
int scaleFontHeightByPoints(int height, int ppi, int numerator, int denominator);

}  // namespace tk
