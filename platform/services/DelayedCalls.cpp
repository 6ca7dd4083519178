/*
 * Keeps pending calls unsorted, each stamped with its due time on a private clock that only
 * advance moves; runDue takes out the due ones, then runs them.
 */
#include "platform/services/DelayedCalls.hpp"

#include <algorithm>

namespace platform {

void DelayedCalls::after(double seconds, std::function<void()> run) {
    due_.push_back({clock_ + std::max(0.0, seconds), seq_++, std::move(run)});
}

double DelayedCalls::secondsToNext() const {
    double soonest = 1e30;
    for (const auto& d : due_) soonest = std::min(soonest, std::max(0.0, d.at - clock_));
    return soonest;
}

void DelayedCalls::advance(double dt) { clock_ += std::max(0.0, dt); }

void DelayedCalls::runDue() {
    const uint64_t limit = seq_;
    std::vector<Due> now;
    // Due calls leave due_ before one runs, since a callback may schedule more and grow the
    // vector.
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->seq < limit && it->at <= clock_ + 1e-9) {
            now.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls due at the same time run in the order scheduled.
    std::sort(now.begin(), now.end(), [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& d : now) d.run();
}

}  // namespace platform
