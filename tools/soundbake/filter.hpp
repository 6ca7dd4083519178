#pragma once

namespace soundbake {

// A state-variable filter (trapezoidal, zero-delay feedback) that stays stable while its
// cutoff moves every sample, which the sweeps and filter envelopes rely on.
class Svf {
public:
    // The response a call to `process` returns.
    enum class Mode { Low, Band, High };

    // Makes a filter with the given response, cutoff in Hz and resonance Q.
    Svf(Mode mode, double cutoff, double q = 0.707);
    // Moves the cutoff and resonance; cutoffs are clamped to the audible, stable range.
    void set(double cutoff, double q);
    // Moves the cutoff only.
    void set_cutoff(double cutoff);
    // Filters one sample.
    double process(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode_) {
            case Mode::Low:
                return v2;
            case Mode::Band:
                return v1;
            case Mode::High:
                return x - k_ * v1 - v2;
        }
        return v2;
    }

private:
    Mode mode_;
    double q_ = 0.707;
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

}  // namespace soundbake
