/*
 * Pairs presses into double clicks by remembering at most one earlier press.
 */
#include "toolkit/core/application/ClickCounter.h"

#include <cstdlib>

namespace tk {

int ClickCounter::count(platform::WindowId window, const platform::MouseEvent& press) {
    // The unsigned cast turns a negative time difference into a huge one, so a press stamped just
    // before the remembered one does not pair with it.
    const bool second = first_ && first_->window == window && first_->event.button == press.button &&
                        static_cast<std::uint32_t>(press.time - first_->event.time) <= kDoubleClickTime &&
                        std::abs(press.position.x - first_->event.position.x) <= kDoubleClickDistance &&
                        std::abs(press.position.y - first_->event.position.y) <= kDoubleClickDistance;
    if (second)
        first_.reset();
    else
        first_ = Press{window, press};
    return second ? 2 : 1;
}

}  // namespace tk
