/*
 * Runs a button's handlers at once on a press, while update() plays a short dip in scale on
 * unscaled time.
 */
#include "platform/Button.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Object.hpp"

namespace platform {

namespace {
constexpr float kPunchTime = 0.14f;
}

void Button::press() {
    if (!interactable) return;
    // A press during a dip must not take the shrunken scale as the base to return to.
    if (punch && punchLeft_ <= 0) {
        punchBase_ = object().localScale;
        punchLeft_ = kPunchTime;
    }
    // Handlers may add handlers or remove the button; run over a copy.
    auto handlers = handlers_;
    for (auto& h : handlers) h();
}

void Button::update() {
    if (punchLeft_ <= 0) return;
    punchLeft_ -= object().engine().unscaledDeltaTime();
    if (punchLeft_ <= 0) {
        object().localScale = punchBase_;
        return;
    }
    // Half-way, with 0.07 s left, the sine is 1 and the scale 0.92 of its base.
    const float k = 1.0f - 0.08f * std::sin(3.14159f * (1.0f - punchLeft_ / kPunchTime));
    object().localScale = punchBase_ * k;
}

void Button::describe(Describer& d) { d.field("pressable", interactable); }

}  // namespace platform
