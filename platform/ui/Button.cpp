#include "platform/ui/Button.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace platform {

namespace {
constexpr float kPunchTime = 0.14f;
}

void Button::press() {
    if (!interactable) return;
    if (punch && !punching_) {
        punchBase_ = object().localScale;
        punching_ = true;
        if (startRoutine(squash().named("squash")) == 0) punching_ = false;
    }
    // Handlers may add handlers or remove the button; run over a copy.
    auto handlers = handlers_;
    for (auto& h : handlers) h();
}

Routine Button::squash() {
    float elapsed = 0;
    while (elapsed < kPunchTime) {
        const float k = 1.0f - 0.08f * std::sin(3.14159f * elapsed / kPunchTime);
        object().localScale = punchBase_ * k;
        co_await nextFrame();
        elapsed += object().engine().unscaledDeltaTime();
    }
    object().localScale = punchBase_;
    punching_ = false;
}

void Button::onEnable() {
    // A squash cut short by hiding the button leaves it at its resting size.
    if (punching_) {
        object().localScale = punchBase_;
        punching_ = false;
    }
}

void Button::describe(Describer& d) { d.field("pressable", interactable); }

}  // namespace platform
