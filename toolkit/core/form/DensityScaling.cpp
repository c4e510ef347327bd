/*
 * Computes the sizes a form takes at another density and applies them to its fonts, control boxes
 * and window. A density notice reaches densityChanged, which calls scaleToDensity, which first
 * takes or restores the snapshot in designed_ and then scales from it. pixelsPerInch_ and
 * textHeight_ are the divisors of both ratios, so the new values are stored once the boxes and
 * fonts are done. The helpers report a size out of range as std::range_error, which scaleToDensity
 * turns into a LayoutError.
 */
#include "toolkit/core/form/DensityScaling.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "toolkit/core/application/TApplication.h"
#include "toolkit/core/controls/TLabel.h"
#include "toolkit/core/form/TForm.h"
#include "toolkit/core/layout/LayoutError.h"
#include "toolkit/graphics/Font.h"

namespace tk {

namespace {

// Subtracts in unsigned arithmetic because -n would overflow for the lowest long long, whose
// magnitude is 2^63.
unsigned long long magnitude(long long n) {
    return n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
}

// Two edges that each fit an int can still lie up to 2^32 - 1 apart, so a width or height needs
// its own check.
int fitting(long long n, const char* what) {
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw std::range_error(std::string(what) + " " + std::to_string(n) + " is beyond the integer range");
    return static_cast<int>(n);
}

// The font cache takes 1 to kMaxFontHeight pixels either way; a scaled height outside that
// would fail only when first drawn, with no word of where it came from.
int usableFontHeight(int stored, int scaled) {
    // Zero can come from rounding alone: height 1 going from 96 to 24 dots per inch is 0.25, which
    // rounds to 0.
    if (scaled == 0 || scaled < -gfx::kMaxFontHeight || scaled > gfx::kMaxFontHeight)
        throw std::range_error("font height " + std::to_string(stored) + " becomes " +
                               std::to_string(scaled) + ", outside 1.." +
                               std::to_string(gfx::kMaxFontHeight) + " pixels either way");
    return scaled;
}

}  // namespace

int roundedRatio(long long numerator, long long denominator) {
    if (denominator == 0) throw std::range_error(std::to_string(numerator) + " divided by 0");
    // Unsigned magnitudes: no intermediate step can overflow, whatever the operands.
    const unsigned long long n = magnitude(numerator), d = magnitude(denominator);
    unsigned long long q = n / d;
    // Tests whether twice the remainder reaches d without doubling it, which could overflow. For 7
    // / 2 the remainder 1 equals 2 - 1, so 3 becomes 4.
    if (n % d >= d - n % d) ++q;
    const bool negative = (numerator < 0) != (denominator < 0);
    // The negative side of int reaches one further than the positive, 2^31 against 2^31 - 1.
    const unsigned long long limit = negative
                                         ? magnitude(std::numeric_limits<int>::min())
                                         : static_cast<unsigned long long>(std::numeric_limits<int>::max());
    if (q > limit)
        throw std::range_error(std::to_string(numerator) + " / " + std::to_string(denominator) +
                               " is beyond the integer range");
    // Negated as long long, since a q of 2^31 has no positive int form.
    return negative ? static_cast<int>(-static_cast<long long>(q)) : static_cast<int>(q);
}

gfx::Rect scaleBoxByEdges(gfx::Rect box, int numerator, int denominator) {
    // An edge reaches 2^32 either way; times a numerator that is not negative, it stays within long long.
    if (numerator < 0 || denominator <= 0)
        throw std::range_error("a box scaled by " + std::to_string(numerator) + " / " +
                               std::to_string(denominator));
    // With 16 / 13, a box at left 5 and 6 wide has edges 5 and 11, which become 6 and 14: it is
    // now 8 wide, and a neighbour starting at 11 starts at 14 too. Scaling the width alone would
    // give 7 and leave a gap.
    const auto scale = [&](long long edge) { return roundedRatio(edge * numerator, denominator); };
    const long long left = scale(box.left), top = scale(box.top);
    const long long right = scale(static_cast<long long>(box.left) + box.width);
    const long long bottom = scale(static_cast<long long>(box.top) + box.height);
    return {static_cast<int>(left), static_cast<int>(top), fitting(right - left, "width"),
            fitting(bottom - top, "height")};
}

// Both conversions use the same ppi; the rounding to whole points between them can shift the
// result. Height -11 at 144 with ratio 20 / 13 goes to -6 points, then -9, then -18, where a
// single ratio would give -17.
int scaleFontHeightByPoints(int height, int ppi, int numerator, int denominator) {
    const int points = roundedRatio(static_cast<long long>(height) * 72, ppi);
    const int scaledPoints = roundedRatio(static_cast<long long>(points) * numerator, denominator);
    return roundedRatio(static_cast<long long>(scaledPoints) * ppi, 72);
}

// The first call records the layout and changes nothing; later calls put the record back. The
// record holds plain pointers, so its controls must still exist whenever it is restored.
void TForm::keepOrRestoreDesignedLayout() {
    if (!designed_) {
        DesignedLayout d{pixelsPerInch_, textHeight_, Font().Height(), {}};
        for (TControl* c : Controls())
            d.controls.push_back({c, c->BoundsRect(), !c->ParentFont(), c->Font().Height()});
        designed_ = std::move(d);
        return;
    }
    // Fonts before boxes: a font change lets a label size itself, the stored box then wins.
    Font().SetHeight(designed_->fontHeight);
    for (const DesignedLayout::Control& c : designed_->controls)
        if (c.ownFont) c.control->Font().SetHeight(c.fontHeight);
    for (const DesignedLayout::Control& c : designed_->controls) c.control->SetBounds(c.bounds);
    // These go back as well, because scaleToDensity divides by them and must pair them with the
    // restored fonts and boxes.
    pixelsPerInch_ = designed_->pixelsPerInch;
    textHeight_ = designed_->textHeight;
}

void TForm::scaleToDensity(int screenPixelsPerInch) {
    if (screenPixelsPerInch <= 0) return;
    keepOrRestoreDesignedLayout();
    try {
        // A height of -11 going from 96 to 144 is -16.5, rounded to -17. At equal densities the
        // font keeps its stored height.
        if (screenPixelsPerInch != pixelsPerInch_)
            Font().SetHeight(usableFontHeight(
                Font().Height(),
                roundedRatio(static_cast<long long>(Font().Height()) * screenPixelsPerInch, pixelsPerInch_)));
        // Measured from the font itself, so the boxes may be scaled even at the designed density
        // if the font here has another height than the stored one.
        const int textHeight = Font().face().height();
        if (textHeight != textHeight_ && textHeight_ > 0) {
            for (TControl* c : Controls()) {
                c->SetBounds(scaleBoxByEdges(c->BoundsRect(), textHeight, textHeight_));
                if (!c->ParentFont())
                    c->Font().SetHeight(usableFontHeight(
                        c->Font().Height(), scaleFontHeightByPoints(c->Font().Height(), screenPixelsPerInch,
                                                                    textHeight, textHeight_)));
            }
        }
        // Stored last: if a step above throws, the message below still reads the designed values.
        pixelsPerInch_ = screenPixelsPerInch;
        textHeight_ = textHeight;
    } catch (const std::range_error& e) {
        throw layout::LayoutError("stored layout: " + Name() + ", designed at " +
                                  std::to_string(pixelsPerInch_) + " dots per inch with text height " +
                                  std::to_string(textHeight_) + ", cannot be fitted to " +
                                  std::to_string(screenPixelsPerInch) + ": " + e.what());
    }
    // Runs after the boxes are final, since SetBounds above would overwrite a size the label had
    // chosen for itself.
    for (TControl* c : Controls())
        if (auto* label = dynamic_cast<TLabel*>(c)) label->AdjustBounds();
}

int TForm::windowPixelsPerInch() const {
    const std::optional<int> own = window_ ? window_->pixelsPerInch() : std::nullopt;
    return own.value_or(Application().platform().pixelsPerInch());
}

void TForm::densityChanged(const platform::DensityChanged& e) {
    // Only a form built from a layout has one to fit. A density beyond belief is a window
    // system's slip: the form keeps its fit rather than the program failing over it.
    const bool believable = e.pixelsPerInch >= kMinPixelsPerInch && e.pixelsPerInch <= kMaxPixelsPerInch;
    if (designed_ && believable && e.pixelsPerInch != pixelsPerInch_) {
        const int before = pixelsPerInch_;
        try {
            scaleToDensity(e.pixelsPerInch);
        } catch (const std::exception&) {
            // Controls ahead of the failing one were already scaled; this call begins by restoring
            // the snapshot, which undoes that.
            scaleToDensity(before);  // it fitted before: the form stays as it was
            throw;
        }
    }
    if (e.suggestedOuter && window_) {
        // Read before the window is resized: takeBoundsFromWindow may need the difference between
        // the old and new client sizes to work out the outer size.
        const gfx::Size clientBefore = surface_.clientSize();
        window_->setOuterBounds(*e.suggestedOuter);
        takeBoundsFromWindow(clientBefore);
        surface_.setClientSize(window_->clientSize());
    }
    updateScrollRange();
    surface_.invalidateAll();
}

}  // namespace tk
