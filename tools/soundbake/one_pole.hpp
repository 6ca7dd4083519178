#pragma once

namespace soundbake {

// A one-pole low-pass, cheap enough for damping inside feedback loops.
class OnePole {
public:
    // Makes a low-pass with the given cutoff in Hz.
    explicit OnePole(double cutoff);
    // Moves the cutoff.
    void set(double cutoff);
    // Filters one sample.
    double process(double x) {
        z_ += a_ * (x - z_);
        return z_;
    }

private:
    double a_ = 0, z_ = 0;
};

}  // namespace soundbake
