#pragma once

// Where a presented canvas shows in a window's client area. A window far wider (or taller)
// than its content, with a scroll bar at its far edge, would need a canvas across the whole
// client for the bar alone; instead the canvas is cut at `split`, and its columns right of
// the cut (rows below it) show against the far side of the client, from column farStart.x (row
// farStart.y) on. The client between the two, and beyond the canvas, shows the window's
// background colour. Cut at its own size, a canvas covers the client from its top-left
// corner and nothing else.

#include <algorithm>
#include <array>
#include <vector>

#include "toolkit/graphics/Geometry.h"

namespace tk::platform {

struct CanvasPlacement {
    gfx::Point split;     // in the canvas
    gfx::Point farStart;  // in the client, where the columns from split.x and the rows from split.y start

    static CanvasPlacement whole(gfx::Size canvas) {
        return {{canvas.width, canvas.height}, {canvas.width, canvas.height}};
    }

    // A non-empty part of the canvas and where its top-left corner shows in the client.
    struct Part {
        gfx::Rect canvas;
        gfx::Point client;
        friend bool operator==(const Part&, const Part&) = default;
    };
    // The parts of the canvas that show within `area` of the client, each cut to it.
    std::vector<Part> parts(gfx::Size canvas, gfx::Rect area) const {
        const Axis x = axis(split.x, farStart.x, canvas.width), y = axis(split.y, farStart.y, canvas.height);
        std::vector<Part> result;
        for (const auto& [left, right, toX] : x.pieces())
            for (const auto& [top, bottom, toY] : y.pieces()) {
                const gfx::Rect shown =
                    gfx::Rect::fromEdges(toX, toY, toX + right - left, toY + bottom - top);
                if (const gfx::Rect cut = shown.intersected(area); !cut.empty())
                    result.push_back({cut.translated(left - toX, top - toY), {cut.left, cut.top}});
            }
        return result;
    }

    // What of `area` (client coordinates) no part of the canvas covers.
    std::vector<gfx::Rect> uncovered(gfx::Size canvas, gfx::Rect area) const {
        const Axis x = axis(split.x, farStart.x, canvas.width), y = axis(split.y, farStart.y, canvas.height);
        std::vector<gfx::Rect> result;
        const auto add = [&](gfx::Rect r) {
            if (const gfx::Rect part = r.intersected(area); !part.empty()) result.push_back(part);
        };
        for (const auto& [from, to] : x.gaps()) add(gfx::Rect::fromEdges(from, area.top, to, area.bottom()));
        for (const auto& [left, right, toX] : x.pieces())
            for (const auto& [from, to] : y.gaps())
                add(gfx::Rect::fromEdges(toX, from, toX + right - left, to));
        return result;
    }

    // The box of the canvas that shows within `area` of the client.
    gfx::Rect toCanvas(gfx::Size canvas, gfx::Rect area) const {
        const Axis x = axis(split.x, farStart.x, canvas.width), y = axis(split.y, farStart.y, canvas.height);
        return gfx::Rect::fromEdges(x.toCanvas(area.left), y.toCanvas(area.top), x.toCanvas(area.right()),
                                    y.toCanvas(area.bottom()))
            .intersected({0, 0, canvas.width, canvas.height});
    }

    // The box of the client around where `area` of the canvas shows (with the gap between
    // the parts, when it spans the cut).
    gfx::Rect toClient(gfx::Size canvas, gfx::Rect area) const {
        const Axis x = axis(split.x, farStart.x, canvas.width), y = axis(split.y, farStart.y, canvas.height);
        return gfx::Rect::fromEdges(x.toClient(area.left, false), y.toClient(area.top, false),
                                    x.toClient(area.right(), true), y.toClient(area.bottom(), true));
    }

    friend bool operator==(const CanvasPlacement&, const CanvasPlacement&) = default;

private:
    // One direction: canvas [0, split) shows at [0, split), [split, size) from `farStart` on.
    struct Axis {
        int split;
        int farStart;
        int size;
        struct Piece {
            int from;
            int to;
            int at;
        };
        struct Gap {
            int from;
            int to;
        };
        std::array<Piece, 2> pieces() const { return {Piece{0, split, 0}, Piece{split, size, farStart}}; }
        // Between the parts, and beyond the far one: X sizes stay within 16 bits.
        std::array<Gap, 2> gaps() const {
            return {Gap{split, farStart}, Gap{farStart + size - split, 1 << 16}};
        }
        int toCanvas(int client) const {
            return client <= split ? client : std::max(split, client - (farStart - split));
        }
        // A right edge at the cut closes the near part; a left edge there opens the far one.
        int toClient(int canvas, bool rightEdge) const {
            return canvas < split || (rightEdge && canvas == split) ? canvas : canvas + farStart - split;
        }
    };
    static Axis axis(int split, int farStart, int size) {
        const int cut = std::clamp(split, 0, size);
        return {cut, std::max(farStart, cut), size};
    }
};

}  // namespace tk::platform
