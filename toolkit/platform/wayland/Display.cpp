#include "toolkit/platform/wayland/Display.h"

#include <wayland-client.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "toolkit/platform/Platform.h"

namespace tk::platform::wayland {

namespace {

// libwayland's own complaints would go to standard error beside our one line; what went
// wrong is said in the error raised instead.
void quiet(const char*, va_list) {}

}  // namespace

Display::Display(const std::string& name) {
    wl_log_set_handler_client(quiet);
    // A paste reader that closes its pipe early, or a compositor gone, must come back as a
    // failed write, not a signal that kills the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    const char* named = std::getenv("WAYLAND_DISPLAY");
    name_ = !name.empty() ? name : named && *named ? named : "wayland-0";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (name_.front() != '/' && (!runtime || !*runtime))
        throw WindowSystemError("cannot connect to the Wayland compositor \"" + name_ +
                                "\": XDG_RUNTIME_DIR is not set");
    display_ = wl_display_connect(name_.c_str());
    if (!display_)
        throw WindowSystemError("cannot connect to the Wayland compositor \"" + name_ +
                                "\": " + std::strerror(errno));
}

Display::~Display() {
    wl_display_disconnect(display_);
}

void Display::fail() {
    if (!lost_) {
        const int error = wl_display_get_error(display_);
        if (error == EPROTO) {
            const wl_interface* interface = nullptr;
            std::uint32_t id = 0;
            const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
            lost_ = "the Wayland compositor \"" + name_ + "\" refused a request (" +
                    (interface ? interface->name : "?") + " error " + std::to_string(code) + ")";
        } else {
            lost_ = "lost the connection to the Wayland compositor \"" + name_ + "\"";
        }
    }
    throw WindowSystemError(*lost_);
}

void Display::dispatchPending() {
    if (lost_ || wl_display_dispatch_pending(display_) < 0) fail();
}

void Display::roundtrip() {
    if (wl_display_roundtrip(display_) < 0) fail();
}

void Display::flush() {
    // A full socket (EAGAIN) is sent later, from the wait; anything else is a lost compositor,
    // which the next wait reports.
    wl_display_flush(display_);
}

void Display::wait(std::optional<std::chrono::steady_clock::time_point> until, std::vector<pollfd>& others) {
    if (lost_) fail();
    while (wl_display_prepare_read(display_) != 0) dispatchPending();
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        fail();
    }
    std::vector<pollfd> fds;
    fds.reserve(others.size() + 1);
    fds.push_back({wl_display_get_fd(display_), POLLIN, 0});
    fds.insert(fds.end(), others.begin(), others.end());
    int timeout = -1;
    if (until) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
        timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(left.count(), 1 << 30)));
    }
    const int ready = poll(fds.data(), fds.size(), timeout);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        if (wl_display_read_events(display_) < 0) fail();
    } else {
        wl_display_cancel_read(display_);
    }
    for (std::size_t i = 0; i < others.size(); ++i) others[i].revents = ready > 0 ? fds[i + 1].revents : 0;
    dispatchPending();
}

}  // namespace tk::platform::wayland
