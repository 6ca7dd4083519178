/*
 * Derives the smoothing coefficient from the cutoff, clamped so that it stays strictly between 0
 * and 1.
 */
#include "tools/soundbake/one_pole.hpp"

#include <algorithm>
#include <cmath>

#include "tools/soundbake/buffer.hpp"
#include "tools/soundbake/dsp.hpp"

namespace soundbake {

OnePole::OnePole(double cutoff) {
    set(cutoff);
}

void OnePole::set(double cutoff) {
    a_ = 1.0 - std::exp(-2.0 * kPi * std::clamp(cutoff, 1.0, kRate * 0.49) / kRate);
}

}  // namespace soundbake
