/*
 * Computes level curves for notes: a gated envelope stepped frame by frame, and a stateless
 * percussive one evaluated at any time.
 */
#include "tools/soundbake/envelope.hpp"

#include <algorithm>
#include <cmath>

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

namespace {
// ln(1000): an exponential with this many time constants has fallen by 60 dB.
constexpr double kSixtyDb = 6.907755;
}  // namespace

// The floors keep the divisions in `curve` away from zero.
Adsr::Adsr(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, 1e-4)),
      decay_(std::max(decay, 1e-4)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(release, 1e-4)) {}

// A gate shorter than the attack releases from the level reached so far; a gate of zero gives
// silence.
std::vector<float> Adsr::curve(double gate, std::size_t frames) const {
    std::vector<float> out(frames, 0.0f);
    const double dt = 1.0 / kRate;
    const double decay_step = std::exp(-kSixtyDb * dt / decay_);
    const double release_step = std::exp(-kSixtyDb * dt / release_);
    double fall = 1.0;  // exp(-kSixtyDb * time since the decay began / decay)
    double last = 0.0;
    double rel = 1.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) * dt;
        if (t < gate) {
            if (t < attack_) {
                const double x = t / attack_;
                last = x * x * (3.0 - 2.0 * x);
            } else {
                last = sustain_ + (1.0 - sustain_) * fall;
                fall *= decay_step;
            }
            out[i] = static_cast<float>(last);
        } else {
            // Shifting `rel` down by 1e-3 makes the release meet zero about `release_` seconds
            // after the gate, where the plain exponential would still be at a thousandth; frames
            // after the break keep their initial zeros.
            const double v = last * (rel - 1e-3) / (1.0 - 1e-3);
            if (v <= 0) break;
            out[i] = static_cast<float>(v);
            rel *= release_step;
        }
    }
    return out;
}

double strike(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

}  // namespace soundbake
