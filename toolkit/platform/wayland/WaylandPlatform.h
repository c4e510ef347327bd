#pragma once

// The platform on libwayland-client. How it works: the globals the program needs are bound
// at start (the compositor, shared memory, xdg-shell, the seat, the clipboard's manager,
// server-side decorations where offered, the outputs and their scales); waitForEvents polls
// the connection beside the clipboard's pipes, runs the handlers of what arrived, and returns
// once one of them reported an event to the program (or a held key repeated, or the time
// ran out).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/graphics/FontEngine.h"
#include "toolkit/platform/Platform.h"
#include "toolkit/platform/wayland/Clipboard.h"
#include "toolkit/platform/wayland/Display.h"
#include "toolkit/platform/wayland/OpenWaylandPlatform.h"
#include "toolkit/platform/wayland/Scale.h"

struct wl_compositor;
struct wl_subcompositor;
struct wl_shm;
struct wl_output;
struct wl_registry;
struct wl_surface;
struct wl_data_device_manager;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;

namespace tk::platform::wayland {

class Seat;
class WaylandWindow;

class WaylandPlatform final : public Platform {
public:
    explicit WaylandPlatform(const std::string& displayName);
    ~WaylandPlatform() override;

    std::string executablePath() const override;
    std::optional<gfx::Size> desktopSize() const override;
    int pixelsPerInch() const override { return startScale().pixelsPerInch(); }
    std::unique_ptr<Window> createWindow(const WindowOptions& options, EventSink& events) override;
    void waitForEvents(std::optional<std::chrono::milliseconds> timeout) override;
    void setClipboardText(const std::string& utf8) override;

    Display& display() { return display_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_subcompositor* subcompositor() const { return subcompositor_; }
    wl_shm* shm() const { return shm_; }
    xdg_wm_base* shell() const { return shell_; }
    zxdg_decoration_manager_v1* decorations() const { return decorations_; }
    Seat* seat() const { return seat_.get(); }
    // Where both are offered: what shows a huge window without keeping all its pixels.
    wp_viewporter* viewporter() const { return subcompositor_ ? viewporter_ : nullptr; }
    wp_fractional_scale_manager_v1* fractionalScales() const { return fractionalScales_; }
    // The scale windows start at: the largest of the outputs'.
    Scale startScale() const;
    // The scale of an output the compositor named; 1 for one it did not.
    int outputScale(wl_output* output) const;
    const gfx::Font& captionFont(int pixelsPerInch);

    void registerWindow(WaylandWindow& window, wl_surface* surface);
    void unregisterWindow(WaylandWindow& window, wl_surface* surface);
    // The program's window drawn on `surface`; null for any other surface.
    WaylandWindow* windowOf(wl_surface* surface) const;
    void requestClipboardText(WaylandWindow& window);
    // A window reported an event to the program: the wait may end.
    void noteReported() { reported_ = true; }

private:
    struct Output {
        wl_output* output;
        std::uint32_t name;
        int scale = 1;
        gfx::Size mode;
    };
    static void onGlobal(void* self, wl_registry*, std::uint32_t name, const char* interface,
                         std::uint32_t version);
    static void onGlobalRemove(void* self, wl_registry*, std::uint32_t name);

    Display display_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    xdg_wm_base* shell_ = nullptr;
    wl_data_device_manager* dataDevices_ = nullptr;
    zxdg_decoration_manager_v1* decorations_ = nullptr;
    wp_viewporter* viewporter_ = nullptr;
    wp_fractional_scale_manager_v1* fractionalScales_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;
    std::unique_ptr<Seat> seat_;
    Clipboard clipboard_;
    std::unordered_map<wl_surface*, WaylandWindow*> windows_;
    std::shared_ptr<gfx::FontEngine> fonts_;
    std::unordered_map<int, std::shared_ptr<const gfx::Font>> captionFonts_;
    bool reported_ = false;
};

}  // namespace tk::platform::wayland
