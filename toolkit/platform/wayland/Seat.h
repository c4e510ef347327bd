#pragma once

// The user's pointer and keyboard (one wl_seat): routes their events to the window they
// belong to, repeats a held key as the compositor's repeat_info says, shows the default
// arrow from the cursor theme, and remembers the serial of the latest input, which setting
// the clipboard needs.

#include <chrono>
#include <cstdint>
#include <optional>

#include "toolkit/platform/Event.h"
#include "toolkit/platform/wayland/Keyboard.h"

struct wl_seat;
struct wl_pointer;
struct wl_keyboard;
struct wl_surface;
struct wl_shm;
struct wl_compositor;
struct wl_cursor_theme;
struct wl_array;

namespace tk::platform::wayland {

class WaylandPlatform;
class WaylandWindow;

class Seat {
public:
    using Clock = std::chrono::steady_clock;

    Seat(WaylandPlatform& platform, wl_seat* seat);
    ~Seat();
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    wl_seat* get() const { return seat_; }
    std::uint32_t lastInputSerial() const { return lastSerial_; }
    // The window is going away: nothing is routed to it any more.
    void forget(const WaylandWindow& window);

    // A held key's next repeat, and reporting the repeats that are due.
    std::optional<Clock::time_point> nextRepeat() const;
    void repeatDue();

private:
    static void onCapabilities(void* self, wl_seat*, std::uint32_t capabilities);
    static void onPointerEnter(void* self, wl_pointer*, std::uint32_t serial, wl_surface*, int x, int y);
    static void onPointerLeave(void* self, wl_pointer*, std::uint32_t serial, wl_surface*);
    static void onPointerMotion(void* self, wl_pointer*, std::uint32_t time, int x, int y);
    static void onPointerButton(void* self, wl_pointer*, std::uint32_t serial, std::uint32_t time,
                                std::uint32_t button, std::uint32_t state);
    static void onKeymap(void* self, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size);
    static void onKeyboardEnter(void* self, wl_keyboard*, std::uint32_t serial, wl_surface*, wl_array*);
    static void onKeyboardLeave(void* self, wl_keyboard*, std::uint32_t serial, wl_surface*);
    static void onKey(void* self, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
                      std::uint32_t state);
    static void onModifiers(void* self, wl_keyboard*, std::uint32_t serial, std::uint32_t depressed,
                            std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    static void onRepeatInfo(void* self, wl_keyboard*, std::int32_t rate, std::int32_t delay);
    void showArrow(std::uint32_t serial);
    void stopRepeat() { repeating_.reset(); }

    WaylandPlatform& platform_;
    wl_seat* seat_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    Keyboard keys_;
    WaylandWindow* pointerFocus_ = nullptr;
    WaylandWindow* keyboardFocus_ = nullptr;
    std::uint32_t lastSerial_ = 0;

    struct Repeat {
        std::uint32_t key;
        KeyEvent event;
        Clock::time_point next;
    };
    std::optional<Repeat> repeating_;

    wl_cursor_theme* cursorTheme_ = nullptr;
    wl_surface* cursorSurface_ = nullptr;
    int cursorScale_ = 1;
};

}  // namespace tk::platform::wayland
