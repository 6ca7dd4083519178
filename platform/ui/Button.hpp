#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {

// A pressable control over its object's rectangle. Taps and clicks reach it through the engine's
// hit test; a non-pressable button still catches the tap but does nothing.
class Button : public Component {
public:
    BINGO_COMPONENT(Button)

    bool takesInput() const override { return enabled; }

    // False makes the button ignore presses (a daubed cell, an island not reached yet).
    bool interactable = true;
    // Gives a short squash when pressed, so the player feels the tap.
    bool punch = true;
    // The smallest square, in canvas units, that a press reaches the button in, however small its
    // picture is drawn: a thumb needs more room than a small icon. 0 keeps it to its rectangle.
    float minTouch = 0;

    // Adds a handler run on every accepted press, in the order added.
    void onClick(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    // Runs the handlers if the button is pressable.
    void press();

    void onEnable() override;
    void describe(Describer& d) override;

private:
    Routine squash();
    std::vector<std::function<void()>> handlers_;
    bool punching_ = false;
    Vec3 punchBase_;
};

}  // namespace platform
