#pragma once

// One xdg_toplevel per platform window, drawn into shared-memory buffers. The window keeps
// its newest picture in the buffer it last committed; a present draws the changed parts
// into a buffer the compositor has released (brought up to date from the newest), damages
// only those parts, and commits when the compositor's frame callback says it is ready for
// the next one. Where the compositor draws no frame, the window draws its own (ClassicFrame)
// around the client in the same buffer. Sizes here are device pixels; the compositor hears
// logical ones.

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/platform/Platform.h"
#include "toolkit/platform/PresentPlan.h"
#include "toolkit/platform/frame/ClassicFrame.h"
#include "toolkit/platform/wayland/Buffers.h"
#include "toolkit/platform/wayland/Fold.h"
#include "toolkit/platform/wayland/Scale.h"
#include "toolkit/platform/wayland/SurfaceLayout.h"

struct wl_surface;
struct wl_output;
struct wl_callback;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_toplevel_decoration_v1;
struct wp_viewport;
struct wl_subsurface;
struct wp_fractional_scale_v1;
struct wl_array;

namespace tk::platform::wayland {

class WaylandPlatform;

class WaylandWindow final : public Window {
public:
    WaylandWindow(WaylandPlatform& platform, const WindowOptions& options, EventSink& events);
    ~WaylandWindow() override;
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;

    void setCaption(const std::string& utf8) override;
    void moveTo(gfx::Point) override {}
    void place(const Placement&) override {}
    std::optional<gfx::Rect> outerBounds() const override { return std::nullopt; }
    gfx::Size clientSize() const override { return client_; }
    void show() override;
    void hide() override;
    void setInputEnabled(bool enabled) override { inputEnabled_ = enabled; }
    using Window::present;
    void present(const gfx::Canvas& canvas, gfx::Rect area, const CanvasPlacement& placement) override;
    void requestClipboardText() override;
    void setBackground(gfx::Rgb colour) override { background_ = colour; }
    std::optional<int> pixelsPerInch() const override { return scale_.pixelsPerInch(); }
    void setOuterBounds(gfx::Rect outer) override;

    void report(EventData event);

    // From the seat; positions in device pixels of the surface.
    void pointerEntered(gfx::Point at);
    void pointerMoved(gfx::Point at, std::uint32_t time, unsigned modifiers);
    void pointerButton(MouseButton button, bool pressed, std::uint32_t time, std::uint32_t serial,
                       unsigned modifiers);
    void keyboardFocus(bool focused);
    void key(KeyEvent event, bool pressed);
    Scale scale() const { return scale_; }
    // From the platform, once the events at hand are handled: a picture newer than the one
    // committed before the compositor has shown any replaces it.
    void replaceUnshownPicture();

private:
    static void onConfigure(void* self, xdg_surface*, std::uint32_t serial);
    static void onToplevelConfigure(void* self, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                    wl_array* states);
    static void onClose(void* self, xdg_toplevel*);
    static void onFrameDone(void* self, wl_callback*, std::uint32_t);
    static void onEnterOutput(void* self, wl_surface*, wl_output*);
    static void onLeaveOutput(void* self, wl_surface*, wl_output*);
    static void onDecorationMode(void* self, zxdg_toplevel_decoration_v1*, std::uint32_t mode);
    static void onPreferredScale(void* self, wp_fractional_scale_v1*, std::uint32_t in120ths);

    void makeSurface();
    void dropSurface();
    void makeRole();
    void dropRole();
    FrameInsets insets() const;
    gfx::Size surfaceSize() const;
    // The size of the picture kept: the surface's, folded where it is huge.
    gfx::Size pictureSize() const { return fold_.foldedSize(); }
    // The fold for the surface's size, keeping what the form draws where `placement` puts it.
    Fold chooseFold(gfx::Size canvas, const CanvasPlacement& placement) const;
    // The size the window takes when `asked` for: where nothing can stretch a huge window's
    // middle, no more than the largest it keeps unfolded.
    gfx::Size boundClient(gfx::Size asked) const;
    // The buffer the next commit shows, up to date and at the surface's size.
    Buffer& drawing();
    void damage(gfx::Rect area);
    void paintFrame();
    void commitWhenReady();
    void commit();
    // The folded picture shown in pieces over a stretched pixel of the background.
    void commitFolded();
    void hidePieces();
    void dropPieces();
    void rescale();
    gfx::Point toClient(gfx::Point surface) const;

    WaylandPlatform& platform_;
    EventSink& events_;
    const WindowId reportedAs_;
    const bool dialog_;
    WaylandWindow* const owner_;
    std::string appId_;
    std::string caption_;
    ClassicFrame frame_;
    wl_surface* surface_ = nullptr;
    const ScalePath path_;
    wp_viewport* viewport_ = nullptr;                    // on the fractional path
    wp_fractional_scale_v1* fractionalScale_ = nullptr;  // on the fractional path
    std::optional<int> preferred120ths_;                 // the compositor's, once told
    // A huge window's pieces: subsurfaces showing parts of its folded picture.
    struct Piece {
        wl_surface* surface;
        wl_subsurface* subsurface;
        wp_viewport* viewport;
    };
    std::vector<Piece> pieces_;
    Buffers backdrops_;  // the one pixel of background a huge window's middle shows
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    wl_callback* frameCallback_ = nullptr;
    bool onScreen_ = false;  // the compositor has shown a picture of this surface
    Buffers buffers_;
    Buffer* newest_ = nullptr;       // last committed
    Buffer* pending_ = nullptr;      // drawn into, not yet committed
    std::vector<gfx::Rect> damage_;  // in the picture
    Fold fold_;                      // of the surface now
    Fold drawnFold_;                 // of the pictures in newest_ and pending_
    // A new fold's picture waits for the form's next present before it is shown.
    bool awaitingPresent_ = false;

    gfx::Size client_;  // device pixels
    gfx::Size reportedSize_;
    Scale scale_;
    std::vector<wl_output*> outputs_;
    bool serverFrame_ = false;
    bool pendingServerFrame_ = false;
    bool configured_ = false;
    std::optional<gfx::Size> configuredSize_;  // logical, from the latest toplevel configure
    bool shown_ = false;
    bool inputEnabled_ = true;
    bool active_ = false;
    std::optional<gfx::Rgb> background_;
    ShownFrame shownFrame_;

    // The pointer over the frame, and what a press there began.
    gfx::Point pointer_;
    unsigned buttonsHeld_ = 0;
    bool pressedInClient_ = false;
    bool closePressed_ = false;
};

}  // namespace tk::platform::wayland
