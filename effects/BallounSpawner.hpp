#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace effects {

// A place in a scene where one decorative balloon appears a few whole seconds (2 to 5) after the
// spawner starts.
// Its class and member names are the game's own and stay as they are.
class BallounSpawner : public platform::Component {
public:
    BINGO_COMPONENT(BallounSpawner)

    // Template path of the balloon; set by the scene.
    std::string balloon;

    // Waits, then lets the one balloon appear at the spawner's place.
    platform::Routine spawn();

    void start() override;
    void describe(platform::Describer& d) override;

private:
    int wait_ = 0;
    bool spawned_ = false;
};

}  // namespace effects
