#include "tools/soundbake/filter.hpp"

#include <algorithm>
#include <cmath>

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Svf::Svf(Mode mode, double cutoff, double q) : mode_(mode) { set(cutoff, q); }

void Svf::set(double cutoff, double q) {
  q_ = std::max(q, 0.05);
  set_cutoff(cutoff);
}

void Svf::set_cutoff(double cutoff) {
  const double fc = std::clamp(cutoff, 10.0, kRate * 0.45);
  const double g = std::tan(kPi * fc / kRate);
  k_ = 1.0 / q_;
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void Svf::reset() { ic1_ = ic2_ = 0; }

OnePole::OnePole(double cutoff) { set(cutoff); }

void OnePole::set(double cutoff) {
  a_ = 1.0 - std::exp(-2.0 * kPi * std::clamp(cutoff, 1.0, kRate * 0.49) / kRate);
}

}  // namespace soundbake
