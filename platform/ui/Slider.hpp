#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {

class Image;
class Object;

// A horizontal slider from 0 to 1 over its object's rectangle; dragging or setting the value raises
// the change handlers whenever the value actually moves.
class Slider : public Component {
public:
    BINGO_COMPONENT(Slider)

    bool takesInput() const override { return enabled; }

    bool interactable = true;
    // The filled bar that shows the value, and the knob that rides on it (both optional).
    Image* fill = nullptr;
    Object* knob = nullptr;

    // The current value, 0..1.
    float value() const { return value_; }
    // Moves the value (clamped) and raises the change handlers if it changed.
    void setValue(float v);
    // Adds a handler run with the new value on every change.
    void onValueChanged(std::function<void(float)> handler) { handlers_.push_back(std::move(handler)); }
    // Sets the value from a canvas x coordinate over the slider's width.
    void dragTo(float canvasX);

    void awake() override;
    void describe(Describer& d) override;

private:
    void refresh();
    float value_ = 0;
    std::vector<std::function<void(float)>> handlers_;
};

}  // namespace platform
