#include "tools/soundbake/dsp.hpp"

#include <cmath>

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double db_gain(double db) { return std::pow(10.0, db / 20.0); }

double gain_db(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }

double soft_clip(double x) {
  // A Pade approximation of tanh that meets +-1 with zero slope at |x| = 3.
  if (x >= 3.0) return 1.0;
  if (x <= -3.0) return -1.0;
  const double x2 = x * x;
  return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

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
