/*
 * Draws integers and floats from one shared Mersenne Twister, so each draw changes what later
 * callers get.
 */
#include "platform/core/Random.hpp"

namespace platform {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 rng(20261223u);
    return rng;
}

void Random::seed(uint64_t s) { engine().seed(s); }

int Random::range(int lo, int hi) {
    // Returns without drawing, so the sequence does not advance.
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi);
    return d(engine());
}

float Random::value() {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return d(engine());
}

}  // namespace platform
