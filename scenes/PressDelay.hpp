#pragma once

#include <vector>

#include "platform/core/Component.hpp"

namespace platform {
class Button;
}

namespace scenes {

// Keeps the buttons under its object from taking presses for a moment each time the object is
// shown, so a tap meant for what stood there a moment ago (a card's claim, a cell) does not press a
// button that has just appeared over it. Counts real time, so a frozen game does not hold it.
class PressDelay : public platform::Component {
public:
    BINGO_COMPONENT(PressDelay)

    // Seconds after showing before the buttons take presses; a scene setting.
    float seconds = 0.6f;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void describe(platform::Describer& d) override;

private:
    void arm(bool on);

    float left_ = 0;
    std::vector<platform::Button*> held_;
};

}  // namespace scenes
