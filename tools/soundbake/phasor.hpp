#pragma once

namespace soundbake {

// A sine oscillator of fixed frequency that turns a unit phasor instead of calling sin
// every sample; far cheaper for the many partials of bells and bars.
class Phasor {
public:
    // Starts at phase `phase` radians, turning at `freq` Hz.
    Phasor(double freq, double phase = 0.0);
    // Returns the current sine value and advances one sample.
    double next() {
        const double out = im_;
        const double re = re_ * c_ - im_ * s_;
        im_ = re_ * s_ + im_ * c_;
        re_ = re;
        if (++count_ == 1024) renormalise();
        return out;
    }

private:
    // Pulls the phasor back onto the unit circle; rounding slowly drifts it.
    void renormalise();
    double re_, im_, c_, s_;
    int count_ = 0;
};

}  // namespace soundbake
