/*
 * Does the sample arithmetic on stereo float clips. place() turns seconds and a pan into a start
 * frame and two channel gains, then hands over to mix(), which adds one clip into another. mix()
 * and the fades take their bounds from size(), which reads the left channel alone, so both
 * channels must stay equally long.
 */
#include "tools/soundbake/buffer.hpp"

#include <algorithm>
#include <cmath>

#include "tools/soundbake/dsp.hpp"

namespace soundbake {

std::size_t to_frames(double seconds) {
    // The negated test also sends NaN to 0.
    if (!(seconds > 0)) return 0;
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

Buffer::Buffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

void Buffer::resize(std::size_t frames) {
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
}

void Buffer::mix(const Buffer& src, std::size_t at, double gain_left, double gain_right) {
    if (at >= size()) return;
    // The check above keeps this unsigned subtraction from wrapping. A 100-frame source at frame
    // 950 of 1000 adds 50 frames.
    const std::size_t n = std::min(src.size(), size() - at);
    const auto gl = static_cast<float>(gain_left);
    const auto gr = static_cast<float>(gain_right);
    float* l = left.data() + at;
    float* r = right.data() + at;
    for (std::size_t i = 0; i < n; ++i) {
        l[i] += src.left[i] * gl;
        r[i] += src.right[i] * gr;
    }
}

void Buffer::place(const Buffer& src, double at, double gain, double pan) {
    double gl = 0, gr = 0;
    pan_gains(pan, gl, gr);
    mix(src, to_frames(at), gain * gl, gain * gr);
}

void Buffer::scale(double gain) {
    const auto g = static_cast<float>(gain);
    for (float& s : left) s *= g;
    for (float& s : right) s *= g;
}

double Buffer::peak() const {
    float p = 0;
    for (float s : left) p = std::max(p, std::fabs(s));
    for (float s : right) p = std::max(p, std::fabs(s));
    return p;
}

void Buffer::fade_in(double seconds) {
    const std::size_t n = std::min(to_frames(seconds), size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
        left[i] *= g;
        right[i] *= g;
    }
}

void Buffer::fade_out(double seconds) {
    const std::size_t n = std::min(to_frames(seconds), size());
    const std::size_t start = size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Falls only to 1/n, never 0: with n = 4 the gains are about 1, 0.85, 0.5 and 0.15, so the
        // last frame is zeroed separately below.
        const double x = static_cast<double>(n - i) / n;  // 1 at the start of the ramp
        const auto g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
        left[start + i] *= g;
        right[start + i] *= g;
    }
    if (size() > 0) {
        left.back() = 0.0f;
        right.back() = 0.0f;
    }
}

void pan_gains(double pan, double& gain_left, double& gain_right) {
    const double p = std::clamp(pan, -1.0, 1.0);
    // Maps -1..1 to 0..pi/2. At the centre both gains are 0.707 * 1.414 = 1; at either end one
    // side gets 1.414 and the other about 0.
    const double angle = (p + 1.0) * kPi / 4.0;
    // Scaled so that the centre keeps unity gain on both sides.
    gain_left = std::cos(angle) * std::sqrt(2.0);
    gain_right = std::sin(angle) * std::sqrt(2.0);
}

}  // namespace soundbake
