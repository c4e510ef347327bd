#pragma once

// A window too large to keep in pixels. Beyond what the form draws, a huge window is all
// alike along each axis: the background, the frame's borders, the caption's end colour. Its
// picture is kept folded: along each axis the near part (up to the end of what is drawn
// there) and the far part (the frame's far border, a part of the form kept at the far edge)
// as they are, and the middle as one line of pixels, which a viewport stretches over the
// middle's whole length. The line is kept three times over, and the middle one stretched:
// a compositor that filters as it stretches blends a line with its neighbours, which must
// then be the same line, not the parts beside it. Memory then grows with what is drawn, not with the window's
// area. Every border between the parts falls on a whole logical pixel, and the near and far parts show
// exactly their device pixels at the scale: only the uniform middle is stretched.

#include <utility>
#include <vector>

#include "toolkit/graphics/Geometry.h"
#include "toolkit/platform/wayland/Scale.h"

namespace tk::platform::wayland {

// Sides (device pixels) beyond which a window is kept folded where the compositor can stretch:
// past any screen's width or height, or an area past an 8K screen's with room to spare.
inline constexpr int kLargestUnfoldedSide = 8192;
inline constexpr long long kLargestUnfoldedArea = 8192LL * 4608;
bool isHuge(gfx::Size surface);
// Where the compositor cannot stretch: the largest surface the window takes on, the size
// asked cut to fit the same bounds.
gfx::Size boundedSurface(gfx::Size surface);

class FoldAxis {
public:
    // Not folded: kept whole.
    static FoldAxis whole(Scale scale, int length) {
        const int logical = scale.toLogicalCeil(length);
        return FoldAxis(length, length, length, logical, logical, logical);
    }
    // `length` device pixels, a whole number of logical ones at `scale`; [0, keepNear) and
    // [keepFar, length) must be kept. Folded only where at least two logical pixels lie
    // between (else kept whole).
    static FoldAxis fold(Scale scale, int length, int keepNear, int keepFar);

    bool folded() const { return nearEnd_ < farStart_; }
    int length() const { return length_; }
    int nearEnd() const { return nearEnd_; }
    int farStart() const { return farStart_; }
    static constexpr int kMiddleLines = 3;
    // The length of the kept picture: near, the middle's lines, far.
    int foldedLength() const { return folded() ? nearEnd_ + kMiddleLines + (length_ - farStart_) : length_; }
    // Where a position of the window is kept: the middle's all on the middle one of its lines.
    int toFolded(int at) const;
    // The folded span of the window's span [from, to): one that reaches into the middle takes
    // all its lines.
    std::pair<int, int> toFolded(int from, int to) const;
    // The logical borders: the near part ends and the far part starts there; the window's.
    int logicalNearEnd() const { return logicalNear_; }
    int logicalFarStart() const { return logicalFar_; }
    int logicalLength() const { return logicalLength_; }

    friend bool operator==(const FoldAxis&, const FoldAxis&) = default;

private:
    FoldAxis(int length, int nearEnd, int farStart, int logicalNear, int logicalFar, int logicalLength)
        : length_(length),
          nearEnd_(nearEnd),
          farStart_(farStart),
          logicalNear_(logicalNear),
          logicalFar_(logicalFar),
          logicalLength_(logicalLength) {}
    int length_, nearEnd_, farStart_;
    int logicalNear_, logicalFar_, logicalLength_;
};

struct Fold {
    FoldAxis x = FoldAxis::whole(Scale(), 0);
    FoldAxis y = FoldAxis::whole(Scale(), 0);

    bool folded() const { return x.folded() || y.folded(); }
    gfx::Size foldedSize() const { return {x.foldedLength(), y.foldedLength()}; }
    // A rectangle of the window where its picture keeps it; the middle's share on its lines.
    gfx::Rect toFolded(gfx::Rect area) const;
    // The parts of `area` the picture keeps pixel for pixel, each with where it keeps it:
    // its near and far parts, and of the middle only the first line, on each of its lines.
    struct Kept {
        gfx::Rect window;
        gfx::Rect folded;
        friend bool operator==(const Kept&, const Kept&) = default;
    };
    std::vector<Kept> keptParts(gfx::Rect area) const;

    friend bool operator==(const Fold&, const Fold&) = default;
};

// One rectangle of a folded window's picture and where the window shows it.
struct FoldPiece {
    gfx::Rect source;  // in the folded picture, device pixels
    gfx::Rect shown;   // in the window, logical pixels
    friend bool operator==(const FoldPiece&, const FoldPiece&) = default;
};
// The pieces that together show the whole window, all but the middle of both axes (which
// the window's background shows), none empty.
std::vector<FoldPiece> foldPieces(const Fold& fold);

}  // namespace tk::platform::wayland
