/*
 * Runs scheduled actions in order of due time, with ties in the order they were added.
 */
#include "platform/ads/AdTimeline.h"

#include <algorithm>

namespace pc {

void AdTimeline::after(double seconds, std::function<void()> action) {
    items_.push_back({now_ + std::max(0.0, seconds), seq_++, std::move(action)});
}

void AdTimeline::advance(double seconds) {
    now_ += std::max(0.0, seconds);
    for (;;) {
        auto next = items_.end();
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->due <= now_ + 1e-9 && (next == items_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)))
                next = it;
        if (next == items_.end()) return;
        // Moved out and erased before running, because an action may call after() and reallocate
        // the list.
        auto action = std::move(next->action);
        items_.erase(next);
        action();
    }
}

} // namespace pc
