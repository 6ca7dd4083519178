#include "scenes/PressDelay.hpp"

#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace scenes {

namespace {
void collectButtons(platform::Object& o, std::vector<platform::Button*>& out) {
    if (auto* b = o.get<platform::Button>(); b && b->enabled) out.push_back(b);
    for (const auto& c : o.children()) collectButtons(*c, out);
}
}  // namespace

void PressDelay::onEnable() {
    arm(false);
    left_ = seconds;
    if (left_ <= 0) arm(true);
}

void PressDelay::onDisable() {
    // Hidden before its time is up, it hands the buttons back as they were.
    left_ = 0;
    arm(true);
}

void PressDelay::update() {
    if (left_ <= 0) return;
    left_ -= object().engine().unscaledDeltaTime();
    if (left_ <= 0) arm(true);
}

void PressDelay::arm(bool on) {
    if (!on) {
        held_.clear();
        collectButtons(object(), held_);
        // A button switched off lets a tap fall through to the dimmer behind it, which swallows it.
        for (auto* b : held_) b->enabled = false;
        return;
    }
    for (auto* b : held_)
        if (b->alive()) b->enabled = true;
    held_.clear();
}

void PressDelay::describe(platform::Describer& d) {
    d.field("seconds", seconds);
    d.field("armed", left_ <= 0);
}

}  // namespace scenes
