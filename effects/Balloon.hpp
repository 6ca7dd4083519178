#pragma once

#include "platform/core/Component.hpp"

namespace effects {

// A decorative balloon's own motion: it rises at a steady speed, swaying from side to side, and
// removes itself once it has left the top of the screen.
class Balloon : public platform::Component {
public:
    BINGO_COMPONENT(Balloon)

    // Rise in canvas units per second; set by the template.
    float speed = 90;
    // Sideways sway: how far, in canvas units, and how many swings a second.
    float sway = 18;
    float swayRate = 0.4f;

    void start() override;
    void update() override;
    void describe(platform::Describer& d) override;

private:
    float age_ = 0;
    float baseX_ = 0;
};

}  // namespace effects
