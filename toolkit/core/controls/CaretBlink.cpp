/*
 * Flips one flag from a timer callback and reports only real changes, so restarting a visible
 * caret triggers no callback.
 */
#include "toolkit/core/controls/CaretBlink.h"

namespace tk {

void CaretBlink::restart(TApplication& application) {
    timer_.start(application, kInterval, [this] { show(!shown_); });
    show(true);
}

void CaretBlink::stop() {
    timer_.stop();
    show(false);
}

void CaretBlink::show(bool on) {
    if (on == shown_) return;
    shown_ = on;
    changed_();
}

}  // namespace tk
