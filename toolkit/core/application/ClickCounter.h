#pragma once

// Double clicks, counted the same way on every window system: a press is the second of a
// double click when it comes soon after the first, near it, with the same button, in the
// same window. A third press begins anew rather than continuing the double click.

#include <optional>

#include "toolkit/platform/Event.h"

namespace tk {

class ClickCounter {
public:
    // The classic double-click time and the box around the first press the second must hit.
    static constexpr std::uint32_t kDoubleClickTime = 500;
    static constexpr int kDoubleClickDistance = 2;

    // 2 when `press` completes a double click, 1 otherwise.
    int count(platform::WindowId window, const platform::MouseEvent& press);

private:
    struct Press {
        platform::WindowId window;
        platform::MouseEvent event;
    };
    std::optional<Press> first_;
};

}  // namespace tk
