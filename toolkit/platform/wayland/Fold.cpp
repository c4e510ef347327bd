/*
 * Works out how a huge window's picture is shrunk by keeping the ends of each axis and only a few
 * lines of the uniform middle. FoldAxis::fold chooses the borders for one axis, and the toFolded
 * functions map window positions through them. Fold combines two axes: keptParts says which window
 * pixels go where in the picture, and foldPieces says how the picture is laid back over the
 * window. Window and picture positions are device pixels, while the places where pieces are shown
 * are logical.
 */
#include "toolkit/platform/wayland/Fold.h"

#include <algorithm>
#include <utility>

namespace tk::platform::wayland {

// The limits themselves are not huge: 8192×4608 stays whole, 8192×4609 does not. The product is
// taken in long long because large sides would overflow an int.
bool isHuge(gfx::Size surface) {
    return surface.width > kLargestUnfoldedSide || surface.height > kLargestUnfoldedSide ||
           static_cast<long long>(surface.width) * surface.height > kLargestUnfoldedArea;
}

// Cuts each side first, then only the height if the area is still too large. 6000×8000 passes the
// side limit but has 48,000,000 pixels, so the height becomes 37,748,736 / 6000 = 6291. A width of
// zero has no area and so never reaches the division.
gfx::Size boundedSurface(gfx::Size surface) {
    gfx::Size bounded{std::min(surface.width, kLargestUnfoldedSide),
                      std::min(surface.height, kLargestUnfoldedSide)};
    if (static_cast<long long>(bounded.width) * bounded.height > kLargestUnfoldedArea)
        bounded.height = static_cast<int>(kLargestUnfoldedArea / bounded.width);
    return bounded;
}

// At scale 1, length 1000 with keepNear 100 and keepFar 900 folds to 100 + 3 + 100 = 203 lines.
// The near border is rounded up and the far one down, so rounding can only enlarge the kept parts.
FoldAxis FoldAxis::fold(Scale scale, int length, int keepNear, int keepFar) {
    const int logicalLength = scale.toLogicalCeil(length);
    const int logicalNear = scale.toLogicalCeil(std::max(0, keepNear));
    // The far part starts on a logical pixel at or before keepFar whose device pixels to the
    // end are exactly the far part's logical length at the scale, so that it is not
    // stretched. Rounding repeats within 120 logical pixels, so one is found within them.
    int logicalFar = std::min(logicalLength, scale.toLogicalCeil(keepFar + 1) - 1);
    const auto exact = [&](int at) {
        return scale.toDevice(logicalLength) - scale.toDevice(at) == scale.toDevice(logicalLength - at);
    };
    for (int tries = 0; tries < Scale::kUnit && !exact(logicalFar); ++tries) --logicalFar;
    // Keeps the axis whole when the middle is under two logical pixels, when no far start fits
    // exactly, or when the length is not a whole number of logical pixels; any of these would
    // leave nothing to gain or a stretched edge.
    if (logicalFar - logicalNear < 2 || !exact(logicalFar) || scale.toDevice(logicalLength) != length)
        return whole(scale, length);
    return FoldAxis(length, scale.toDevice(logicalNear), scale.toDevice(logicalFar), logicalNear, logicalFar,
                    logicalLength);
}

// With near end 100 and far start 900, position 950 moves back by 797 to 153, and 500 lands on
// 101, the centre line of the three.
int FoldAxis::toFolded(int at) const {
    if (!folded() || at < nearEnd_) return at;
    if (at >= farStart_) return at - (farStart_ - nearEnd_ - kMiddleLines);
    return nearEnd_ + kMiddleLines / 2;
}

// The end is exclusive, so its last pixel, to - 1, is mapped and one added. With the same borders,
// [50, 500) becomes [50, 103).
std::pair<int, int> FoldAxis::toFolded(int from, int to) const {
    const auto inMiddle = [&](int at) { return folded() && at >= nearEnd_ && at < farStart_; };
    return {inMiddle(from) ? nearEnd_ : toFolded(from),
            inMiddle(to - 1) ? nearEnd_ + kMiddleLines : toFolded(to - 1) + 1};
}

gfx::Rect Fold::toFolded(gfx::Rect area) const {
    if (area.empty()) return {};
    const auto [left, right] = x.toFolded(area.left, area.right());
    const auto [top, bottom] = y.toFolded(area.top, area.bottom());
    return gfx::Rect::fromEdges(left, top, right, bottom);
}

namespace {

// The spans of [from, to) along an axis kept pixel for pixel, each with where it is kept:
// near, the middle's first line on each of its lines, far.
struct KeptSpan {
    int from, to, folded;
};

std::vector<KeptSpan> keptSpans(const FoldAxis& axis, int from, int to) {
    if (!axis.folded()) return {{from, to, from}};
    std::vector<KeptSpan> spans;
    const auto keep = [&](int start, int end, int folded) {
        if (std::max(from, start) < std::min(to, end))
            spans.push_back(
                {std::max(from, start), std::min(to, end), folded + std::max(from, start) - start});
    };
    keep(0, axis.nearEnd(), 0);
    for (int line = 0; line < FoldAxis::kMiddleLines; ++line)
        keep(axis.nearEnd(), axis.nearEnd() + 1, axis.nearEnd() + line);
    keep(axis.farStart(), axis.length(), axis.nearEnd() + FoldAxis::kMiddleLines);
    return spans;
}

// One axis's parts: where each lies in the folded picture (device) and in the window (logical).
struct Band {
    int sourceStart, sourceLength;
    int shownStart, shownLength;
    bool middle;
};

// The middle's source is the centre line alone, shown over the whole logical gap. The near band
// may have no length; foldPieces drops it.
std::vector<Band> bands(const FoldAxis& axis) {
    if (!axis.folded()) return {{0, axis.length(), 0, axis.logicalLength(), false}};
    std::vector<Band> result{
        {0, axis.nearEnd(), 0, axis.logicalNearEnd(), false},
        {axis.nearEnd() + FoldAxis::kMiddleLines / 2, 1, axis.logicalNearEnd(),
         axis.logicalFarStart() - axis.logicalNearEnd(), true},
    };
    if (axis.farStart() < axis.length())
        result.push_back({axis.nearEnd() + FoldAxis::kMiddleLines, axis.length() - axis.farStart(),
                          axis.logicalFarStart(), axis.logicalLength() - axis.logicalFarStart(), false});
    return result;
}

}  // namespace

// Pairs each horizontal span with each vertical one, so a window pixel on both middles' first
// lines appears nine times. A caller must copy it to every place.
std::vector<Fold::Kept> Fold::keptParts(gfx::Rect area) const {
    std::vector<Kept> result;
    if (area.empty()) return result;
    for (const KeptSpan& across : keptSpans(x, area.left, area.right()))
        for (const KeptSpan& down : keptSpans(y, area.top, area.bottom())) {
            const gfx::Rect window = gfx::Rect::fromEdges(across.from, down.from, across.to, down.to);
            result.push_back({window, {across.folded, down.folded, window.width, window.height}});
        }
    return result;
}

std::vector<FoldPiece> foldPieces(const Fold& fold) {
    std::vector<FoldPiece> result;
    for (const Band& across : bands(fold.x))
        for (const Band& down : bands(fold.y)) {
            // Of three bands each way this leaves at most eight pieces.
            if ((across.middle && down.middle) || across.sourceLength <= 0 || down.sourceLength <= 0)
                continue;
            result.push_back({{across.sourceStart, down.sourceStart, across.sourceLength, down.sourceLength},
                              {across.shownStart, down.shownStart, across.shownLength, down.shownLength}});
        }
    return result;
}

}  // namespace tk::platform::wayland
