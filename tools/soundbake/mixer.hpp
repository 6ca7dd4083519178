#pragma once

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// Where one instrument sits in the mix: its level, its place left to right and how much
// of it goes to the shared room and the shared echo.
struct Channel {
    double gain = 1.0;
    double pan = 0.0;
    double reverb = 0.0;
    double echo = 0.0;
};

// Gathers the notes of a track into a dry bus and the sends of a shared echo and room,
// then returns the finished stereo mix.
class Mixer {
public:
    // Makes empty buses `seconds` long; repeats of the echo come every `echo_delay` seconds.
    Mixer(double seconds, double echo_delay);
    // Adds a rendered note at second `at` through `channel`, scaled by `level`.
    void add(const Buffer& note, double at, const Channel& channel, double level = 1.0);
    // Runs the echo and the room and returns dry plus wet.
    Buffer mixdown(double room, double damp, double room_level) const;

private:
    Buffer dry_, verb_, echo_;
    double echo_delay_;
};

}  // namespace soundbake
