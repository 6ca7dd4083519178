#pragma once

#include <vector>

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// A stereo room reverb of parallel damped combs and serial all-passes, with a pre-delay
// and a low cut on its input so the tail stays airy instead of muddy.
class Reverb {
public:
    // `room` 0..1 sets the tail length, `damp` 0..1 how fast highs die away, `width` 0..1
    // the stereo spread, `predelay` the gap in seconds before the tail begins.
    Reverb(double room, double damp, double width, double predelay = 0.015);
    // Returns the wet signal of `in` (dry not included), the same length as `in`.
    Buffer process(const Buffer& in);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    double feedback_, damp_, width_, predelay_;
    std::vector<Comb> combs_[2];
    std::vector<Allpass> passes_[2];
};

}  // namespace soundbake
