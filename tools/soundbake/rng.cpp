/*
 * Advances one 64-bit state by a fixed step per draw and scrambles a copy of it; the other draws
 * are built on that, so adding or reordering calls changes the values that follow.
 */
#include "tools/soundbake/rng.hpp"

namespace soundbake {

Rng::Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

std::uint64_t Rng::next() {
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uni() {
    // Keeping 53 bits fits a double exactly, so the result stays below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double lo, double hi) {
    return lo + (hi - lo) * uni();
}

int Rng::irange(int lo, int hi) {
    // An empty or single-value range consumes no draw.
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(next() % span);
}

bool Rng::chance(double p) {
    return uni() < p;
}

}  // namespace soundbake
