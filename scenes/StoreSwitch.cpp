/*
 * The stored integer is read once, at start; after that on_ holds the state, and each toggle flips
 * it, stores it and redraws track and knob.
 */
#include "scenes/StoreSwitch.hpp"

#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"

namespace scenes {

void StoreSwitch::start() {
    const platform::Store& p = platform::prefs();
    on_ = p.hasKey(key) ? p.getInt(key) != 0 : onWhenAbsent;
    show();
}

void StoreSwitch::toggle() {
    on_ = !on_;
    platform::prefs().setInt(key, on_ ? 1 : 0);
    show();
}

void StoreSwitch::show() {
    if (track) track->color = on_ ? onColor : offColor;
    if (knob && track) {
        // Half the width the knob leaves free: a track 100 wide and a knob 40 wide give 30 either
        // way.
        const float reach = (track->object().size.x - knob->size.x) * 0.5f;
        knob->localPosition.x = on_ ? reach : -reach;
    }
}

void StoreSwitch::describe(platform::Describer& d) {
    d.field("key", key);
    d.field("on", on_);
    d.method("toggle", [this](const platform::MethodArgs&) { toggle(); });
}

}  // namespace scenes
