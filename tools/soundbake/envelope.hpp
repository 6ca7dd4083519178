#pragma once

#include <cstddef>
#include <vector>

namespace soundbake {

// An attack-decay-sustain-release envelope: a smooth attack, then exponential decay to the
// sustain level while the key is held, then an exponential release that ends at zero.
class Adsr {
public:
    // Attack and decay in seconds, sustain as a level 0..1, release in seconds; decay and
    // release are exponential with the given time to fall by about 60 dB.
    Adsr(double attack, double decay, double sustain, double release);
    // Returns how long a note held `gate` seconds keeps sounding.
    double length(double gate) const { return gate + release_; }
    // Returns the level of every frame of a note held `gate` seconds, `frames` long,
    // stepped by recurrence because notes are rendered by the thousand.
    std::vector<float> curve(double gate, std::size_t frames) const;

private:
    double attack_, decay_, sustain_, release_;
};

// A percussive envelope: a short linear attack, then an exponential fall with time
// constant `tau`; returns the level at time t.
double strike(double t, double attack, double tau);

}  // namespace soundbake
