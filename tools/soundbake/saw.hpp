#pragma once

#include "tools/soundbake/dsp.hpp"

namespace soundbake {

// A band-limited sawtooth whose frequency may change every sample.
class Saw {
public:
    // Starts at phase `phase` (0..1).
    explicit Saw(double phase = 0.0);
    // Returns the next sample at `freq` Hz, in [-1, 1].
    double next(double freq) {
        const double dt = freq * kInvRate;
        const double v = 2.0 * t_ - 1.0 - poly_blep(t_, dt);
        t_ += dt;
        if (t_ >= 1.0) t_ -= 1.0;
        return v;
    }

private:
    double t_;
};

}  // namespace soundbake
