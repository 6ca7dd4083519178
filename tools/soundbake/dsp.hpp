#pragma once

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// Pi and a full turn, for phases in radians.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
// The length of one frame in seconds, for per-sample phase steps.
inline constexpr double kInvRate = 1.0 / kRate;

// Returns the frequency in Hz of a MIDI note number (69 is A4, 440 Hz); fractions bend.
double midi_hz(double note);
// Converts decibels to a linear gain.
double db_gain(double db);
// A soft saturator: unity slope at zero, approaching +-1 smoothly, never a hard corner.
double soft_clip(double x);
// The band-limiting correction for a naive saw or square jump at phase `t` (0..1) with
// phase step `dt`, so bright oscillators do not alias into harsh whistles.
inline double poly_blep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}
}  // namespace soundbake
