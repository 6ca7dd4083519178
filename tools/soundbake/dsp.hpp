#pragma once

namespace soundbake {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
// One over the sample rate of every clip (44.1 kHz), for per-sample phase steps.
inline constexpr double kInvRate = 1.0 / 44100.0;

// Returns the frequency in Hz of a MIDI note number (69 is A4, 440 Hz); fractions bend.
double midi_hz(double note);
// Converts decibels to a linear gain.
double db_gain(double db);
// Converts a linear level to decibels (silence reads as -200 dB).
double gain_db(double gain);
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

// A band-limited sawtooth whose frequency may change every sample.
class Saw {
 public:
  // Starts at phase `phase` (0..1).
  explicit Saw(double phase = 0.0) : t_(phase) {}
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
