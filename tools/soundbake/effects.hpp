#pragma once

#include <string>
#include <vector>

#include "tools/soundbake/score.hpp"

namespace soundbake {

// Peaks of every effect stay under this, with room for the rounding of the 16-bit file.
inline constexpr double kEffectCeilingDb = -1.5;
// An effect's loudness is read over this window: about the span the ear sums a short sound over.
inline constexpr double kEffectWindow = 0.1;

// One sound effect of the game: the name of its file under sfx/, the score that plays it, the
// loudness it is brought to (so every effect sits at a matched level), how long its end fades,
// and the spoken line, if any, that opens it (a file of the voice baker's lines folder).
struct Effect {
    std::string name;
    Score (*make)();
    double loudness_db;
    double fade_out;
    std::string voice;
};

// Returns the ten effects, in a fixed order.
const std::vector<Effect>& effects();

}  // namespace soundbake
