#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The one seeded random source of the program; the same seed repeats a run exactly.
class Random {
public:
    // Restarts the sequence from seed.
    static void seed(uint64_t seed);
    // A uniformly drawn integer from lo to hi, both included; lo when hi < lo.
    static int range(int lo, int hi);
    // A uniformly drawn float from 0 (included) to 1 (excluded).
    static float value();

private:
    static std::mt19937_64& engine();
};

}  // namespace platform
