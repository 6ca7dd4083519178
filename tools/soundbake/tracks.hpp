#pragma once

#include <vector>

#include "tools/soundbake/song.hpp"

namespace soundbake {

// Returns the plans of the music playlist in order: track1, track2, ... Each has its own
// key, tempo, groove and instruments, so the playlist never sounds like one loop.
const std::vector<Plan>& playlist();

}  // namespace soundbake
