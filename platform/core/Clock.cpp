/*
 * Gives the time from an installed clock function or, when that is empty, from the system, and
 * turns moments into day numbers.
 */
#include "platform/core/Clock.hpp"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/core/Engine.hpp"

namespace platform {

namespace {

std::function<int64_t()>& installed() {
    static std::function<int64_t()> clock;
    return clock;
}

}  // namespace

int64_t wallClock() {
    if (const auto& c = installed()) return c();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void setWallClock(std::function<int64_t()> clock) { installed() = std::move(clock); }

int64_t calendarDay(int64_t t) {
    int64_t offset = 0;
    if (!installed()) {
        // The offset is the one in force at t, not now, so daylight saving is respected.
        const std::time_t at = static_cast<std::time_t>(t);
        std::tm local{};
        if (localtime_r(&at, &local)) offset = local.tm_gmtoff;
    }
    // With s = -1 the result is -((1 + 86399) / 86400) = -1; plain division would give 0.
    const int64_t s = t + offset;
    // Whole days, rounded down also before 1970.
    return s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
}

std::function<int64_t()> virtualWallClock(int64_t start) {
    return [start] {
        // Looked up at each call, so the clock may be made before the engine.
        const double t = Engine::exists() ? Engine::current().time() : 0.0;
        return start + static_cast<int64_t>(std::floor(t));
    };
}

}  // namespace platform
