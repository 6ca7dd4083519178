#pragma once

#include <cstddef>
#include <vector>

namespace soundbake {

// The sample rate of every clip the baker writes.
inline constexpr int kRate = 44100;

// Converts a duration to a whole number of frames at kRate (negative durations give 0).
std::size_t to_frames(double seconds);

// A stereo run of float samples; every sound is built in one and written from one.
class Buffer {
public:
    // Makes a silent buffer of the given number of frames.
    explicit Buffer(std::size_t frames = 0);

    // The left and right channels, always of equal length.
    std::vector<float> left, right;

    // Returns the number of frames.
    std::size_t size() const { return left.size(); }
    // Returns the length in seconds.
    double seconds() const { return static_cast<double>(size()) / kRate; }
    // Changes the length, keeping what fits and padding with silence.
    void resize(std::size_t frames);
    // Adds `src` into this buffer from frame `at` on, scaled per channel; what falls past
    // the end is dropped.
    void mix(const Buffer& src, std::size_t at, double gain_left = 1.0, double gain_right = 1.0);
    // Adds `src` into this buffer from second `at` on with a gain and an equal-power pan
    // (-1 left, +1 right); a mono-ish source stays centred at pan 0.
    void place(const Buffer& src, double at, double gain, double pan);
    // Multiplies every sample by `gain`.
    void scale(double gain);
    // Returns the largest absolute sample of either channel.
    double peak() const;
    // Ramps the first `seconds` up from silence with a raised-cosine curve.
    void fade_in(double seconds);
    // Ramps the last `seconds` down to silence with a raised-cosine curve.
    void fade_out(double seconds);
};

// Returns the left and right gains of an equal-power pan position in [-1, 1].
void pan_gains(double pan, double& gain_left, double& gain_right);

}  // namespace soundbake
