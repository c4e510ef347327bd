#pragma once

// The connection to the compositor: connecting, waiting on it (with the program's own pipes
// beside it) and the one error that says it is gone or refused us.

#include <poll.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct wl_display;

namespace tk::platform::wayland {

class Display {
public:
    // `name` empty: $WAYLAND_DISPLAY. Raises WindowSystemError when no compositor answers.
    explicit Display(const std::string& name);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    wl_display* get() const { return display_; }
    const std::string& name() const { return name_; }

    // Runs the handlers of the events already read.
    void dispatchPending();
    // Sends what is queued and waits for the compositor's answer to all of it.
    void roundtrip();
    void flush();
    // Waits until the compositor sends something, one of `others` is ready or `until` comes;
    // then reads and runs what the compositor sent. `others` get their revents.
    void wait(std::optional<std::chrono::steady_clock::time_point> until, std::vector<pollfd>& others);
    // Raises WindowSystemError naming what went wrong with the connection, now and at every
    // later call that touches it.
    [[noreturn]] void fail();

private:
    wl_display* display_ = nullptr;
    std::string name_;
    std::optional<std::string> lost_;
};

}  // namespace tk::platform::wayland
