#pragma once

// When a start has drawn all it draws, as another X client sees it: the last DAMAGE report on
// the root window of the first burst of drawing after the start, a burst ending with a pause
// longer than any within one start's drawing. For the programs on an X server, and for a
// Wayland compositor that draws into one.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace bench {

using Clock = std::chrono::steady_clock;

class DamageBurst {
public:
    // Longer than any pause inside one start's drawing (weston draws at most every 16.7 ms).
    static constexpr auto kBurstEnds = std::chrono::milliseconds(300);
    static constexpr auto kStartLimit = std::chrono::seconds(20);

    explicit DamageBurst(Display* x) : x_(x) {
        int errorBase = 0;
        if (!XDamageQueryExtension(x_, &damageEvent_, &errorBase))
            throw std::runtime_error("the X server has no DAMAGE extension");
        XDamageCreate(x_, DefaultRootWindow(x_), XDamageReportRawRectangles);
        XSync(x_, False);
    }

    // Forgets what was drawn before: call before the start.
    void drain() {
        XSync(x_, False);
        while (XPending(x_)) {
            XEvent event;
            XNextEvent(x_, &event);
        }
    }

    // The burst's last report, if anything was drawn within kStartLimit of `started`; the
    // other events go to `other`.
    std::optional<Clock::time_point> last(Clock::time_point started,
                                          const std::function<void(const XEvent&)>& other = {}) {
        std::optional<Clock::time_point> lastDamage;
        for (;;) {
            const auto deadline = lastDamage ? *lastDamage + kBurstEnds : started + kStartLimit;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{ConnectionNumber(x_), POLLIN, 0};
            if (!XPending(x_) && (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0))
                return lastDamage;
            while (XPending(x_)) {
                XEvent event;
                XNextEvent(x_, &event);
                if (event.type == damageEvent_ + XDamageNotify)
                    lastDamage = Clock::now();
                else if (other)
                    other(event);
            }
        }
    }

private:
    Display* x_;
    int damageEvent_ = 0;
};

}  // namespace bench
