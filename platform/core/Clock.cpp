#include "platform/core/Clock.hpp"

#include <chrono>
#include <cmath>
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

std::function<int64_t()> virtualWallClock(int64_t start) {
    return [start] {
        const double t = Engine::exists() ? Engine::current().time() : 0.0;
        return start + static_cast<int64_t>(std::floor(t));
    };
}

}  // namespace platform
