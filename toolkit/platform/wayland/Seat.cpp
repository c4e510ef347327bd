/*
 * Turns one wl_seat's events into calls on the window that has the pointer or the keyboard.
 * onCapabilities creates and drops the device objects as devices come and go; their static
 * callbacks get the Seat back as user data. Enter and leave events set the two focus pointers, and
 * later motion, button and key events go to whichever window is stored there, or nowhere when it
 * is null. Key events pass through keys_ first, which also supplies the modifiers for pointer
 * events. The protocol only reports press and release, so a held key is kept in repeating_ and
 * replayed by repeatDue, which the platform's wait loop calls.
 */
#include "toolkit/platform/wayland/Seat.h"

#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdlib>

#include "toolkit/platform/wayland/WaylandPlatform.h"
#include "toolkit/platform/wayland/WaylandWindow.h"

namespace tk::platform::wayland {
namespace {

// The arrow at one logical pixel; themes offer it in several sizes.
constexpr int kCursorSize = 24;

std::optional<MouseButton> mouseButton(std::uint32_t button) {
    switch (button) {
        case BTN_LEFT:
            return MouseButton::Left;
        case BTN_MIDDLE:
            return MouseButton::Middle;
        case BTN_RIGHT:
            return MouseButton::Right;
        default:
            return std::nullopt;  // extra buttons mean nothing here
    }
}

// Each axis is scaled on its own and rounded down: at scale 1.5 an x of 2560 (10 logical pixels in
// 1/256ths) becomes device pixel 15.
gfx::Point devicePoint(const WaylandWindow& window, wl_fixed_t x, wl_fixed_t y) {
    return {window.scale().toDeviceFromFixed(x), window.scale().toDeviceFromFixed(y)};
}

}  // namespace

Seat::Seat(WaylandPlatform& platform, wl_seat* seat) : platform_(platform), seat_(seat) {
    // libwayland keeps the pointer to the listener rather than a copy, so it must be static.
    // Events that are of no use still need an empty handler, because libwayland aborts when an
    // event arrives for a null entry.
    static const wl_seat_listener listener = {
        .capabilities = onCapabilities,
        .name = [](void*, wl_seat*, const char*) {},
    };
    wl_seat_add_listener(seat_, &listener, this);
}

Seat::~Seat() {
    if (cursorSurface_) wl_surface_destroy(cursorSurface_);
    if (cursorTheme_) wl_cursor_theme_destroy(cursorTheme_);
    if (pointer_) wl_pointer_release(pointer_);
    if (keyboard_) wl_keyboard_release(keyboard_);
    wl_seat_release(seat_);
}

// Must run before the window is destroyed, since both focus pointers are plain and do not own it.
// The repeat ends with the keyboard focus, as its events have no other window to go to.
void Seat::forget(const WaylandWindow& window) {
    if (pointerFocus_ == &window) pointerFocus_ = nullptr;
    if (keyboardFocus_ == &window) {
        keyboardFocus_ = nullptr;
        stopRepeat();
    }
}

// The compositor sends the full set of capabilities each time it changes, so each bit is compared
// with the object held: a missing bit drops the object, a new bit creates one, and an unchanged
// bit does nothing.
void Seat::onCapabilities(void* self, wl_seat* seat, std::uint32_t capabilities) {
    auto& s = *static_cast<Seat*>(self);
    // The seat's last pointer or keyboard went (unplugged, or a virtual one ended): its object
    // gets no more events, and the next device that comes needs a new one.
    if (!(capabilities & WL_SEAT_CAPABILITY_POINTER) && s.pointer_) {
        // Release came with seat version 3; an older seat's objects can only be forgotten.
        if (wl_pointer_get_version(s.pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
            wl_pointer_release(s.pointer_);
        else
            wl_pointer_destroy(s.pointer_);
        s.pointer_ = nullptr;
        s.pointerFocus_ = nullptr;
    }
    if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && s.keyboard_) {
        // With the device gone no leave event can be relied on, so one is played here: it stops
        // the repeat and tells the focused window that it lost the keyboard. It has to come before
        // keyboard_ is cleared.
        onKeyboardLeave(self, s.keyboard_, 0, nullptr);
        if (wl_keyboard_get_version(s.keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
            wl_keyboard_release(s.keyboard_);
        else
            wl_keyboard_destroy(s.keyboard_);
        s.keyboard_ = nullptr;
    }
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !s.pointer_) {
        static const wl_pointer_listener listener = {
            .enter = onPointerEnter,
            .leave = onPointerLeave,
            .motion = onPointerMotion,
            .button = onPointerButton,
            .axis = [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
            .frame = [](void*, wl_pointer*) {},
            .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
            .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
            .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
            .axis_value120 = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
        };
        s.pointer_ = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(s.pointer_, &listener, &s);
    }
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !s.keyboard_) {
        static const wl_keyboard_listener listener = {
            .keymap = onKeymap,
            .enter = onKeyboardEnter,
            .leave = onKeyboardLeave,
            .key = onKey,
            .modifiers = onModifiers,
            .repeat_info = onRepeatInfo,
        };
        s.keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(s.keyboard_, &listener, &s);
    }
}

// The serial must be that of the pointer's enter event, or the compositor ignores the cursor. The
// theme is loaded again only when the scale differs from the last one, so moving between windows
// of the same scale costs no loading.
void Seat::showArrow(std::uint32_t serial) {
    // The cursor is drawn at a whole factor even on a fractional scale: a window at 1.25 gives 2,
    // so the theme is asked for 48 pixels and shown at buffer scale 2.
    const int scale = pointerFocus_ ? pointerFocus_->scale().bufferFactor() : 1;
    if (!cursorTheme_ || cursorScale_ != scale) {
        if (cursorTheme_) wl_cursor_theme_destroy(cursorTheme_);
        const char* theme = std::getenv("XCURSOR_THEME");
        cursorTheme_ =
            wl_cursor_theme_load(theme && *theme ? theme : nullptr, kCursorSize * scale, platform_.shm());
        cursorScale_ = scale;
    }
    wl_cursor* arrow = cursorTheme_ ? wl_cursor_theme_get_cursor(cursorTheme_, "left_ptr") : nullptr;
    if (!arrow || arrow->image_count == 0) return;  // no theme here: the compositor's own pointer shows
    wl_cursor_image* image = arrow->images[0];
    if (!cursorSurface_) cursorSurface_ = wl_compositor_create_surface(platform_.compositor());
    wl_surface_set_buffer_scale(cursorSurface_, scale);
    wl_surface_attach(cursorSurface_, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage_buffer(cursorSurface_, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(cursorSurface_);
    // The hotspot is given in logical pixels while the image counts buffer pixels: at scale 2 a
    // hotspot of 8 is sent as 4.
    wl_pointer_set_cursor(pointer_, serial, cursorSurface_,
                          static_cast<std::int32_t>(image->hotspot_x) / scale,
                          static_cast<std::int32_t>(image->hotspot_y) / scale);
}

void Seat::onPointerEnter(void* self, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                          wl_fixed_t y) {
    auto& s = *static_cast<Seat*>(self);
    // The focus is set before showArrow, which reads the window's scale from it. A surface that is
    // not registered gives null, and motion and buttons over it are then dropped.
    s.pointerFocus_ = surface ? s.platform_.windowOf(surface) : nullptr;
    s.showArrow(serial);
    if (s.pointerFocus_) s.pointerFocus_->pointerEntered(devicePoint(*s.pointerFocus_, x, y));
}

void Seat::onPointerLeave(void* self, wl_pointer*, std::uint32_t, wl_surface*) {
    static_cast<Seat*>(self)->pointerFocus_ = nullptr;
}

void Seat::onPointerMotion(void* self, wl_pointer*, std::uint32_t time, wl_fixed_t x, wl_fixed_t y) {
    auto& s = *static_cast<Seat*>(self);
    if (s.pointerFocus_)
        s.pointerFocus_->pointerMoved(devicePoint(*s.pointerFocus_, x, y), time, s.keys_.modifiers());
}

void Seat::onPointerButton(void* self, wl_pointer*, std::uint32_t serial, std::uint32_t time,
                           std::uint32_t button, std::uint32_t state) {
    auto& s = *static_cast<Seat*>(self);
    const bool pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
    // Only a press updates the serial. It is stored before the button is looked up, so a press of
    // an extra button counts as the latest input too.
    if (pressed) s.lastSerial_ = serial;
    const auto which = mouseButton(button);
    if (s.pointerFocus_ && which)
        s.pointerFocus_->pointerButton(*which, pressed, time, serial, s.keys_.modifiers());
}

void Seat::onKeymap(void* self, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
    auto& s = *static_cast<Seat*>(self);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) s.keys_.setKeymap(fd, size);
    // The descriptor belongs to the receiver, so it is closed even for a format that is not read.
    // setKeymap must therefore be done with it when it returns.
    close(fd);
}

void Seat::onKeyboardEnter(void* self, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*) {
    auto& s = *static_cast<Seat*>(self);
    s.lastSerial_ = serial;
    s.keyboardFocus_ = surface ? s.platform_.windowOf(surface) : nullptr;
    if (s.keyboardFocus_) s.keyboardFocus_->keyboardFocus(true);
}

void Seat::onKeyboardLeave(void* self, wl_keyboard*, std::uint32_t, wl_surface* surface) {
    auto& s = *static_cast<Seat*>(self);
    s.stopRepeat();
    // A null surface, as onCapabilities passes, stands for the window that has the focus now. A
    // leave that names another window still reaches that window but keeps the current focus.
    WaylandWindow* left = surface ? s.platform_.windowOf(surface) : s.keyboardFocus_;
    if (left == s.keyboardFocus_) s.keyboardFocus_ = nullptr;
    if (left) left->keyboardFocus(false);
}

void Seat::onKey(void* self, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key,
                 std::uint32_t state) {
    auto& s = *static_cast<Seat*>(self);
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        s.lastSerial_ = serial;
        auto press = s.keys_.press(key);
        // The press has already gone through keys_ and its serial is stored, even when there is no
        // window to receive it.
        if (!press || !s.keyboardFocus_) return;
        if (press->closesWindow) {
            // No compositor closes windows on Alt+F4 for us; the classic system did.
            s.stopRepeat();
            s.keyboardFocus_->report(CloseRequested{});
            return;
        }
        // The event is copied into the repeat before it is moved into the window's key call below,
        // so this order matters. A new repeating key replaces the one before it, and a key that
        // does not repeat ends it.
        if (press->repeats && s.keys_.repeatRate() > 0)
            s.repeating_ = Repeat{key, press->event, Clock::now() + s.keys_.repeatDelay()};
        else
            s.stopRepeat();
        s.keyboardFocus_->key(std::move(press->event), true);
    } else {
        // Releasing some other key leaves the repeat running: with A held and then B, letting go
        // of A does not stop B.
        if (s.repeating_ && s.repeating_->key == key) s.stopRepeat();
        if (s.keyboardFocus_) s.keyboardFocus_->key(s.keys_.release(key), false);
    }
}

void Seat::onModifiers(void* self, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                       std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
    static_cast<Seat*>(self)->keys_.setModifiers(depressed, latched, locked, group);
}

void Seat::onRepeatInfo(void* self, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
    static_cast<Seat*>(self)->keys_.setRepeat(rate, delay);
}

// Lets the platform's wait wake in time for the next repeat; nothing when no key is repeating.
std::optional<Seat::Clock::time_point> Seat::nextRepeat() const {
    if (!repeating_) return std::nullopt;
    return repeating_->next;
}

void Seat::repeatDue() {
    if (!repeating_ || !keyboardFocus_) return;
    // The next time is counted from the one that was due, so small delays do not add up. At 25 per
    // second the step is 40 ms: a repeat due at 600 and taken at 610 sets the next to 640, but one
    // taken at 700 sets it to 700, and the missed ones are dropped.
    const auto now = Clock::now();
    if (now < repeating_->next) return;
    // One repeat per wait: a program slow to take them does not get a burst.
    repeating_->next = std::max(repeating_->next + std::chrono::milliseconds(1000 / keys_.repeatRate()), now);
    keyboardFocus_->key(repeating_->event, true);
}

}  // namespace tk::platform::wayland
