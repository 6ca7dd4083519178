#pragma once

#include <cstdint>

namespace soundbake {

// SplitMix64 with a fixed seed per tune and sound, so every bake writes the same notes.
class Rng {
public:
    // Starts a sequence; the same seed always yields the same sequence.
    explicit Rng(std::uint64_t seed);
    // Returns the next raw 64-bit value.
    std::uint64_t next();
    // Returns a value in [0, 1).
    double uni();
    // Returns a value in [lo, hi).
    double range(double lo, double hi);
    // Returns an integer in [lo, hi], both ends included.
    int irange(int lo, int hi);
    // Returns true with probability p.
    bool chance(double p);

private:
    std::uint64_t s_;
};

}  // namespace soundbake
