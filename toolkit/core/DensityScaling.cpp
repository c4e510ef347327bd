/*
 * Integer scaling for changes of screen density, with each result rounded by roundedRatio.
 */
#include "toolkit/core/DensityScaling.h"

#include <cstdlib>

namespace tk {

// Works on magnitudes and puts the sign back: -5 / 2 gives (10 + 2) / 4 = 3, so -3. The
// denominator must not be 0.
int roundedRatio(long long numerator, long long denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    const long long n = std::llabs(numerator), d = std::llabs(denominator);
    const long long q = (2 * n + d) / (2 * d);
    return static_cast<int>(negative ? -q : q);
}

gfx::Rect scaleBoxByEdges(gfx::Rect box, int numerator, int denominator) {
    const int left = roundedRatio(static_cast<long long>(box.left) * numerator, denominator);
    const int top = roundedRatio(static_cast<long long>(box.top) * numerator, denominator);
    const int right = roundedRatio(static_cast<long long>(box.right()) * numerator, denominator);
    const int bottom = roundedRatio(static_cast<long long>(box.bottom()) * numerator, denominator);
    return gfx::Rect::fromEdges(left, top, right, bottom);
}

// Rounding at each step shows: -13 at 96 ppi scaled by 5/4 goes to -10 points, -13 points, then
// -17, where direct scaling gives -16.
int scaleFontHeightByPoints(int height, int ppi, int numerator, int denominator) {
    const int points = roundedRatio(static_cast<long long>(height) * 72, ppi);
    const int scaledPoints = roundedRatio(static_cast<long long>(points) * numerator, denominator);
    return roundedRatio(static_cast<long long>(scaledPoints) * ppi, 72);
}

}  // namespace tk
