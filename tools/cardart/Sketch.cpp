/*
 * Records shapes in design units and turns them into pixels on demand. The builder methods append
 * to one list, each shape tagged with the index of the part current at that moment, so a part must
 * be started before a shape is added. Rendering makes three passes: areas are filled in order
 * while an owner map notes which part is on top at each pixel, edges are found from that map, and
 * details are painted where map and edges allow.
 */
#include "tools/cardart/Sketch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace cardart {
namespace {

constexpr int kBare = -1;

bool insidePolygon(const std::vector<Point2>& corners, Point2 p) {
    bool inside = false;
    // Even-odd test: each edge crossed by a ray from p towards larger x flips the result. The
    // strict/non-strict pair of y comparisons counts a corner shared by two edges consistently and
    // skips horizontal edges, so the division never meets a zero.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point2 a = corners[i], b = corners[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float distanceToSegment(Point2 a, Point2 b, Point2 p) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // A segment of no length keeps t at 0, which makes the stroke a disc around its point.
    // Clamping t measures beyond the ends from the end points, which rounds them.
    float t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

Sketch& Sketch::part(Pixel fill, Outline outline) {
    // The position in outlines_ is the part's number, and later parts get higher numbers; render()
    // relies on that order.
    outlines_.push_back(outline);
    fill_ = fill;
    return *this;
}

Sketch& Sketch::colour(Pixel fill) {
    fill_ = fill;
    return *this;
}

Sketch& Sketch::add(Kind kind, std::vector<Point2> points, float width, Pixel ink, bool detail) {
    if (outlines_.empty()) throw std::logic_error("sketch shape added before any part");
    shapes_.push_back({kind, std::move(points), width, ink, static_cast<int>(outlines_.size()) - 1, detail});
    return *this;
}

Sketch& Sketch::rect(float left, float top, float right, float bottom) {
    return add(Kind::Rect, {{left, top}, {right, bottom}}, 0, fill_, false);
}

Sketch& Sketch::ellipse(float cx, float cy, float rx, float ry) {
    return add(Kind::Ellipse, {{cx, cy}, {rx, ry}}, 0, fill_, false);
}

Sketch& Sketch::polygon(std::initializer_list<Point2> corners) {
    return add(Kind::Polygon, corners, 0, fill_, false);
}

Sketch& Sketch::stroke(Point2 from, Point2 to, float width) {
    return add(Kind::Stroke, {from, to}, width, fill_, false);
}

Sketch& Sketch::line(Point2 from, Point2 to, Pixel ink) {
    return add(Kind::Line, {from, to}, 0, ink, true);
}

Sketch& Sketch::dot(Point2 at, Pixel ink) {
    return add(Kind::Dot, {at}, 0, ink, true);
}

Sketch& Sketch::patch(std::initializer_list<Point2> corners, Pixel ink) {
    return add(Kind::Polygon, corners, 0, ink, true);
}

bool Sketch::covers(const Shape& shape, Point2 p) {
    const std::vector<Point2>& q = shape.points;
    switch (shape.kind) {
        case Kind::Rect:
            // Right and bottom are exclusive, so two rectangles that share an edge never claim the
            // same pixel.
            return p.x >= q[0].x && p.x < q[1].x && p.y >= q[0].y && p.y < q[1].y;
        case Kind::Ellipse: {
            const float dx = (p.x - q[0].x) / q[1].x, dy = (p.y - q[0].y) / q[1].y;
            return dx * dx + dy * dy <= 1.0f;
        }
        case Kind::Polygon:
            return insidePolygon(q, p);
        case Kind::Stroke:
            return distanceToSegment(q[0], q[1], p) <= shape.width / 2;
        case Kind::Line:
        case Kind::Dot:
            return false;
    }
    return false;
}

void Sketch::visitPixels(const Shape& shape, int width, int height,
                         const std::function<void(int, int)>& visit) {
    const float sx = static_cast<float>(width) / kSketchWidth;
    const float sy = static_cast<float>(height) / kSketchHeight;
    const auto toPixel = [sx, sy](Point2 p) {
        // floor rather than a plain cast, which would pull -0.3 to pixel 0; floor gives -1, which
        // visitInside drops. At width 96 the scale is 2, so x = 10.5 lands in pixel 21.
        return std::pair{static_cast<int>(std::floor(p.x * sx)), static_cast<int>(std::floor(p.y * sy))};
    };
    const auto visitInside = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height) visit(x, y);
    };

    if (shape.kind == Kind::Dot) {
        const auto [x, y] = toPixel(shape.points[0]);
        visitInside(x, y);
        return;
    }
    if (shape.kind == Kind::Line) {  // Bresenham, so one-pixel details stay one pixel wide
        auto [x0, y0] = toPixel(shape.points[0]);
        const auto [x1, y1] = toPixel(shape.points[1]);
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
        // dy is negative, and both steps may fire in one turn for a diagonal move. From (0,0) to
        // (3,1) the error starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1). Both end
        // points are drawn, and points off the panel are walked but not visited.
        for (int error = dx + dy;;) {
            visitInside(x0, y0);
            if (x0 == x1 && y0 == y1) break;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += stepX;
            }
            if (twice <= dx) {
                error += dx;
                y0 += stepY;
            }
        }
        return;
    }
    // Areas take the pixels whose centres they cover.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Point2 centre{(static_cast<float>(x) + 0.5f) / sx, (static_cast<float>(y) + 0.5f) / sy};
            if (covers(shape, centre)) visit(x, y);
        }
    }
}

Image Sketch::render(int width, int height) const {
    const auto index = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    Image image{width, height, std::vector<Pixel>(static_cast<std::size_t>(width) * height, colour::kGrey)};
    // kBare lies below every part number, so the edge test treats the bare panel as an earlier
    // part.
    std::vector<int> owner(image.pixels.size(), kBare);

    for (const Shape& shape : shapes_) {
        if (shape.detail) continue;
        visitPixels(shape, width, height, [&](int x, int y) {
            owner[index(x, y)] = shape.part;
            image.pixels[index(x, y)] = shape.colour;
        });
    }

    // A part's edge turns black where it lies over an earlier part or the bare panel.
    std::vector<bool> outlined(image.pixels.size(), false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int part = owner[index(x, y)];
            if (part == kBare || outlines_[static_cast<std::size_t>(part)] == Outline::None) continue;
            // Only a lower-numbered neighbour makes an edge, so the line falls on the upper part's
            // own pixels. Neighbours off the panel do not count, so a shape running over the
            // border gets no line there. Painting black in this loop is harmless to later tests
            // because they read owner, not the image.
            const auto behind = [&](int nx, int ny) {
                return nx >= 0 && ny >= 0 && nx < width && ny < height && owner[index(nx, ny)] < part;
            };
            if (behind(x - 1, y) || behind(x + 1, y) || behind(x, y - 1) || behind(x, y + 1)) {
                outlined[index(x, y)] = true;
                image.pixels[index(x, y)] = colour::kBlack;
            }
        }
    }

    for (const Shape& shape : shapes_) {
        if (!shape.detail) continue;
        visitPixels(shape, width, height, [&](int x, int y) {
            // A detail is hidden where a later part covers its own, and it cannot break the black
            // edge.
            if (owner[index(x, y)] == shape.part && !outlined[index(x, y)])
                image.pixels[index(x, y)] = shape.colour;
        });
    }
    return image;
}

}  // namespace cardart
