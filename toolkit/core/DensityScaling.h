#pragma once

#include "toolkit/graphics/Geometry.h"

namespace tk {

// The nearest integer to numerator / denominator, halves away from zero.
int roundedRatio(long long numerator, long long denominator);

// A box scaled through its edges, so that neighbours that touch keep touching.
gfx::Rect scaleBoxByEdges(gfx::Rect box, int numerator, int denominator);

// A font height (negative: character height) for another density, through its size in
// points: size = height × 72 / from, new size = size × numerator / denominator, new
// height = new size × to / 72, each step rounded.
int scaleFontHeightByPoints(int height, int ppi, int numerator, int denominator);

}  // namespace tk
