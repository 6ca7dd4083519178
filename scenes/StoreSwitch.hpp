#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Image;
class Object;
}  // namespace platform

namespace scenes {

// An on/off switch kept under a store key: it shows the stored state when it starts (onWhenAbsent
// while the key is absent) and writes 1 (on) or 0 (off) at every press.
class StoreSwitch : public platform::Component {
public:
    BINGO_COMPONENT(StoreSwitch)

    // The store key the switch writes; set by the scene.
    std::string key;
    // The state shown while the key has never been written.
    bool onWhenAbsent = false;
    // Set by the scene: the track, tinted by state, and the knob, which stands at the track's end.
    platform::Image* track = nullptr;
    platform::Object* knob = nullptr;
    platform::Color onColor;
    platform::Color offColor;

    // True while the switch is on.
    bool isOn() const { return on_; }
    // Turns the switch over and stores the new state.
    void toggle();

    void start() override;
    void describe(platform::Describer& d) override;

private:
    void show();
    bool on_ = false;
};

}  // namespace scenes
