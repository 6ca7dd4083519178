#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Object;
}

namespace menu {

// The prize wheel: a spin turns the wheel fast and slows it under constant friction; when it stops,
// the menu controller hands out the prize, whatever segment the wheel stopped on.
// Its class and member names are the game's own and stay as they are.
class roulletSpin : public platform::Component {
public:
    BINGO_COMPONENT(roulletSpin)

    // The wheel picture, turned about the screen's z axis.
    platform::Object* wheel = nullptr;
    // Current spin speed in degrees per frame; the value the scene sets starts every spin.
    float speed = 0;
    // Speed lost per second of play, in degrees per frame.
    float friction = 0;
    // The wheel's accumulated angle in degrees; never reset, so a spin starts where the last one stopped.
    float rotationspeed = 0;
    // The starting speed of every spin, taken from speed when the wheel starts.
    float initialspeed = 0;
    // True while a spin is under way.
    bool rotating = false;

    // Starts a spin unless one is under way.
    void Spin();
    // The spin itself: one step per frame until the speed has run out.
    platform::Routine spinning();

    void awake() override;
    // A wheel hidden mid-spin stops where it is and still hands out its prize, once.
    void onDisable() override;
    void describe(platform::Describer& d) override;
};

}  // namespace menu
