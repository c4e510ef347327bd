#pragma once

// The caret's blinking: on and off at the classic rate, driven by the application's timer so
// that the event loop sleeps in between. Restarting shows the caret at once, so it stays
// steady while the viewer types or moves it.

#include <chrono>
#include <functional>

#include "toolkit/core/application/ScopedTimer.h"

namespace tk {

class CaretBlink {
public:
    static constexpr std::chrono::milliseconds kInterval{530};

    // `changed` runs whenever the caret appears or disappears.
    explicit CaretBlink(std::function<void()> changed) : changed_(std::move(changed)) {}

    void restart(TApplication& application);
    void stop();
    bool caretShown() const { return shown_; }

private:
    void show(bool on);

    std::function<void()> changed_;
    ScopedTimer timer_;
    bool shown_ = false;
};

}  // namespace tk
