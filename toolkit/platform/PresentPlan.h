#pragma once

// What presenting a frame takes, worked out once for every backend. A backend keeps the
// pixels last presented, at the canvas's size, so that it can show them again whenever its
// window system asks (an expose, a WM_PAINT) without the core painting; the client beyond
// the canvas it fills with the background, never keeps. The plan says what to store in the
// kept pixels, what to copy from them to the window and what to fill; the backend carries it
// out with a few primitives of its own. Copying only what changed and filling only what the
// window does not show yet keeps a present cheap, and no pixel the canvas covers is ever
// filled first, so nothing flickers.

#include <optional>
#include <vector>

#include "toolkit/graphics/Canvas.h"
#include "toolkit/graphics/Geometry.h"
#include "toolkit/platform/CanvasPlacement.h"

namespace tk::platform {

// What a window shows of the frames presented to it, as far as the next plan needs to know.
struct ShownFrame {
    gfx::Size canvas;  // the size of the kept pixels
    CanvasPlacement placement;
    // The colour all of the client beyond the canvas shows; none while that is not known
    // (before the first fill, or after the window system showed something else there).
    std::optional<gfx::Rgb> beyond;

    friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
};

struct PresentRequest {
    // The client, or more where the backend's idea of it may lag behind the window system's:
    // copies and fills are cut to it.
    gfx::Size window;
    gfx::Size canvas;
    gfx::Rect area;  // what changed, in canvas coordinates
    CanvasPlacement placement;
    std::optional<gfx::Rgb> background;  // none: the backend has no colour to fill with yet
};

// Pixels to put on the window, none of them overlapping another.
struct ScreenUpdate {
    std::vector<CanvasPlacement::Part> copies;  // from the kept pixels
    std::vector<gfx::Rect> fills;               // with the background, in client coordinates

    friend bool operator==(const ScreenUpdate&, const ScreenUpdate&) = default;
};

struct PresentPlan {
    bool newKeptSize = false;  // the kept pixels are made anew at the canvas's size, first
    gfx::Rect store;           // of the canvas into the kept pixels, before the copies; may be empty
    ScreenUpdate screen;
    ShownFrame shown;  // what the window shows once the plan is carried out
};

PresentPlan planPresent(const ShownFrame& shown, const PresentRequest& next);

// What the window system asks to have shown again, `area` in client coordinates: all of it
// from the kept pixels and the background the backend has now, nothing stored.
ScreenUpdate planRepaint(const ShownFrame& shown, gfx::Rect area, std::optional<gfx::Rgb> background);

}  // namespace tk::platform
