#include "toolkit/platform/PresentPlan.h"

namespace tk::platform {

PresentPlan planPresent(const ShownFrame& shown, const PresentRequest& next) {
    PresentPlan plan;
    const gfx::Rect window{0, 0, next.window.width, next.window.height};
    plan.newKeptSize = next.canvas != shown.canvas;
    plan.store = next.area.intersected({0, 0, next.canvas.width, next.canvas.height});
    // Parts that moved show all they kept, not only what changed.
    const bool moved = next.placement != shown.placement;
    if (moved)
        plan.screen.copies = next.placement.parts(next.canvas, window);
    else if (!plan.store.empty())
        plan.screen.copies = next.placement.parts(
            next.canvas, next.placement.toClient(next.canvas, plan.store).intersected(window));
    // What showed beyond a larger canvas, or beyond the parts where they were, stays on screen
    // until it is filled.
    const bool beyondStale = plan.newKeptSize || moved || shown.beyond != next.background;
    if (beyondStale && next.background) plan.screen.fills = next.placement.uncovered(next.canvas, window);
    plan.shown = {next.canvas, next.placement, next.background};
    return plan;
}

ScreenUpdate planRepaint(const ShownFrame& shown, gfx::Rect area, std::optional<gfx::Rgb> background) {
    ScreenUpdate update{shown.placement.parts(shown.canvas, area), {}};
    if (background) update.fills = shown.placement.uncovered(shown.canvas, area);
    return update;
}

}  // namespace tk::platform
