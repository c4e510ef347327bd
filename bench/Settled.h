#pragma once

// The picture a huge-window benchmark waits for: the program's window drawn and at rest.

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "tests/e2e/harness/Screenshot.h"
#include "tests/e2e/harness/XSession.h"

namespace bench {

// Waits until two pictures from `capture` 200 ms apart are the same, differ from `before` and
// show something drawn in the form's corner; returns the last.
inline e2e::Screenshot settledOtherThan(const std::function<e2e::Screenshot()>& capture,
                                        const e2e::Screenshot& before) {
    e2e::Screenshot last = capture();
    const bool settled = e2e::waitUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            e2e::Screenshot now = capture();
            const bool same = now == last && now != before && now.coloursIn({0, 0, 544, 375}) > 1;
            last = std::move(now);
            return same;
        },
        std::chrono::seconds(60));
    if (!settled) throw std::runtime_error("the window did not settle within 60 s");
    return last;
}

}  // namespace bench
