#include "menu/LevelManager.hpp"

#include <algorithm>

#include "data/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace menu {

namespace {

constexpr int kIslands = 6;

}  // namespace

void LevelManager::awake() {
    const bool enough = static_cast<int>(wayPoints.size()) >= kIslands && static_cast<int>(islands.size()) >= kIslands &&
                        std::none_of(wayPoints.begin(), wayPoints.end(), [](auto* w) { return w == nullptr; }) &&
                        std::none_of(islands.begin(), islands.end(), [](auto* b) { return b == nullptr; });
    checkWiring("menu", {{"wayPoints", enough ? this : nullptr}, {"islands", enough ? this : nullptr}});
}

void LevelManager::start() {
    platform::Store& p = platform::prefs();
    if (!p.hasKey(data::keys::island)) p.setInt(data::keys::island, 1);
    level = p.getInt(data::keys::island);
    level_progress = p.getFloat(data::keys::levelProgress);
    max_level = kIslands;
    draw();
}

void LevelManager::draw() {
    if (static_cast<int>(wayPoints.size()) < kIslands || static_cast<int>(islands.size()) < kIslands) return;
    // A save that says no island is reached (its writers never do) is drawn as the first island.
    if (level < 1) {
        platform::warn("menu", "island path: island " + std::to_string(level) + " is drawn as island 1");
        level = 1;
    }
    auto pressable = [this](int i, bool on) {
        if (!islands[i]) return;
        islands[i]->interactable = on;
        if (auto* img = islands[i]->object().get<platform::Image>()) img->color = on ? platform::Color{1, 1, 1, 1} : locked;
    };
    auto fill = [this](int i, float amount) {
        if (wayPoints[i]) wayPoints[i]->fillAmount = amount;
    };
    for (int i = 0; i < kIslands; ++i) {
        if (i < level) {
            pressable(i, true);
            fill(i, 1);
        } else if (i == level) {
            if (!pointer_ && islands[i - 1]) {
                pointer_ = object().engine().instantiate(pointer, islands[i - 1]->object().worldPosition(),
                                                         &islands[i - 1]->object());
                if (pointer_) pointer_->localPosition = {0, 0, 0};
            }
            fill(i - 1, platform::clamp01(level_progress));
            pressable(i, false);
        } else {
            fill(i, 0);
            pressable(i, false);
        }
    }
}

void LevelManager::describe(platform::Describer& d) {
    std::vector<float> fills;
    for (auto* w : wayPoints) fills.push_back(w ? w->fillAmount : 0.0f);
    std::vector<bool> reachable;
    for (auto* b : islands) reachable.push_back(b && b->interactable);
    d.json("wayPoints", fills);
    d.field("islands", reachable);
    d.field("pointer", pointer);
    d.field("pointerOn", pointer_ && pointer_->parent() ? pointer_->parent() : nullptr);
    d.field("level", level);
    d.field("level_progress", level_progress);
    d.field("max_level", max_level);
}

}  // namespace menu
