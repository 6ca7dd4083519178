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
