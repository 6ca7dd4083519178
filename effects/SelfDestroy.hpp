#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace effects {

// Removes its object, with all its children, 2 seconds after the object starts, so short-lived
// decorations (the sparkles of a daub or a bingo) clean themselves up.
// Its class and member names are the game's own and stay as they are.
class SelfDestroy : public platform::Component {
public:
    BINGO_COMPONENT(SelfDestroy)

    // Seconds of game time the object lives from its start.
    static constexpr double kLifetime = 2.0;

    void start() override;

private:
    platform::Routine destroyLater();
};

}  // namespace effects
