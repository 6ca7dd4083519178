/*
 * Builds ping-pong repeats from two delay lines used as rings. Each frame outputs the oldest entry
 * of each line, then overwrites it with filtered feedback, heard d frames later.
 */
#include "tools/soundbake/echo.hpp"

#include <vector>

#include "tools/soundbake/one_pole.hpp"

namespace soundbake {

Echo::Echo(double delay, double feedback, double tone) : delay_(delay), feedback_(feedback), tone_(tone) {}

Buffer Echo::process(const Buffer& in) const {
    const std::size_t n = in.size();
    Buffer out(n);
    const std::size_t d = to_frames(delay_);
    // The rings need at least one entry, so a delay rounding to 0 gives silence.
    if (d == 0) return out;
    std::vector<float> line_l(d, 0.0f), line_r(d, 0.0f);
    OnePole dark_l(tone_), dark_r(tone_);
    const auto fb = static_cast<float>(feedback_);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float yl = line_l[pos];
        const float yr = line_r[pos];
        out.left[i] = yl;
        out.right[i] = yr;
        // Ping-pong: the left repeat feeds the right line and the other way round.
        const float mono = 0.5f * (in.left[i] + in.right[i]);
        // Input enters here only, so repeats start on the left.
        line_l[pos] = static_cast<float>(dark_l.process(mono + yr * fb));
        line_r[pos] = static_cast<float>(dark_r.process(yl * fb));
        if (++pos == d) pos = 0;
    }
    return out;
}

}  // namespace soundbake
