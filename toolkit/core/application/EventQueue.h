#pragma once

// The program's one event queue: what the window system reported, the program's own posted
// requests (quit) and timers that came due, taken one at a time.
//
// Order: a request the program posts answers the event it was handling, so it is taken
// before window-system events that were queued but not yet taken (a backend may report
// several at once); among themselves, posted requests and other entries keep the order in
// which they arrived.

#include <deque>
#include <optional>
#include <variant>

#include "toolkit/platform/Event.h"

namespace tk {

struct QuitRequest {};
struct TimerDue {
    int timer = 0;
};

using QueuedEvent = std::variant<platform::Event, TimerDue, QuitRequest>;

class EventQueue final : public platform::EventSink {
public:
    void push(platform::Event event) override { arrived_.emplace_back(std::move(event)); }
    void pushTimer(TimerDue due) { arrived_.emplace_back(due); }
    void postQuit() { posted_.emplace_back(QuitRequest{}); }

    bool empty() const { return posted_.empty() && arrived_.empty(); }
    std::optional<QueuedEvent> take();

private:
    std::deque<QueuedEvent> posted_;
    std::deque<QueuedEvent> arrived_;
};

}  // namespace tk
