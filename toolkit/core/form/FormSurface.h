#pragma once

// The form's surface: the client area as drawn. It keeps the canvas the client is drawn
// into, the area that waits to be drawn again, and hands what was drawn to the window.
//
// The canvas covers only the parts of the client that can show more than the form's colour
// (the controls' extent, and a scroll bar at the far edge, placed there from a cut in the
// canvas); the window shows that colour elsewhere, so that a maximized, very wide or very
// tall window costs what the content does.

#include <optional>
#include <utility>

#include "toolkit/core/form/FormScrollBars.h"
#include "toolkit/graphics/Canvas.h"
#include "toolkit/platform/CanvasPlacement.h"
#include "toolkit/platform/Platform.h"

namespace tk {

class TControl;

class FormSurface {
public:
    gfx::Size clientSize() const { return client_; }
    // The window's client changed size; fit() follows once the bars know it.
    void setClientSize(gfx::Size client) { client_ = client; }
    // Sizes the canvas for the content and the bars shown, and places its parts; a change
    // has everything drawn anew.
    void fit(const FormScrollBars& bars);

    // Asks for an area of the client to be drawn again.
    void invalidate(gfx::Rect clientArea);
    void invalidateAll() { dirty_ = {0, 0, client_.width, client_.height}; }

    // Draws what became dirty since the last call, with `content`'s paint on its own colour,
    // and hands it to the window.
    void paintPending(platform::Window& window, const TControl& content);

    // Where the content shows in the canvas: the bars' viewport, up to the cut.
    gfx::Rect contentArea(const FormScrollBars& bars) const;
    // Where the client's top-left corner lies in the canvas for what shows at its far edge.
    gfx::Point farOrigin() const {
        return {placement_.split.x - placement_.farStart.x, placement_.split.y - placement_.farStart.y};
    }

    const gfx::Canvas& canvas() const { return canvas_; }

private:
    // The canvas's size and where it shows: the content's extent, and a scroll bar at the
    // client's far edge placed there without the canvas spanning the client to reach it.
    std::pair<gfx::Size, platform::CanvasPlacement> layout(const FormScrollBars& bars) const;

    gfx::Size client_;
    gfx::Canvas canvas_;
    platform::CanvasPlacement placement_;
    std::optional<gfx::Rgb> toldBackground_;
    gfx::Rect dirty_;
};

}  // namespace tk
