/*
 * Plain value types for integer pixel geometry; the Rect operations return new boxes and leave
 * their operands unchanged.
 */
#pragma once

#include <algorithm>

namespace tk::gfx {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Half-open box: right() and bottom() are the first column and row outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    static Rect fromEdges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    // Negative extents count as empty too: a box 5 wide inflated by -3 gets width -1.
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
    Rect inflated(int d) const { return {left - d, top - d, width + 2 * d, height + 2 * d}; }

    // Boxes that merely touch do not overlap: columns [0, 10) and [10, 20) give l = r = 10, hence
    // the all-zero Rect.
    Rect intersected(const Rect& o) const {
        const int l = std::max(left, o.left), t = std::max(top, o.top);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? fromEdges(l, t, r, b) : Rect{};
    }

    // Empty boxes are skipped, otherwise a default Rect would stretch the result to reach (0, 0).
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return fromEdges(std::min(left, o.left), std::min(top, o.top), std::max(right(), o.right()),
                         std::max(bottom(), o.bottom()));
    }

    // Compares the four fields, so two empty boxes can still be unequal.
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tk::gfx
