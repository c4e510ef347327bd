/*
 * Connects to a compositor, binds the globals the toolkit uses, and runs the event loop for its
 * windows. The constructor collects the globals through onGlobal and throws when a required one is
 * absent; the others stay null and are tested before use here. Windows register their surface in
 * windows_, which is how the Seat finds the window an event is for. waitForEvents then drives
 * everything: it dispatches protocol events, key repeats and clipboard transfers until something
 * has been reported or the timeout ends.
 */
#include "toolkit/platform/wayland/WaylandPlatform.h"

#include <sys/stat.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "fractional-scale-v1-client-protocol.h"
#include "toolkit/platform/posix/ExecutablePath.h"
#include "toolkit/platform/wayland/Seat.h"
#include "toolkit/platform/wayland/WaylandWindow.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace tk::platform {

// Looks for the socket without connecting, so openWaylandPlatform can still fail after this
// returned true.
bool waylandDisplayNamed() {
    // A name left over from another session, whose socket is gone, is no Wayland display.
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) return false;
    std::string path = name;
    // An absolute name is the socket's path itself; any other is taken relative to the runtime
    // directory, so wayland-0 with /run/user/1000 gives /run/user/1000/wayland-0. Without that
    // directory a relative name leads nowhere.
    if (path.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime) return false;
        path = std::string(runtime) + "/" + path;
    }
    struct stat file {};
    return stat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode);
}

std::unique_ptr<Platform> openWaylandPlatform(const std::string& displayName) {
    return std::make_unique<wayland::WaylandPlatform>(displayName);
}

}  // namespace tk::platform

namespace tk::platform::wayland {
namespace {

// A compositor may treat a client that leaves pings unanswered as hung. The answer goes out during
// dispatch, so the program has to keep coming back to waitForEvents.
const xdg_wm_base_listener shellListener = {
    .ping = [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); },
};

// Asking for a higher version than the compositor offers is a protocol error, and a higher one
// than wanted could bring events the listeners have no handler for. With 4 wanted, an offer of 6
// binds 4 and an offer of 3 binds 3.
template <typename T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

}  // namespace

WaylandPlatform::WaylandPlatform(const std::string& displayName) : display_(displayName) {
    static const wl_registry_listener listener = {.global = onGlobal, .global_remove = onGlobalRemove};
    registry_ = wl_display_get_registry(display_.get());
    wl_registry_add_listener(registry_, &listener, this);
    // The globals, then what they tell at once (the outputs' scales, the seat's devices).
    display_.roundtrip();
    // The first trip delivers the globals and binds them; what the bound objects send in reply
    // comes with this second one. Without it startScale would still see every output at 1.
    display_.roundtrip();
    const char* missing = !compositor_ ? "wl_compositor"
                          : !shm_      ? "wl_shm"
                          : !shell_    ? "xdg_wm_base"
                                       : nullptr;
    if (missing)
        throw WindowSystemError("the Wayland compositor \"" + display_.name() + "\" lacks " + missing);
}

// The seat goes first, while the connection and the globals its objects came from still exist. The
// caption fonts are dropped while the engine that opened them is alive, and the last flush sends
// the destroy requests queued here.
WaylandPlatform::~WaylandPlatform() {
    seat_.reset();
    captionFonts_.clear();
    for (const auto& output : outputs_) wl_output_destroy(output->output);
    if (decorations_) zxdg_decoration_manager_v1_destroy(decorations_);
    if (fractionalScales_) wp_fractional_scale_manager_v1_destroy(fractionalScales_);
    if (viewporter_) wp_viewporter_destroy(viewporter_);
    if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
    if (dataDevices_) wl_data_device_manager_destroy(dataDevices_);
    if (shell_) xdg_wm_base_destroy(shell_);
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
    display_.flush();
}

// Called once for each global, in whatever order the compositor announces them, and again later
// when one is added, such as a monitor plugged in. Interfaces not named here are ignored.
void WaylandPlatform::onGlobal(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t version) {
    auto& p = *static_cast<WaylandPlatform*>(self);
    const std::string_view kind(interface);
    if (kind == wl_compositor_interface.name) {
        // Version 4 brings wl_surface.damage_buffer, which the Seat uses for its cursor surface.
        p.compositor_ = bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (kind == wl_shm_interface.name) {
        p.shm_ = bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (kind == xdg_wm_base_interface.name) {
        p.shell_ = bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 2);
        xdg_wm_base_add_listener(p.shell_, &shellListener, &p);
    } else if (kind == zxdg_decoration_manager_v1_interface.name) {
        p.decorations_ = bind<zxdg_decoration_manager_v1>(registry, name,
                                                          zxdg_decoration_manager_v1_interface, version, 1);
    } else if (kind == wl_subcompositor_interface.name) {
        p.subcompositor_ = bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, 1);
    } else if (kind == wp_viewporter_interface.name) {
        p.viewporter_ = bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (kind == wp_fractional_scale_manager_v1_interface.name) {
        p.fractionalScales_ = bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (kind == wl_data_device_manager_interface.name) {
        p.dataDevices_ =
            bind<wl_data_device_manager>(registry, name, wl_data_device_manager_interface, version, 3);
        // The clipboard needs both the data device manager and the seat, and either may be
        // announced first. Both branches attach, so the later one passes the complete pair.
        if (p.seat_) p.clipboard_.attach(p.dataDevices_, p.seat_->get());
    } else if (kind == wl_seat_interface.name && !p.seat_) {
        // Only the first seat is used; further ones fall through unbound. Version 5 covers the
        // keyboard's repeat_info and the pointer's frame events.
        p.seat_ = std::make_unique<Seat>(p, bind<wl_seat>(registry, name, wl_seat_interface, version, 5));
        p.clipboard_.attach(p.dataDevices_, p.seat_->get());
    } else if (kind == wl_output_interface.name) {
        static const wl_output_listener listener = {
            .geometry = [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                           std::int32_t, const char*, const char*, std::int32_t) {},
            .mode =
                [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
                   std::int32_t) {
                    // An output may list several modes; only the one in use is kept.
                    if (flags & WL_OUTPUT_MODE_CURRENT) static_cast<Output*>(data)->mode = {width, height};
                },
            .done = [](void*, wl_output*) {},
            .scale = [](void* data, wl_output*,
                        std::int32_t factor) { static_cast<Output*>(data)->scale = std::max(1, factor); },
            .name = [](void*, wl_output*, const char*) {},
            .description = [](void*, wl_output*, const char*) {},
        };
        // The listener keeps the Output's address as its user data. Each Output is therefore
        // allocated on its own, so that it stays in place when the vector grows.
        p.outputs_.push_back(std::make_unique<Output>(
            Output{bind<wl_output>(registry, name, wl_output_interface, version, 2), name, 1, {}}));
        wl_output_add_listener(p.outputs_.back()->output, &listener, p.outputs_.back().get());
    }
}

// A removal tells only the registry's number for the global, which is why each Output stores it as
// its name. The number of anything that is not an output matches no entry and changes nothing.
void WaylandPlatform::onGlobalRemove(void* self, wl_registry*, std::uint32_t name) {
    auto& p = *static_cast<WaylandPlatform*>(self);
    std::erase_if(p.outputs_, [&](const std::unique_ptr<Output>& output) {
        if (output->name != name) return false;
        wl_output_destroy(output->output);
        return true;
    });
}

std::string WaylandPlatform::executablePath() const {
    return posix::runningExecutablePath();
}

std::optional<gfx::Size> WaylandPlatform::desktopSize() const {
    // The first output's mode, in device pixels as the forms are laid out: what the
    // compositor tells of its screens.
    for (const auto& output : outputs_)
        if (output->mode.width > 0) return output->mode;
    // No output has told its current mode, or there is none.
    return std::nullopt;
}

// The largest factor among all outputs, for use before it is known which one a window is on:
// outputs at 1 and 2 give 2. It is 1 when there are no outputs.
Scale WaylandPlatform::startScale() const {
    int factor = 1;
    for (const auto& output : outputs_) factor = std::max(factor, output->scale);
    return Scale::integral(factor);
}

// An output that is not in the list, such as one already removed, counts as 1.
int WaylandPlatform::outputScale(wl_output* output) const {
    for (const auto& o : outputs_)
        if (o->output == output) return o->scale;
    return 1;
}

// Fonts are opened on first use, one per density, and kept until the platform is destroyed. If
// opening throws, the entry stays empty and the next call tries again.
const gfx::Font& WaylandPlatform::captionFont(int pixelsPerInch) {
    auto& font = captionFonts_[pixelsPerInch];
    if (!font) {
        if (!fonts_) fonts_ = gfx::openDefaultFontEngine();
        font = fonts_->open(captionFontSpec(pixelsPerInch));
    }
    return *font;
}

std::unique_ptr<Window> WaylandPlatform::createWindow(const WindowOptions& options, EventSink& events) {
    return std::make_unique<WaylandWindow>(*this, options, events);
}

void WaylandPlatform::registerWindow(WaylandWindow& window, wl_surface* surface) {
    windows_[surface] = &window;
}

// Cuts every way back to the window: lookup by surface, the seat's focus pointers, and clipboard
// requests, whose callback holds a reference to it. It must run while the window still exists.
void WaylandPlatform::unregisterWindow(WaylandWindow& window, wl_surface* surface) {
    windows_.erase(surface);
    if (seat_) seat_->forget(window);
    clipboard_.cancel(&window);
}

WaylandWindow* WaylandPlatform::windowOf(wl_surface* surface) const {
    const auto found = windows_.find(surface);
    return found == windows_.end() ? nullptr : found->second;
}

void WaylandPlatform::setClipboardText(const std::string& utf8) {
    // The compositor checks the serial of a recent input before it accepts a new selection;
    // without a seat there is none and 0 is sent.
    clipboard_.setText(utf8, seat_ ? seat_->lastInputSerial() : 0);
    display_.flush();
}

void WaylandPlatform::requestClipboardText(WaylandWindow& window) {
    // The callback captures the window by reference. The window's address also identifies the
    // request, so that unregisterWindow can cancel it.
    clipboard_.requestText(&window, [&window](std::optional<std::string> utf8) {
        window.report(ClipboardTextArrived{std::move(utf8)});
    });
    display_.flush();
}

// Returns once something has been reported or the timeout has passed; without a timeout only a
// report ends it. The flag is cleared on entry, so reports from before the call do not count.
void WaylandPlatform::waitForEvents(std::optional<std::chrono::milliseconds> timeout) {
    using Clock = std::chrono::steady_clock;
    const std::optional<Clock::time_point> deadline =
        timeout ? std::optional(Clock::now() + *timeout) : std::nullopt;
    reported_ = false;
    for (;;) {
        // Events that are already queued are handled before any waiting, since nothing new need
        // arrive on the socket to announce them.
        display_.dispatchPending();
        if (seat_) seat_->repeatDue();
        if (reported_) return;
        const auto now = Clock::now();
        // Checked after the dispatch, so a timeout of 0 still handles what is pending and then
        // returns without waiting.
        if (deadline && now >= *deadline) return;
        std::optional<Clock::time_point> wake = deadline;
        // The wait ends at the earliest of the caller's deadline, the next key repeat and the
        // clipboard's deadline. With 500 ms left and a repeat due in 40, it wakes after 40 and
        // goes round again if nothing was reported. With none of the three, wake stays empty.
        for (const auto& other : {seat_ ? seat_->nextRepeat() : std::nullopt, clipboard_.nextDeadline()})
            if (other) wake = wake ? std::min(*wake, *other) : *other;
        for (const auto& [surface, window] : windows_) window->replaceUnshownPicture();
        // The descriptors are asked for anew in each round, as transfers start and end between
        // waits. The same vector goes to service, which finds in it what the wait filled in.
        std::vector<pollfd> pipes = clipboard_.pollFds();
        display_.wait(wake, pipes);
        clipboard_.service(pipes);
        // The wait may have ended because a repeat fell due, so it is delivered now and the call
        // can return without another round.
        if (seat_) seat_->repeatDue();
        if (reported_) return;
    }
}

}  // namespace tk::platform::wayland
