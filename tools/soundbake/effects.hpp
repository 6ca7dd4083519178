#pragma once

#include <string>
#include <vector>

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// One sound effect of the game: the name of its file under sfx/, the synthesis that makes
// it and the loudness it is brought to, so every effect sits at a matched level.
struct Effect {
    std::string name;
    Buffer (*make)();
    double loudness_db;
};

// Returns the ten effects, in a fixed order.
const std::vector<Effect>& effects();

// Renders one effect, sets its loudness and ceiling and softens its ends; ready to write.
Buffer bake_effect(const Effect& effect);

}  // namespace soundbake
