/*
 * Keeps one window's picture in shared-memory buffers and hands it to the compositor, at most one
 * picture per frame shown once the first is on screen. Drawing goes into pending_, found or made
 * by drawing(); commit() turns it into newest_, the source that the next buffer is copied from.
 * show() gives the surface its role, and commits wait until the compositor's first configure has
 * come. A configure, a new scale or new bounds changes the size and is reported to the program,
 * whose present() then fills the new picture. fold_ is the layout wanted and drawnFold_ the one
 * the buffer has; they differ until drawing() is called.
 */
#include "toolkit/platform/wayland/WaylandWindow.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "fractional-scale-v1-client-protocol.h"
#include "toolkit/graphics/SystemColors.h"
#include "toolkit/platform/wayland/Seat.h"
#include "toolkit/platform/wayland/WaylandPlatform.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace tk::platform::wayland {
namespace {

// Many small damages cost the compositor more than their bounding box.
constexpr std::size_t kMostDamages = 16;

// A configured size less our own frame's insets can come out at zero or below: 4 pixels wide with
// 8 of borders gives -4, which becomes 1.
gfx::Size atLeastOnePixel(gfx::Size s) {
    return {std::max(1, s.width), std::max(1, s.height)};
}

// One bit per button, so buttonsHeld_ is a set of buttons and zero means that none is down.
unsigned buttonBit(MouseButton button) {
    return 1u << static_cast<unsigned>(button);
}

// A move carries one button though several may be down: left wins over middle, middle over right.
// An empty set would also give right, so pointerMoved checks for that first.
MouseButton heldButton(unsigned held) {
    if (held & buttonBit(MouseButton::Left)) return MouseButton::Left;
    if (held & buttonBit(MouseButton::Middle)) return MouseButton::Middle;
    return MouseButton::Right;
}

}  // namespace

// Makes the surface but no role, so nothing can appear before show(). The frame's owner is settled
// in the body first, since insets(), boundClient() and chooseFold() all depend on it.
WaylandWindow::WaylandWindow(WaylandPlatform& platform, const WindowOptions& options, EventSink& events)
    : platform_(platform),
      events_(events),
      reportedAs_(options.id),
      dialog_(options.dialog),
      owner_(static_cast<WaylandWindow*>(options.transientFor)),
      appId_(options.applicationId),
      caption_(options.caption),
      frame_(options.icon, options.dialog),
      path_(chooseScalePath(platform.fractionalScales() != nullptr, platform.viewporter() != nullptr)),
      backdrops_(platform.shm()),
      buffers_(platform.shm()),
      scale_(platform.startScale()) {
    // Where the compositor offers frames it is asked for one, and told later if it agrees.
    serverFrame_ = pendingServerFrame_ = platform_.decorations() != nullptr;
    // A dialog's size is given for its client already; other windows give outer bounds, from which
    // the frame is taken off. With a server-side frame the insets are zero and the outer size is
    // the client's.
    const gfx::Size asked = dialog_ ? options.dialogClientSize
                                    : gfx::Size{options.outerBounds.width - insets().width(),
                                                options.outerBounds.height - insets().height()};
    client_ = boundClient(asked);
    // Counted as reported, so a first configure that leaves this size alone brings no
    // ClientResized.
    reportedSize_ = client_;
    fold_ = drawnFold_ = chooseFold({}, {});
    makeSurface();
}

// Also called by hide(), so whatever belongs to a surface is made here anew. The listeners are
// static because libwayland keeps the pointer to them, not a copy.
void WaylandWindow::makeSurface() {
    static const wl_surface_listener listener = {.enter = onEnterOutput, .leave = onLeaveOutput};
    surface_ = wl_compositor_create_surface(platform_.compositor());
    wl_surface_add_listener(surface_, &listener, this);
    platform_.registerWindow(*this, surface_);
    // A viewport on every path where offered: a huge window stretches its background with it.
    if (platform_.viewporter()) viewport_ = wp_viewporter_get_viewport(platform_.viewporter(), surface_);
    if (path_ == ScalePath::Fractional) {
        static const wp_fractional_scale_v1_listener scaleListener = {.preferred_scale = onPreferredScale};
        fractionalScale_ =
            wp_fractional_scale_manager_v1_get_fractional_scale(platform_.fractionalScales(), surface_);
        wp_fractional_scale_v1_add_listener(fractionalScale_, &scaleListener, this);
    }
}

// The role must be gone already (dropRole), since xdg-shell forbids destroying a surface under its
// role objects. Pieces, scale and viewport go before the surface they were made for. surface_
// keeps its old value: the caller either makes a new surface at once or is the destructor.
void WaylandWindow::dropSurface() {
    platform_.unregisterWindow(*this, surface_);
    dropPieces();
    if (fractionalScale_) wp_fractional_scale_v1_destroy(fractionalScale_);
    if (viewport_) wp_viewport_destroy(viewport_);
    fractionalScale_ = nullptr;
    viewport_ = nullptr;
    wl_surface_destroy(surface_);
}

// Role first, then surface, as in hide(). The flush sends the requests now; otherwise they would
// sit in the connection's buffer and the window would stay on screen until something else flushed.
WaylandWindow::~WaylandWindow() {
    dropRole();
    pending_ = newest_ = nullptr;
    dropSurface();
    platform_.display().flush();
}

// Zero when the compositor draws the frame, so the other methods can add and subtract insets
// without asking whose frame it is.
FrameInsets WaylandWindow::insets() const {
    return serverFrame_ ? FrameInsets{} : frame_.insets(scale_.pixelsPerInch());
}

// Device pixels of the whole window with its frame, unfolded: for a huge window the buffer holds
// less than this.
gfx::Size WaylandWindow::surfaceSize() const {
    const FrameInsets in = insets();
    return {client_.width + in.width(), client_.height + in.height()};
}

// The sizes asked for by the options, the compositor and setOuterBounds pass through here before
// they become client_.
gfx::Size WaylandWindow::boundClient(gfx::Size asked) const {
    const FrameInsets in = insets();
    return fitClient(scale_, {in.width(), in.height()}, asked, platform_.viewporter() != nullptr);
}

// Decides, per axis, which stretch at the near and far ends the picture keeps. A window that is
// not huge, or a compositor without viewports, gets the whole length. The placement comes from the
// last present, or is empty before the first one.
Fold WaylandWindow::chooseFold(gfx::Size canvas, const CanvasPlacement& placement) const {
    const gfx::Size surface = surfaceSize();
    if (!platform_.viewporter() || !isHuge(surface))
        return {FoldAxis::whole(scale_, surface.width), FoldAxis::whole(scale_, surface.height)};
    const FrameInsets in = insets();
    // The room for the caption grows with the density: 480 pixels at 96 dpi, 720 at 144.
    const int dpi = scale_.pixelsPerInch();
    // Kept near: the form's near part, and room for the caption's icon and text. Kept far:
    // the form's far part, where it has one, the frame's far border and the close button.
    const int nearX = std::max(in.left + std::min(placement.split.x, canvas.width), 480 * dpi / 96);
    const int nearY = in.top + std::min(placement.split.y, canvas.height);
    // A canvas no wider than the split has no far part, so the far stretch begins at the right
    // border.
    int farX = placement.split.x < canvas.width ? in.left + placement.farStart.x : surface.width - in.right;
    const int farY =
        placement.split.y < canvas.height ? in.top + placement.farStart.y : surface.height - in.bottom;
    // Our close button must lie in the kept far part, with a border's width to its left: with a
    // border of 4 and a button starting at 39970, the far part begins at 39966 or earlier.
    if (!serverFrame_) farX = std::min(farX, frame_.closeButton(surface, dpi).left - in.right);
    return {FoldAxis::fold(scale_, surface.width, nearX, farX),
            FoldAxis::fold(scale_, surface.height, nearY, farY)};
}

// Over the frame, or in a drag that has left the window, the result is negative or beyond the
// client's size.
gfx::Point WaylandWindow::toClient(gfx::Point surface) const {
    const FrameInsets in = insets();
    return {surface.x - in.left, surface.y - in.top};
}

// Events for the program go through here, because noteReported() is what lets waitForEvents
// return; an event pushed without it could wait until the timeout.
void WaylandWindow::report(EventData event) {
    events_.push({reportedAs_, std::move(event)});
    platform_.noteReported();
}

// Title, parent, size limits and decoration mode are sent before the commit at the end, so the
// compositor knows them when it chooses the first size.
void WaylandWindow::makeRole() {
    static const xdg_surface_listener surfaceListener = {.configure = onConfigure};
    static const xdg_toplevel_listener toplevelListener = {
        .configure = onToplevelConfigure,
        .close = onClose,
        .configure_bounds = [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
        .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
    };
    xdgSurface_ = xdg_wm_base_get_xdg_surface(platform_.shell(), surface_);
    xdg_surface_add_listener(xdgSurface_, &surfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_title(toplevel_, caption_.c_str());
    if (!appId_.empty()) xdg_toplevel_set_app_id(toplevel_, appId_.c_str());
    // An owner has a toplevel only while it is shown; a hidden one leaves this window without a
    // parent.
    if (owner_ && owner_->toplevel_) xdg_toplevel_set_parent(toplevel_, owner_->toplevel_);
    // Equal minimum and maximum tell the compositor that the dialog is not to be resized.
    // setOuterBounds renews both when the program changes the size.
    if (dialog_) {
        const gfx::Size outer = surfaceSize();
        const int w = scale_.toLogicalCeil(outer.width), h = scale_.toLogicalCeil(outer.height);
        xdg_toplevel_set_min_size(toplevel_, w, h);
        xdg_toplevel_set_max_size(toplevel_, w, h);
    }
    if (platform_.decorations()) {
        static const zxdg_toplevel_decoration_v1_listener decorationListener = {.configure =
                                                                                    onDecorationMode};
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(platform_.decorations(), toplevel_);
        zxdg_toplevel_decoration_v1_add_listener(decoration_, &decorationListener, this);
        zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    // The commit carries no buffer: xdg-shell wants an empty first commit and answers with a
    // configure. Until that is acknowledged no buffer may be attached, and configured_ holds
    // commitWhenReady back.
    configured_ = false;
    wl_surface_commit(surface_);
}

// Decoration, toplevel, xdg_surface: the protocols require this order. Dropping the frame callback
// keeps onFrameDone from being called for a window that is gone, and keeps a stale one from
// blocking the next show's commits. The null checks let the destructor call this for a window that
// was not shown.
void WaylandWindow::dropRole() {
    if (frameCallback_) wl_callback_destroy(frameCallback_);
    frameCallback_ = nullptr;
    onScreen_ = false;
    if (decoration_) zxdg_toplevel_decoration_v1_destroy(decoration_);
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
    decoration_ = nullptr;
    toplevel_ = nullptr;
    xdgSurface_ = nullptr;
    configured_ = false;
}

// Nothing is visible on return: the first configure draws the picture if need be and commits it.
void WaylandWindow::show() {
    if (shown_) return;
    shown_ = true;
    makeRole();
    platform_.display().flush();
}

void WaylandWindow::hide() {
    if (!shown_) return;
    shown_ = false;
    dropRole();
    // A fresh surface for the next show: the compositor passes the keyboard on only when a
    // surface goes, and the window that had it has it no more.
    dropSurface();
    // The new surface has entered no output yet. With the list empty the window keeps its scale
    // until the compositor says otherwise.
    outputs_.clear();
    makeSurface();
    // Reported here rather than left to the seat: the surface that had the focus is gone. Should
    // keyboardFocus(false) still be called, it finds active_ false and reports nothing twice.
    if (active_) {
        active_ = false;
        report(Deactivated{});
    }
    // What the next show commits first: the newest picture, drawn again into a fresh buffer.
    if (newest_ || pending_) {
        // drawing() copies newest_ into a pending buffer. The damage must cover the whole of it,
        // since the new surface has no earlier contents. The commit itself waits for the next
        // configure.
        const gfx::Size size = drawing().size();
        damage({0, 0, size.width, size.height});
    }
    platform_.display().flush();
}

// The toplevel's title goes to the compositor; our own frame must be repainted as well. Before the
// first picture there is nothing to repaint, for drawing() paints the frame with caption_ when it
// makes one.
void WaylandWindow::setCaption(const std::string& utf8) {
    caption_ = utf8;
    if (toplevel_) xdg_toplevel_set_title(toplevel_, caption_.c_str());
    if (!serverFrame_ && (newest_ || pending_)) {
        paintFrame();
        commitWhenReady();
    }
    platform_.display().flush();
}

// Gives the buffer that the next commit will show. A pending one of the right size and fold is
// used on, so several changes share one commit. Otherwise a free buffer is taken and filled from
// the latest picture, so callers need draw only what changed.
Buffer& WaylandWindow::drawing() {
    const gfx::Size size = pictureSize();
    if (pending_ && pending_->size() == size && drawnFold_ == fold_) return *pending_;
    Buffer* source = pending_ ? pending_ : newest_;
    // Both buffers are excluded: newest_ may still be read by the compositor, and either may be
    // the source copied from below.
    Buffer& target = buffers_.free(size, {newest_, pending_});
    const gfx::Rgb face = background_.value_or(gfx::systemColor(gfx::SystemColor::BtnFace));
    // A picture folded otherwise is no source: the form draws all of it again first.
    const bool refold = drawnFold_ != fold_ && (drawnFold_.folded() || fold_.folded());
    drawnFold_ = fold_;
    // With an equal size no damage is added: the copied pixels are the ones already shown or
    // already in the damage list.
    if (source && source->size() == size && !refold) {
        target.copyFrom(*source, {0, 0, size.width, size.height});
    } else {
        // A new size: the picture stays where it was, the client's new parts show the background.
        const FrameInsets in = insets();
        target.fill({0, 0, size.width, size.height}, face);
        if (source && !refold)
            target.copyFrom(*source, gfx::Rect{in.left, in.top, client_.width, client_.height});
        // After a refold the buffer holds just background and frame. awaitingPresent_ keeps it
        // from being committed, and the cleared shownFrame_ tells the next plan that nothing of
        // the canvas is there.
        if (source && refold) {
            shownFrame_ = {};
            awaitingPresent_ = true;
        }
        // Set before paintFrame(), which calls drawing() itself: with pending_ and drawnFold_
        // already new, that inner call returns at once instead of starting another buffer.
        pending_ = &target;
        shownFrame_.beyond.reset();
        paintFrame();
        damage({0, 0, size.width, size.height});
    }
    pending_ = &target;
    return target;
}

// Areas are in the buffer's pixels, so a folded picture's are folded too. They gather until the
// next commit.
void WaylandWindow::damage(gfx::Rect area) {
    if (area.empty()) return;
    // The list holds 16 at most: the 17th area replaces them with the one box around all 17, and
    // counting starts again from there.
    if (damage_.size() >= kMostDamages) {
        gfx::Rect all = damage_.front();
        for (const gfx::Rect& r : damage_) all = all.united(r);
        damage_.assign(1, all.united(area));
        return;
    }
    damage_.push_back(area);
}

namespace {

// The frame's pixels straight into the buffer being drawn.
class BufferFrameSurface final : public FrameSurface {
public:
    explicit BufferFrameSurface(Buffer& buffer) : buffer_(buffer) {}
    void fill(gfx::Rect area, gfx::Rgb colour) override { buffer_.fill(area, colour); }
    // Clips to the buffer and copies row by row, skipping the part of the source that was cut off.
    // Ten pixels wide at x = -3 leaves 7, read from the source's column 3 on and written at column
    // 0.
    void put(const gfx::Canvas& pixels, gfx::Point at) override {
        const gfx::Rect to = gfx::Rect{at.x, at.y, pixels.width(), pixels.height()}.intersected(
            {0, 0, buffer_.size().width, buffer_.size().height});
        for (int y = to.top; y < to.bottom(); ++y)
            std::copy_n(pixels.pixels() +
                            static_cast<std::size_t>(y - at.y) * static_cast<std::size_t>(pixels.width()) +
                            (to.left - at.x),
                        to.width, buffer_.row(y) + to.left);
    }

private:
    Buffer& buffer_;
};

}  // namespace

// Draws into the pending buffer and adds the damage; the commit is left to the caller, who follows
// with commitWhenReady().
void WaylandWindow::paintFrame() {
    if (serverFrame_) return;
    Buffer& target = drawing();
    const int dpi = scale_.pixelsPerInch();
    BufferFrameSurface surface(target);
    frame_.paint(surface, target.size(), dpi, {caption_, active_, closePressed_}, platform_.captionFont(dpi));
    const gfx::Size size = target.size();
    const FrameInsets in = insets();
    // Four strips instead of the whole picture, so that a new caption does not damage the client.
    // For 300 by 200 with a top of 24 and other borders of 4, the sides are 4 by 176 from y = 24
    // and the bottom is 300 by 4 at y = 196.
    damage({0, 0, size.width, in.top});
    damage({0, in.top, in.left, size.height - in.top});
    damage({size.width - in.right, in.top, in.right, size.height - in.top});
    damage({0, size.height - in.bottom, size.width, in.bottom});
}

void WaylandWindow::present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) {
    // The order matters: drawing() compares fold_ with drawnFold_, so the fold comes first; and
    // drawing() may clear shownFrame_, so the plan is made after it.
    fold_ = chooseFold(canvas.size(), placement);
    Buffer& target = drawing();
    const PresentPlan plan = planPresent(shownFrame_, {client_, canvas.size(), area, placement, background_});
    const FrameInsets in = insets();
    for (const CanvasPlacement::Part& part : plan.screen.copies) {
        const gfx::Rect to =
            gfx::Rect{part.client.x, part.client.y, part.canvas.width, part.canvas.height}.intersected(
                {0, 0, client_.width, client_.height});
        // Where the picture keeps it: all of it, unless the window is huge.
        for (const Fold::Kept& kept : fold_.keptParts(to.translated(in.left, in.top))) {
            // From the window back to the canvas: take off the frame, then the part's place in the
            // client, then add its place in the canvas. With a left border of 4, a part at client
            // x 100 and canvas x 50, window x 114 is canvas x 60.
            const int canvasLeft = part.canvas.left + (kept.window.left - in.left - part.client.x);
            const int canvasTop = part.canvas.top + (kept.window.top - in.top - part.client.y);
            // Row by row, because canvas and picture differ in row length; a pixel is 4 bytes in
            // both.
            for (int y = 0; y < kept.window.height; ++y)
                std::memcpy(
                    target.row(kept.folded.top + y) + kept.folded.left,
                    canvas.pixels() +
                        static_cast<std::size_t>(canvasTop + y) * static_cast<std::size_t>(canvas.width()) +
                        canvasLeft,
                    static_cast<std::size_t>(kept.window.width) * 4);
            damage(kept.folded);
        }
    }
    if (background_)
        for (const gfx::Rect& fill : plan.screen.fills) {
            // Clipped to the client before the frame's offset is added, so that a fill cannot
            // paint over the border, then carried into the folded picture.
            const gfx::Rect cut = fold_.toFolded(
                fill.intersected({0, 0, client_.width, client_.height}).translated(in.left, in.top));
            target.fill(cut, *background_);
            damage(cut);
        }
    // The canvas is in the picture now, so a commit held back since a refold may go. This must
    // precede commitWhenReady(), which tests it.
    awaitingPresent_ = false;
    shownFrame_ = plan.shown;
    commitWhenReady();
}

// Called after each change to the picture. While the window is unconfigured or a frame is still
// outstanding, the picture stays in pending_ and later drawing joins it; onConfigure and
// onFrameDone try again. This paces the window to one commit per frame.
void WaylandWindow::commitWhenReady() {
    if (!configured_ || !pending_ || frameCallback_ || !toplevel_ || awaitingPresent_) return;
    commit();
}

void WaylandWindow::replaceUnshownPicture() {
    // The start's pictures come a few events apart (the first page, then the caption and the
    // focus once the window is active), all before the compositor's first drawing of it: its
    // first drawing then shows the finished start, a frame sooner. Only once the events at
    // hand are handled, so that they share one buffer; after the first drawing, one picture
    // per frame shown.
    if (!configured_ || !pending_ || !frameCallback_ || onScreen_ || !toplevel_ || awaitingPresent_) return;
    // commit() stores a callback of its own in frameCallback_, so the old one goes first; its
    // answer would otherwise be taken for the new picture's.
    wl_callback_destroy(frameCallback_);
    frameCallback_ = nullptr;
    commit();
}

// Needs a pending picture. What is set on the surface takes effect together at wl_surface_commit,
// so scale, viewport, buffer and damage cannot be seen apart.
void WaylandWindow::commit() {
    static const wl_callback_listener frameListener = {.done = onFrameDone};
    if (drawnFold_.folded()) {
        commitFolded();
    } else {
        hidePieces();
        const SurfaceLayout layout = layoutSurface(path_, scale_, toLogical(scale_, pending_->size()));
        wl_surface_set_buffer_scale(surface_, layout.bufferScale);
        if (viewport_) {
            // A destination of -1 by -1 unsets the viewport's, which matters after a folded
            // picture had stretched this surface.
            const gfx::Size to = layout.viewport.value_or(gfx::Size{-1, -1});
            wp_viewport_set_destination(viewport_, to.width, to.height);
        }
        wl_surface_attach(surface_, pending_->get(), 0, 0);
        for (const gfx::Rect& r : damage_)
            wl_surface_damage_buffer(surface_, r.left, r.top, r.width, r.height);
    }
    damage_.clear();
    // Asked for before the commit, because a frame callback belongs to the commit that follows it.
    frameCallback_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frameCallback_, &frameListener, this);
    wl_surface_commit(surface_);
    // The compositor may read this buffer from now on, so it is marked held, and with pending_
    // empty the next drawing() takes another and copies from this one.
    newest_ = pending_;
    newest_->held = true;
    pending_ = nullptr;
    platform_.display().flush();
}

// Shows a huge window from a small buffer: subsurfaces show the picture's kept parts, each cropped
// by its viewport, over a one-pixel background stretched to the full size. Subsurfaces start out
// synchronized, so their commits here wait for the parent's in commit() and all appear together. A
// fold is chosen only where viewports and subsurfaces are offered, so both can be used unchecked.
void WaylandWindow::commitFolded() {
    const std::vector<FoldPiece> pieces = foldPieces(drawnFold_);
    // The list grows to the largest number needed and is kept; pieces beyond this picture's number
    // are unmapped below with a null buffer.
    while (pieces_.size() < pieces.size()) {
        Piece piece{wl_compositor_create_surface(platform_.compositor()), nullptr, nullptr};
        piece.subsurface =
            wl_subcompositor_get_subsurface(platform_.subcompositor(), piece.surface, surface_);
        piece.viewport = wp_viewporter_get_viewport(platform_.viewporter(), piece.surface);
        // Input goes to the window's own surface, in its coordinates, as when it is not huge.
        wl_region* none = wl_compositor_create_region(platform_.compositor());
        wl_surface_set_input_region(piece.surface, none);
        wl_region_destroy(none);
        pieces_.push_back(piece);
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        if (i >= pieces.size()) {
            wl_surface_attach(piece.surface, nullptr, 0, 0);
            wl_surface_commit(piece.surface);
            continue;
        }
        const FoldPiece& part = pieces[i];
        // Position and destination are in the parent's logical units, the source in the buffer's
        // pixels.
        wl_subsurface_set_position(piece.subsurface, part.shown.left, part.shown.top);
        wp_viewport_set_source(piece.viewport, wl_fixed_from_int(part.source.left),
                               wl_fixed_from_int(part.source.top), wl_fixed_from_int(part.source.width),
                               wl_fixed_from_int(part.source.height));
        wp_viewport_set_destination(piece.viewport, part.shown.width, part.shown.height);
        // With a scale of 1 the viewport does all the scaling, and its source rectangle counts
        // buffer pixels directly.
        wl_surface_set_buffer_scale(piece.surface, 1);
        wl_surface_attach(piece.surface, pending_->get(), 0, 0);
        // Every piece shows the same buffer, so damage is cut to the part this piece shows.
        for (const gfx::Rect& r : damage_)
            if (const gfx::Rect cut = r.intersected(part.source); !cut.empty())
                wl_surface_damage_buffer(piece.surface, cut.left, cut.top, cut.width, cut.height);
        wl_surface_commit(piece.surface);
    }
    // The window's own surface: one pixel of the background over the whole window.
    Buffer& backdrop = backdrops_.free({1, 1}, {});
    backdrop.fill({0, 0, 1, 1}, background_.value_or(gfx::systemColor(gfx::SystemColor::BtnFace)));
    backdrop.held = true;
    wl_surface_set_buffer_scale(surface_, 1);
    wp_viewport_set_destination(viewport_, drawnFold_.x.logicalLength(), drawnFold_.y.logicalLength());
    wl_surface_attach(surface_, backdrop.get(), 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, 1, 1);
}

void WaylandWindow::hidePieces() {
    // Unmapped with the window's next commit, kept for the next time it is huge.
    for (const Piece& piece : pieces_) {
        wl_surface_attach(piece.surface, nullptr, 0, 0);
        wl_surface_commit(piece.surface);
    }
}

// Pieces belong to the surface they were made under. Emptying the list makes commitFolded create
// new ones under the next surface.
void WaylandWindow::dropPieces() {
    for (const Piece& piece : pieces_) {
        wp_viewport_destroy(piece.viewport);
        wl_subsurface_destroy(piece.subsurface);
        wl_surface_destroy(piece.surface);
    }
    pieces_.clear();
}

// The picture has had its frame: onScreen_ ends the replacing of unshown pictures, and whatever
// was drawn in the meantime is committed now.
void WaylandWindow::onFrameDone(void* self, wl_callback* callback, std::uint32_t) {
    auto& w = *static_cast<WaylandWindow*>(self);
    wl_callback_destroy(callback);
    w.frameCallback_ = nullptr;
    w.onScreen_ = true;
    w.commitWhenReady();
}

// Only remembers the size, in logical units; it counts once onConfigure closes the group of
// events. A zero leaves the choice to us, and the client keeps its size.
void WaylandWindow::onToplevelConfigure(void* self, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                        wl_array*) {
    auto& w = *static_cast<WaylandWindow*>(self);
    if (width > 0 && height > 0)
        w.configuredSize_ = gfx::Size{width, height};
    else
        w.configuredSize_.reset();
}

// Kept aside until onConfigure, so that the change of frame and the new size are taken up
// together.
void WaylandWindow::onDecorationMode(void* self, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
    static_cast<WaylandWindow*>(self)->pendingServerFrame_ =
        mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}

// Takes up what the preceding events stored: first the frame, as the insets depend on it, then the
// size, the fold, the report and the picture. The acknowledgement precedes any commit made for
// this configure.
void WaylandWindow::onConfigure(void* self, xdg_surface* surface, std::uint32_t serial) {
    auto& w = *static_cast<WaylandWindow*>(self);
    xdg_surface_ack_configure(surface, serial);
    const bool frameChanged = w.serverFrame_ != w.pendingServerFrame_;
    if (frameChanged) {
        // Our own frame comes or goes around the same client: the whole picture moves.
        const gfx::Size client = w.client_;
        w.serverFrame_ = w.pendingServerFrame_;
        w.client_ = client;
        // With neither buffer left, drawing() has no source and starts from background and frame,
        // instead of copying a client that sits at the old offset.
        w.pending_ = nullptr;
        w.newest_ = nullptr;
    }
    // The configured size includes our frame: 800 by 600 at scale 2 is 1600 by 1200 pixels, and
    // insets of 8 by 30 leave a client of 1592 by 1170. Dialogs keep their own size.
    if (w.configuredSize_ && !w.dialog_) {
        const FrameInsets in = w.insets();
        w.client_ =
            w.boundClient(atLeastOnePixel({w.scale_.toDevice(w.configuredSize_->width) - in.width(),
                                           w.scale_.toDevice(w.configuredSize_->height) - in.height()}));
    }
    w.fold_ = w.chooseFold(w.shownFrame_.canvas, w.shownFrame_.placement);
    const bool first = !w.configured_;
    w.configured_ = true;
    if (w.client_ != w.reportedSize_) {
        w.reportedSize_ = w.client_;
        w.report(ClientResized{w.client_});
    }
    // Drawn without waiting for the program, so that there is a picture to commit in the new size;
    // on the first configure this is what brings the window up.
    if (first || frameChanged || w.drawnFold_ != w.fold_ ||
        (w.newest_ && w.newest_->size() != w.pictureSize()))
        w.drawing();
    w.commitWhenReady();
}

void WaylandWindow::onClose(void* self, xdg_toplevel*) {
    // Closing is reported even while input is disabled: the program decides what it means.
    static_cast<WaylandWindow*>(self)->report(CloseRequested{});
}

// A window can lie on several outputs at once, hence a list; rescale() takes the largest scale
// among them.
void WaylandWindow::onEnterOutput(void* self, wl_surface*, wl_output* output) {
    auto& w = *static_cast<WaylandWindow*>(self);
    w.outputs_.push_back(output);
    w.rescale();
}

void WaylandWindow::onLeaveOutput(void* self, wl_surface*, wl_output* output) {
    auto& w = *static_cast<WaylandWindow*>(self);
    std::erase(w.outputs_, output);
    w.rescale();
}

void WaylandWindow::onPreferredScale(void* self, wp_fractional_scale_v1*, std::uint32_t in120ths) {
    auto& w = *static_cast<WaylandWindow*>(self);
    // 180 stands for a scale of 1.5. The cap of 7680, a scale of 64, is applied while the number
    // is unsigned, so the cast cannot overflow.
    w.preferred120ths_ = static_cast<int>(std::min<std::uint32_t>(in120ths, 120 * 64));
    w.rescale();
}

void WaylandWindow::rescale() {
    // The compositor's preferred scale where it tells one, else drawn for the sharpest output
    // the window is on; off every output, and told nothing, it keeps its scale.
    if (outputs_.empty() && !preferred120ths_) return;
    int factor = 1;
    for (wl_output* output : outputs_) factor = std::max(factor, platform_.outputScale(output));
    const Scale next = chooseScale(path_, preferred120ths_, factor);
    if (next == scale_) return;
    // The same logical size at the new scale.
    const gfx::Size logical = toLogical(scale_, surfaceSize());
    scale_ = next;
    fold_ = chooseFold(shownFrame_.canvas, shownFrame_.placement);
    const gfx::Size outer{scale_.toDevice(logical.width), scale_.toDevice(logical.height)};
    // client_ is left as it is: the program gets the suggested bounds, and the size changes when
    // it calls setOuterBounds or a configure comes.
    report(DensityChanged{scale_.pixelsPerInch(), gfx::Rect{0, 0, outer.width, outer.height}});
}

// Uses the size alone, as Wayland does not let a program place its toplevels.
void WaylandWindow::setOuterBounds(gfx::Rect outer) {
    const FrameInsets in = insets();
    client_ = boundClient({outer.width - in.width(), outer.height - in.height()});
    fold_ = chooseFold(shownFrame_.canvas, shownFrame_.placement);
    // A dialog's limits are its size, so they must move along or the compositor would hold it to
    // the old one.
    if (toplevel_ && dialog_) {
        const gfx::Size size = surfaceSize();
        xdg_toplevel_set_min_size(toplevel_, scale_.toLogicalCeil(size.width),
                                  scale_.toLogicalCeil(size.height));
        xdg_toplevel_set_max_size(toplevel_, scale_.toLogicalCeil(size.width),
                                  scale_.toLogicalCeil(size.height));
    }
    if (client_ != reportedSize_) {
        reportedSize_ = client_;
        report(ClientResized{client_});
    }
    if (newest_ || pending_) {
        drawing();
        commitWhenReady();
    }
}

void WaylandWindow::requestClipboardText() {
    platform_.requestClipboardText(*this);
}

// Button events bring no position; pointerButton relies on the one stored here and in
// pointerMoved.
void WaylandWindow::pointerEntered(gfx::Point at) {
    pointer_ = at;
}

// Moves are reported only during a drag that began in the client; plain hovering just updates the
// position.
void WaylandWindow::pointerMoved(gfx::Point at, std::uint32_t time, unsigned modifiers) {
    pointer_ = at;
    if (!buttonsHeld_ || !pressedInClient_ || !inputEnabled_) return;
    report(MouseMoved{{toClient(at), heldButton(buttonsHeld_), modifiers, time}});
}

// A first press on our own frame is handled here and stays out of buttonsHeld_; the close button
// waits for its release; the rest goes to the client.
void WaylandWindow::pointerButton(MouseButton button, bool pressed, std::uint32_t time, std::uint32_t serial,
                                  unsigned modifiers) {
    const int dpi = scale_.pixelsPerInch();
    // The frame is tested just for the first button down, so a further press during a client drag
    // stays the client's even over the border.
    if (pressed && !buttonsHeld_ && !closePressed_ && !serverFrame_) {
        const ClassicFrame::Part part = frame_.hit(pointer_, surfaceSize(), dpi);
        if (part != ClassicFrame::Part::Client) {
            Seat* seat = platform_.seat();
            if (button != MouseButton::Left || !toplevel_ || !seat) return;
            if (part == ClassicFrame::Part::Caption) {
                // The compositor runs the move from here and wants the serial of the press that
                // began it. The press is not recorded, so a release arriving later is ignored
                // below.
                xdg_toplevel_move(toplevel_, seat->get(), serial);
            } else if (part == ClassicFrame::Part::Border && !dialog_) {
                if (const std::uint32_t edges = frame_.resizeEdges(pointer_, surfaceSize(), dpi))
                    xdg_toplevel_resize(toplevel_, seat->get(), serial, edges);
            } else if (part == ClassicFrame::Part::CloseButton) {
                closePressed_ = true;
                paintFrame();
                commitWhenReady();
            }
            platform_.display().flush();
            return;
        }
    }
    // The release decides: still over the button it asks to close, dragged off it does nothing.
    // The button is painted raised before the report.
    if (!pressed && closePressed_) {
        if (button != MouseButton::Left) return;
        closePressed_ = false;
        paintFrame();
        commitWhenReady();
        if (frame_.hit(pointer_, surfaceSize(), dpi) == ClassicFrame::Part::CloseButton)
            report(CloseRequested{});
        return;
    }
    const MouseEvent mouse{toClient(pointer_), button, modifiers, time};
    if (pressed) {
        // Settled by the first button and kept until the last one is up, so a drag belongs to the
        // client throughout. Disabled input is still tracked, which keeps the set right when input
        // is enabled again.
        if (!buttonsHeld_) pressedInClient_ = true;
        buttonsHeld_ |= buttonBit(button);
        if (pressedInClient_ && inputEnabled_) report(MousePressed{mouse});
        return;
    }
    if (!(buttonsHeld_ & buttonBit(button))) return;
    buttonsHeld_ &= ~buttonBit(button);
    // Read before it is cleared, or the last button's release would not be reported.
    const bool inClient = pressedInClient_;
    if (!buttonsHeld_) pressedInClient_ = false;
    if (inClient && inputEnabled_) report(MouseReleased{mouse});
}

// Repeats are dropped, so Activated and Deactivated alternate. Our caption is repainted before the
// report because its look depends on active_.
void WaylandWindow::keyboardFocus(bool focused) {
    if (focused == active_) return;
    active_ = focused;
    if (!serverFrame_ && (newest_ || pending_)) {
        paintFrame();
        commitWhenReady();
    }
    if (focused)
        report(Activated{});
    else
        report(Deactivated{});
}

void WaylandWindow::key(KeyEvent event, bool pressed) {
    if (!inputEnabled_) return;
    if (pressed)
        report(KeyPressed{std::move(event)});
    else
        report(KeyReleased{std::move(event)});
}

}  // namespace tk::platform::wayland
