// Classic scroll bars: geometry (scrollBarParts) and painting share one layout, so a
// hit test always agrees with what is on screen.

#include <algorithm>
#include <cstdint>

#include "toolkit/graphics/StylePainter.h"
#include "toolkit/graphics/SystemColors.h"

namespace tk::gfx {

namespace {

enum class Direction { Up, Down, Left, Right };

// a * b / c rounded to nearest, in 64 bits so a huge range cannot overflow.
int mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    return static_cast<int>((a * b + c / 2) / c);
}

// A solid triangle pointing `direction`, centred in `box`: 4 rows deep in a 16-pixel button.
void paintTriangle(Canvas& canvas, Rect box, Direction direction, Rgb color) {
    const int depth = std::max(1, (std::min(box.width, box.height) - 4) / 3);
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    const int centreX = box.left + (box.width - 1) / 2;
    const int centreY = box.top + (box.height - 1) / 2;
    for (int i = 0; i < depth; ++i) {
        const int halfWidth = i;  // row i (from the tip) is 2i + 1 pixels wide
        if (vertical) {
            const int first = box.top + (box.height - depth) / 2;
            const int y = direction == Direction::Up ? first + i : first + depth - 1 - i;
            canvas.drawHLine(centreX - halfWidth, centreX + halfWidth + 1, y, color);
        } else {
            const int first = box.left + (box.width - depth) / 2;
            const int x = direction == Direction::Left ? first + i : first + depth - 1 - i;
            canvas.drawVLine(x, centreY - halfWidth, centreY + halfWidth + 1, color);
        }
    }
}

void paintArrowButton(Canvas& canvas, Rect box, Direction direction, bool enabled) {
    if (box.empty()) return;
    paintButtonFrame(canvas, box, {});
    if (enabled) {
        paintTriangle(canvas, box, direction, systemColor(SystemColor::BtnText));
    } else {
        // Engraved, as the classic look greys out a disabled glyph.
        paintTriangle(canvas, box.translated(1, 1), direction, systemColor(SystemColor::BtnHighlight));
        paintTriangle(canvas, box, direction, systemColor(SystemColor::BtnShadow));
    }
}

}  // namespace

ScrollBarParts scrollBarParts(Rect box, Orientation orientation, const ScrollBarLook& look) {
    ScrollBarParts parts;
    if (box.empty()) return parts;
    const bool horizontal = orientation == Orientation::Horizontal;
    const int length = horizontal ? box.width : box.height;
    const int arrow = std::min(kScrollBarSize, length / 2);
    const int track = length - 2 * arrow;
    // Boxes along the bar, from `start` (relative to the bar) for `extent` pixels.
    const auto along = [&](int start, int extent) {
        return horizontal ? Rect{box.left + start, box.top, extent, box.height}
                          : Rect{box.left, box.top + start, box.width, extent};
    };
    parts.lineBack = along(0, arrow);
    parts.lineForward = along(length - arrow, arrow);
    parts.track = track > 0 ? along(arrow, track) : Rect{};

    if (look.page <= 0 || look.range <= look.page || track < kMinThumbLength) return parts;
    const int thumbLength = std::max(kMinThumbLength, mulDiv(track, look.page, look.range));
    const int maxPosition = look.range - look.page;
    const int position = std::clamp(look.position, 0, maxPosition);
    parts.thumb = along(arrow + mulDiv(position, track - thumbLength, maxPosition), thumbLength);
    return parts;
}

Rect scrollBarThumb(Rect box, Orientation orientation, const ScrollBarLook& look) {
    return scrollBarParts(box, orientation, look).thumb;
}

void paintScrollBar(Canvas& canvas, Rect box, Orientation orientation, const ScrollBarLook& look) {
    const ScrollBarParts parts = scrollBarParts(box, orientation, look);
    const bool enabled = look.page > 0 && look.range > look.page;
    const bool horizontal = orientation == Orientation::Horizontal;
    paintArrowButton(canvas, parts.lineBack, horizontal ? Direction::Left : Direction::Up, enabled);
    paintArrowButton(canvas, parts.lineForward, horizontal ? Direction::Right : Direction::Down, enabled);
    canvas.fillChecker(parts.track, systemColor(SystemColor::BtnHighlight),
                       systemColor(SystemColor::ScrollBar));
    if (!parts.thumb.empty()) paintButtonFrame(canvas, parts.thumb, {});
}

}  // namespace tk::gfx
