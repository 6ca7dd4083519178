/*
 * Turns the start phase into a point on the unit circle and the frequency into a fixed rotation
 * applied once per sample.
 */
#include "tools/soundbake/phasor.hpp"

#include <cmath>

#include "tools/soundbake/dsp.hpp"

namespace soundbake {

Phasor::Phasor(double freq, double phase)
    : re_(std::cos(phase)),
      im_(std::sin(phase)),
      c_(std::cos(kTwoPi * freq / kRate)),
      s_(std::sin(kTwoPi * freq / kRate)) {}

void Phasor::renormalise() {
    count_ = 0;
    const double m = 1.0 / std::sqrt(re_ * re_ + im_ * im_);
    re_ *= m;
    im_ *= m;
}

}  // namespace soundbake
