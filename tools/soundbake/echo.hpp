#pragma once

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// A stereo ping-pong echo with a darkening feedback path, for the light echoes on leads.
class Echo {
public:
    // `delay` in seconds between repeats, `feedback` 0..1, `tone` the cutoff of the repeats.
    Echo(double delay, double feedback, double tone);
    // Returns the repeats of `in` (dry not included), the same length as `in`.
    Buffer process(const Buffer& in) const;

private:
    double delay_, feedback_, tone_;
};

}  // namespace soundbake
