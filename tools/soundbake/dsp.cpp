#include "tools/soundbake/dsp.hpp"

#include <cmath>

namespace soundbake {

double midi_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double db_gain(double db) {
    return std::pow(10.0, db / 20.0);
}

double soft_clip(double x) {
    // A Pade approximation of tanh that meets +-1 with zero slope at |x| = 3.
    if (x >= 3.0) return 1.0;
    if (x <= -3.0) return -1.0;
    const double x2 = x * x;
    return x * (27.0 + x2) / (27.0 + 9.0 * x2);
}

}  // namespace soundbake
