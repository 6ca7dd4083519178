/*
 * Turns cutoff and Q into the coefficients `process` uses, leaving the filter's memory untouched
 * so sweeps stay continuous.
 */
#include "tools/soundbake/filter.hpp"

#include <algorithm>
#include <cmath>

#include "tools/soundbake/buffer.hpp"
#include "tools/soundbake/dsp.hpp"

namespace soundbake {

Svf::Svf(Mode mode, double cutoff, double q) : mode_(mode) {
    set(cutoff, q);
}

void Svf::set(double cutoff, double q) {
    // Stored first, because `set_cutoff` reads `q_`.
    q_ = std::max(q, 0.05);
    set_cutoff(cutoff);
}

void Svf::set_cutoff(double cutoff) {
    // Staying below half the rate keeps the tangent finite and positive.
    const double fc = std::clamp(cutoff, 10.0, kRate * 0.45);
    const double g = std::tan(kPi * fc / kRate);
    k_ = 1.0 / q_;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace soundbake
