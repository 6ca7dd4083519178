/*
 * Moves a balloon every frame and destroys it once it is wholly above the canvas. The starting x
 * must be recorded before the first update, which swings around it.
 */
#include "effects/Balloon.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace effects {

namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

void Balloon::start() { baseX_ = object().localPosition.x; }

void Balloon::update() {
    platform::Object& o = object();
    age_ += platform::deltaTime();
    o.localPosition.y += speed * platform::deltaTime();
    // Computed from the age, not added to the current x, so the sway cannot drift. At 0.4 swings a
    // second, one swing takes 2.5 seconds.
    o.localPosition.x = baseX_ + sway * std::sin(kTwoPi * swayRate * age_);
    // Gone once its lowest point (the string's end) is above the screen.
    const float bottom = o.worldPosition().y - o.size.y * 0.5f * o.worldScale().y;
    const float screenTop = o.engine().canvasSize().y * 0.5f;
    if (bottom > screenTop && !o.destroyPending()) o.destroy();
}

void Balloon::describe(platform::Describer& d) {
    d.field("speed", speed);
    d.field("sway", sway);
    d.field("age", age_);
}

}  // namespace effects
