#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Object;
}

namespace game {

// One flying coin: it swings from where it was released to its target and removes itself there.
// Its class and member names are the game's own and stay as they are.
class Gold : public platform::Component {
public:
    BINGO_COMPONENT(Gold)

    // The object the coin flies to; its current position is read every frame.
    platform::Ref<platform::Object> target;
    // True once the flight has been started.
    bool moving = false;
    // Distance to the target after the last step.
    float remainingDistance = 0.0f;
    // Seconds of flight so far.
    float time = 0.0f;

    // Starts the flight towards target; returns at once.
    void Move(platform::Object* to);

    void describe(platform::Describer& d) override;

private:
    platform::Routine Flight();
};

}  // namespace game
