#include "toolkit/platform/wayland/Fold.h"

#include <algorithm>
#include <utility>

namespace tk::platform::wayland {

bool isHuge(gfx::Size surface) {
    return surface.width > kLargestUnfoldedSide || surface.height > kLargestUnfoldedSide ||
           static_cast<long long>(surface.width) * surface.height > kLargestUnfoldedArea;
}

gfx::Size boundedSurface(gfx::Size surface) {
    gfx::Size bounded{std::min(surface.width, kLargestUnfoldedSide),
                      std::min(surface.height, kLargestUnfoldedSide)};
    if (static_cast<long long>(bounded.width) * bounded.height > kLargestUnfoldedArea)
        bounded.height = static_cast<int>(kLargestUnfoldedArea / bounded.width);
    return bounded;
}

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
    if (logicalFar - logicalNear < 2 || !exact(logicalFar) || scale.toDevice(logicalLength) != length)
        return whole(scale, length);
    return FoldAxis(length, scale.toDevice(logicalNear), scale.toDevice(logicalFar), logicalNear, logicalFar,
                    logicalLength);
}

int FoldAxis::toFolded(int at) const {
    if (!folded() || at < nearEnd_) return at;
    if (at >= farStart_) return at - (farStart_ - nearEnd_ - 1);
    return nearEnd_;
}

gfx::Rect Fold::toFolded(gfx::Rect area) const {
    if (area.empty()) return {};
    const int left = x.toFolded(area.left), top = y.toFolded(area.top);
    return gfx::Rect::fromEdges(left, top, x.toFolded(area.right() - 1) + 1,
                                y.toFolded(area.bottom() - 1) + 1);
}

namespace {

// The spans of [from, to) along an axis kept pixel for pixel: near, the middle's first line, far.
std::vector<std::pair<int, int>> keptSpans(const FoldAxis& axis, int from, int to) {
    if (!axis.folded()) return {{from, to}};
    std::vector<std::pair<int, int>> spans;
    for (const auto& [start, end] :
         {std::pair{0, axis.nearEnd()}, std::pair{axis.nearEnd(), axis.nearEnd() + 1},
          std::pair{axis.farStart(), axis.length()}})
        if (std::max(from, start) < std::min(to, end))
            spans.emplace_back(std::max(from, start), std::min(to, end));
    return spans;
}

}  // namespace

std::vector<Fold::Kept> Fold::keptParts(gfx::Rect area) const {
    std::vector<Kept> result;
    if (area.empty()) return result;
    for (const auto& [left, right] : keptSpans(x, area.left, area.right()))
        for (const auto& [top, bottom] : keptSpans(y, area.top, area.bottom())) {
            const gfx::Rect window = gfx::Rect::fromEdges(left, top, right, bottom);
            result.push_back({window, toFolded(window)});
        }
    return result;
}

namespace {

// One axis's parts: where each lies in the folded picture (device) and in the window (logical).
struct Band {
    int sourceStart, sourceLength;
    int shownStart, shownLength;
    bool middle;
};

std::vector<Band> bands(const FoldAxis& axis) {
    if (!axis.folded()) return {{0, axis.length(), 0, axis.logicalLength(), false}};
    std::vector<Band> result{
        {0, axis.nearEnd(), 0, axis.logicalNearEnd(), false},
        {axis.nearEnd(), 1, axis.logicalNearEnd(), axis.logicalFarStart() - axis.logicalNearEnd(), true},
    };
    if (axis.farStart() < axis.length())
        result.push_back({axis.nearEnd() + 1, axis.length() - axis.farStart(), axis.logicalFarStart(),
                          axis.logicalLength() - axis.logicalFarStart(), false});
    return result;
}

}  // namespace

std::vector<FoldPiece> foldPieces(const Fold& fold) {
    std::vector<FoldPiece> result;
    for (const Band& across : bands(fold.x))
        for (const Band& down : bands(fold.y)) {
            if ((across.middle && down.middle) || across.sourceLength <= 0 || down.sourceLength <= 0)
                continue;
            result.push_back({{across.sourceStart, down.sourceStart, across.sourceLength, down.sourceLength},
                              {across.shownStart, down.shownStart, across.shownLength, down.shownLength}});
        }
    return result;
}

}  // namespace tk::platform::wayland
