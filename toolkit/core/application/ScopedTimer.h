#pragma once

// An application timer that is killed when its owner goes, so a callback never outlives
// the control it calls into.

#include <chrono>
#include <functional>

#include "toolkit/core/application/TApplication.h"

namespace tk {

class ScopedTimer {
public:
    ScopedTimer() = default;
    ~ScopedTimer() { stop(); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    // Starts again from now, replacing any earlier callback.
    void start(TApplication& application, std::chrono::milliseconds interval,
               std::function<void()> callback) {
        stop();
        application_ = &application;
        id_ = application.setTimer(interval, std::move(callback));
    }
    void stop() {
        if (application_) application_->killTimer(id_);
        application_ = nullptr;
    }
    bool running() const { return application_ != nullptr; }

private:
    TApplication* application_ = nullptr;
    TApplication::TimerId id_ = 0;
};

}  // namespace tk
