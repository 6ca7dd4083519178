#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Calls scheduled a number of seconds ahead on a clock of their own, run from the frame loop in
// the order they fall due; the offline services deliver their notifications through it, never
// inside the call that caused them.
class DelayedCalls {
public:
    // Schedules run for seconds from now (at the soonest on the next runDue).
    void after(double seconds, std::function<void()> run);
    // Moves the clock on by dt seconds.
    void advance(double dt);
    // Runs what was due before this call, earliest first; what they schedule waits for the next one.
    void runDue();
    // Seconds on this clock until the next call falls due; a very large number when none waits.
    double secondsToNext() const;

private:
    struct Due {
        double at;
        uint64_t seq;
        std::function<void()> run;
    };
    double clock_ = 0;
    uint64_t seq_ = 0;
    std::vector<Due> due_;
};

}  // namespace platform
