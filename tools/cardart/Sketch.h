#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "tools/cardart/CardTypes.h"

namespace cardart {

// A drawing of half a court figure made of simple shapes, in a design space kSketchWidth by
// kSketchHeight units with y = 0 at the panel's top edge. render() samples it at any pixel size, so
// the same sketch serves both pictures.
//
// Shapes are grouped into parts, drawn in order. A part is outlined in black wherever it borders an
// earlier part or the bare panel, so overlapping shapes of one part (a crown's band and its points)
// read as one piece. Details (eyes, stripes, jewels) are drawn after the outlines and only on the
// inside of the part they were added to.
inline constexpr float kSketchWidth = 48.0f;
inline constexpr float kSketchHeight = 38.0f;

struct Point2 {
    float x;
    float y;
};

enum class Outline { Black, None };

class Sketch {
public:
    // Starts a new part drawn above all earlier ones; later shapes use `fill`.
    Sketch& part(Pixel fill, Outline outline = Outline::Black);
    // Changes the colour of the following shapes of the current part.
    Sketch& colour(Pixel fill);

    Sketch& rect(float left, float top, float right, float bottom);
    Sketch& ellipse(float cx, float cy, float rx, float ry);
    Sketch& polygon(std::initializer_list<Point2> corners);
    // A band `width` units thick along a segment, with round ends.
    Sketch& stroke(Point2 from, Point2 to, float width);

    // One-pixel details on the current part, in their own colour.
    Sketch& line(Point2 from, Point2 to, Pixel ink);
    Sketch& dot(Point2 at, Pixel ink);
    // A filled area drawn as a detail: no outline, only on the current part.
    Sketch& patch(std::initializer_list<Point2> corners, Pixel ink);

    // Pixels of the half at the given size; the bare panel is grey.
    Image render(int width, int height) const;

private:
    enum class Kind { Rect, Ellipse, Polygon, Stroke, Line, Dot };
    struct Shape {
        Kind kind;
        std::vector<Point2> points;  // corners; rect and ellipse keep two, stroke two plus width
        float width = 0;
        Pixel colour;
        int part;
        bool detail;
    };

    Sketch& add(Kind kind, std::vector<Point2> points, float width, Pixel ink, bool detail);
    static bool covers(const Shape& shape, Point2 p);
    // Calls `visit` for each pixel of a width×height half that the shape covers.
    static void visitPixels(const Shape& shape, int width, int height,
                            const std::function<void(int, int)>& visit);

    std::vector<Shape> shapes_;
    std::vector<Outline> outlines_;  // per part
    Pixel fill_ = colour::kWhite;
};

}  // namespace cardart
