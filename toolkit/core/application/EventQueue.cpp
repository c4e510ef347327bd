/*
 * Takes from the posted queue until it is empty, and only then from the arrived one.
 */
#include "toolkit/core/application/EventQueue.h"

namespace tk {

std::optional<QueuedEvent> EventQueue::take() {
    auto& from = posted_.empty() ? arrived_ : posted_;
    if (from.empty()) return std::nullopt;
    QueuedEvent next = std::move(from.front());
    from.pop_front();
    return next;
}

}  // namespace tk
