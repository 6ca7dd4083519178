/*
 * Drags become a 0 to 1 share of the width and pass through setValue, which updates the fill and
 * knob before running the handlers.
 */
#include "platform/ui/Slider.hpp"

#include "platform/ui/Image.hpp"
#include "platform/core/Object.hpp"

namespace platform {

void Slider::awake() { refresh(); }

void Slider::setValue(float v) {
    v = clamp01(v);
    if (v == value_) return;
    value_ = v;
    refresh();
    // Iterates a copy, so a handler may add another without invalidating the loop.
    auto handlers = handlers_;
    for (auto& h : handlers) h(value_);
}

void Slider::dragTo(float canvasX) {
    const float width = object().size.x * object().worldScale().x;
    if (width <= 0) return;
    const float left = object().worldPosition().x - width * 0.5f;
    setValue((canvasX - left) / width);
}

void Slider::refresh() {
    if (fill) {
        fill->type = Image::Type::Filled;
        fill->fillAmount = value_;
    }
    // Measured from the centre: 0.25 on a 200-wide slider gives -50.
    if (knob) knob->localPosition.x = (value_ - 0.5f) * object().size.x;
}

void Slider::describe(Describer& d) {
    d.field("value", value_);
    d.field("pressable", interactable);
}

}  // namespace platform
