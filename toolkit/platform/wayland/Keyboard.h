#pragma once

// Keys as the compositor's keymap gives them (xkbcommon): their keysyms, the modifiers, and
// the text they type, dead keys and Compose sequences included, by the tables of the user's
// locale. Raw keycodes never decide anything.

#include <chrono>
#include <cstdint>
#include <optional>

#include "toolkit/platform/Event.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace tk::platform::wayland {

class Keyboard {
public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The compositor's keymap, as text in `fd`; false when it cannot be read.
    bool setKeymap(int fd, std::uint32_t size);
    void setModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                      std::uint32_t group);

    struct Press {
        KeyEvent event;
        bool repeats = false;
        bool closesWindow = false;  // Alt+F4
    };
    // `key` is wl_keyboard's (evdev) code; nothing without a keymap.
    std::optional<Press> press(std::uint32_t key);
    KeyEvent release(std::uint32_t key) const;

    // How a held key repeats (wl_keyboard.repeat_info); a rate of 0 means it does not.
    void setRepeat(int perSecond, int delayMs) {
        rate_ = perSecond;
        delay_ = std::chrono::milliseconds(delayMs);
    }
    int repeatRate() const { return rate_; }
    std::chrono::milliseconds repeatDelay() const { return delay_; }

    // Shift, Ctrl and Alt as they are held now.
    unsigned modifiers() const;

private:
    Key keyOf(std::uint32_t code, std::uint32_t pressed) const;
    void openCompose();

    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    xkb_compose_table* composeTable_ = nullptr;
    xkb_compose_state* compose_ = nullptr;
    bool composeTried_ = false;
    int rate_ = 25;
    std::chrono::milliseconds delay_{600};
};

}  // namespace tk::platform::wayland
