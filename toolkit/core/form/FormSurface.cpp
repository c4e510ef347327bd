#include "toolkit/core/form/FormSurface.h"

#include <algorithm>

#include "toolkit/core/controls/TControl.h"

namespace tk {

void FormSurface::fit(const FormScrollBars& bars) {
    if (const auto [extent, placement] = layout(bars); extent != canvas_.size() || placement != placement_) {
        canvas_.resize(extent);
        placement_ = placement;
        invalidateAll();
    }
}

std::pair<gfx::Size, platform::CanvasPlacement> FormSurface::layout(const FormScrollBars& bars) const {
    // Beyond the controls there is only the form's colour. A bar across one direction sits
    // at the far edge of the other: the canvas holds the content and then the bar, cut
    // between them, so that the bar shows at the edge and nothing spans the gap.
    const gfx::Rect view = bars.viewport();
    const auto direction = [](int viewExtent, int clientExtent, int range, bool barAtFarEdge) {
        const int content = std::clamp(range, 0, viewExtent);
        struct {
            int size, split, farStart;
        } d{content, content, content};
        if (barAtFarEdge) d = {content + clientExtent - viewExtent, content, viewExtent};
        return d;
    };
    const auto x = direction(view.width, client_.width, bars.horizontal().range, bars.vertical().shown);
    const auto y = direction(view.height, client_.height, bars.vertical().range, bars.horizontal().shown);
    return {{x.size, y.size}, {{x.split, y.split}, {x.farStart, y.farStart}}};
}

void FormSurface::invalidate(gfx::Rect clientArea) {
    dirty_ = dirty_.united(clientArea.intersected({0, 0, client_.width, client_.height}));
}

void FormSurface::paintPending(platform::Window& window, const TControl& content) {
    if (dirty_.empty()) return;
    if (const gfx::Rgb background = colorToRgb(content.Color()); background != toldBackground_) {
        window.setBackground(background);
        toldBackground_ = background;
    }
    // An empty area still goes to the window: a new canvas size changes what shows beyond it.
    const gfx::Rect area = placement_.toCanvas(canvas_.size(), dirty_);
    dirty_ = {};
    {
        gfx::ClipScope scope(canvas_, {0, 0}, area);
        content.paint(canvas_);
    }
    window.present(canvas_, area, placement_);
}

gfx::Rect FormSurface::contentArea(const FormScrollBars& bars) const {
    // The content ends at the cut; what lies beyond it is the bars'.
    return bars.viewport().intersected({0, 0, placement_.split.x, placement_.split.y});
}

}  // namespace tk
