/*
 * Decides which scroll bars a form needs, places them, and turns pointer input into scroll
 * positions. update must run first and after each change of client or content size, because the
 * boxes, pages and limits all derive from what it stores. A press goes from mouseDown through
 * hitTest to press; a press on the thumb is carried on by mouseMove through dragThumb. Position
 * changes from the pointer pass through setPosition, which keeps them in range and tells whether
 * anything moved.
 */
#include "toolkit/core/form/FormScrollBars.h"

#include <algorithm>

#include "toolkit/core/controls/TColor.h"

namespace tk {

using gfx::kScrollBarSize;
using gfx::Orientation;

bool FormScrollBars::update(gfx::Size client, gfx::Size range) {
    // Copies of the old state, compared with the new one at the end.
    const ScrollAxis h = h_, v = v_;
    client_ = client;
    h_.range = range.width;
    v_.range = range.height;
    h_.shown = range.width > client.width;
    v_.shown = range.height > client.height;
    // Each bar narrows the other direction; two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        // With a client of 100 by 100 and content 100 wide and 120 high, the vertical bar shows
        // first; it leaves less than 100 across, so the horizontal bar shows as well.
        h_.shown = range.width > client.width - (v_.shown ? kScrollBarSize : 0);
        v_.shown = range.height > client.height - (h_.shown ? kScrollBarSize : 0);
    }
    // viewport reads the shown flags, so the pages can be taken only once those are settled.
    const gfx::Rect view = viewport();
    h_.page = view.width;
    v_.page = view.height;
    if (!h_.shown) h_.position = 0;
    if (!v_.shown) v_.position = 0;
    // Needs the new range and page: with range 300 and page 200, an old position of 150 falls back
    // to 100.
    h_.position = std::clamp(h_.position, 0, h_.maxPosition());
    v_.position = std::clamp(v_.position, 0, v_.maxPosition());
    // The range of a hidden bar is not compared, as it changes nothing on the screen.
    return h.shown != h_.shown || v.shown != v_.shown || h.position != h_.position ||
           v.position != v_.position || (h_.shown && h.range != h_.range) ||
           (v_.shown && v.range != v_.range);
}

// A client smaller than a bar gives an extent of 0, never a negative one.
gfx::Rect FormScrollBars::viewport() const {
    return {0, 0, std::max(0, client_.width - (v_.shown ? kScrollBarSize : 0)),
            std::max(0, client_.height - (h_.shown ? kScrollBarSize : 0))};
}

// Each bar ends where the viewport does, which leaves the corner free when both show.
gfx::Rect FormScrollBars::barBox(Orientation o) const {
    const gfx::Rect view = viewport();
    if (o == Orientation::Horizontal)
        return h_.shown ? gfx::Rect{0, view.height, view.width, kScrollBarSize} : gfx::Rect{};
    return v_.shown ? gfx::Rect{view.width, 0, kScrollBarSize, view.height} : gfx::Rect{};
}

gfx::Rect FormScrollBars::corner() const {
    if (!h_.shown || !v_.shown) return {};
    const gfx::Rect view = viewport();
    return {view.width, view.height, kScrollBarSize, kScrollBarSize};
}

gfx::ScrollBarLook FormScrollBars::look(Orientation o) const {
    const ScrollAxis& a = axis(o);
    return {a.range, a.page, a.position};
}

std::optional<std::pair<Orientation, ScrollPart>> FormScrollBars::hitTest(gfx::Point p) const {
    for (Orientation o : {Orientation::Horizontal, Orientation::Vertical}) {
        const gfx::Rect box = barBox(o);
        if (!box.contains(p)) continue;
        const gfx::ScrollBarParts parts = gfx::scrollBarParts(box, o, look(o));
        if (parts.lineBack.contains(p)) return std::pair{o, ScrollPart::LineBack};
        if (parts.lineForward.contains(p)) return std::pair{o, ScrollPart::LineForward};
        if (parts.thumb.contains(p)) return std::pair{o, ScrollPart::Thumb};
        // The buttons and the thumb are ruled out by now, so the point is on the track and its
        // side of the thumb decides the page direction.
        const bool beforeThumb =
            o == Orientation::Horizontal ? p.x < parts.thumb.left : p.y < parts.thumb.top;
        return std::pair{o, beforeThumb ? ScrollPart::PageBack : ScrollPart::PageForward};
    }
    return std::nullopt;
}

bool FormScrollBars::setPosition(ScrollAxis& a, int position) {
    const int clamped = std::clamp(position, 0, a.maxPosition());
    if (clamped == a.position) return false;
    a.position = clamped;
    return true;
}

bool FormScrollBars::press(Orientation o, ScrollPart part) {
    ScrollAxis& a = axis(o);
    switch (part) {
        case ScrollPart::LineBack:
            return setPosition(a, a.position - kLineStep);
        case ScrollPart::LineForward:
            return setPosition(a, a.position + kLineStep);
        case ScrollPart::PageBack:
            return setPosition(a, a.position - a.page);
        case ScrollPart::PageForward:
            return setPosition(a, a.position + a.page);
        // Pressing the thumb scrolls nothing by itself; dragThumb does that on later moves.
        case ScrollPart::Thumb:
        case ScrollPart::None:
            return false;
    }
    return false;
}

// Maps the thumb's place on the track to a content position in proportion, rounded to the nearest
// pixel. With a travel of 60 and a last position of 100, a thumb 25 along gives (2500 + 30) / 60 =
// 42.
bool FormScrollBars::dragThumb(Orientation o, int thumbStartAlongBar) {
    ScrollAxis& a = axis(o);
    const gfx::Rect box = barBox(o);
    const gfx::ScrollBarParts parts = gfx::scrollBarParts(box, o, look(o));
    const bool horizontal = o == Orientation::Horizontal;
    const int trackStart = horizontal ? parts.track.left - box.left : parts.track.top - box.top;
    const int travel =
        horizontal ? parts.track.width - parts.thumb.width : parts.track.height - parts.thumb.height;
    // A thumb as long as its track has nowhere to go, and the division below would be by zero.
    if (travel <= 0) return false;
    const int along = std::clamp(thumbStartAlongBar - trackStart, 0, travel);
    return setPosition(a, (along * a.maxPosition() + travel / 2) / travel);
}

BarInput FormScrollBars::mouseDown(const platform::MouseEvent& e) {
    const auto hit = hitTest(e.position);
    if (!hit) return BarInput::NotTheirs;
    // Other buttons are kept from the controls but start no press.
    if (e.button != platform::MouseButton::Left) return BarInput::Taken;
    press_ = hit;
    const gfx::Rect box = barBox(hit->first);
    const gfx::Rect thumb = gfx::scrollBarThumb(box, hit->first, look(hit->first));
    // The distance from the thumb's start to the pointer. With the bar at 0, the thumb at 30 and
    // the pointer at 37 it is 7; a move to 47 then asks for a thumb start of 40. It is measured
    // before press can move the thumb.
    thumbGrabOffset_ = hit->first == Orientation::Horizontal ? e.position.x - thumb.left + box.left
                                                             : e.position.y - thumb.top + box.top;
    return press(hit->first, hit->second) ? BarInput::Scrolled : BarInput::Taken;
}

BarInput FormScrollBars::mouseMove(const platform::MouseEvent& e) {
    if (!press_) return BarInput::NotTheirs;
    // While a button or track press lasts, moves are swallowed without scrolling further.
    if (press_->second != ScrollPart::Thumb) return BarInput::Taken;
    const Orientation o = press_->first;
    const int along = (o == Orientation::Horizontal ? e.position.x : e.position.y) - thumbGrabOffset_;
    return dragThumb(o, along) ? BarInput::Scrolled : BarInput::Taken;
}

BarInput FormScrollBars::mouseUp() {
    if (!press_) return BarInput::NotTheirs;
    press_.reset();
    return BarInput::Taken;
}

void FormScrollBars::paint(gfx::Canvas& canvas, gfx::Point clientOrigin) const {
    gfx::ClipScope scope(canvas, clientOrigin, {0, 0, client_.width, client_.height});
    for (Orientation o : {Orientation::Horizontal, Orientation::Vertical}) {
        const gfx::Rect box = barBox(o);
        if (!box.empty()) gfx::paintScrollBar(canvas, box, o, look(o));
    }
    const gfx::Rect c = corner();
    // Neither bar covers the corner, so it is filled here when both show.
    if (!c.empty()) canvas.fillRect(c, colorToRgb(clBtnFace));
}

}  // namespace tk
