#pragma once

// The time the event loop's timers run on. It is the window system's, because a timer's
// wait is the window system's wait: a backend that waits in real time runs on the steady
// clock, the in-memory one for tests on a clock that moves only when its wait pretends to.

#include <chrono>

namespace tk::platform {

using TimePoint = std::chrono::steady_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

class SteadyClock final : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace tk::platform
