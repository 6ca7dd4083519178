#include "scenes/RankingLayout.hpp"

#include <algorithm>
#include <array>

#include "menu/leaderPlayer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace scenes {

namespace {
// From the column's top edge to its caption and to the first slot, and from the last slot to the
// bottom edge, in canvas units.
constexpr float kCaptionBelowTop = 36;
constexpr float kFirstSlotBelowTop = 132;
constexpr float kRowAboveSlot = 6;
}  // namespace

void RankingLayout::arrange() {
    const platform::Engine& e = object().engine();
    const float grown =
        std::max(0.0f, e.canvasSize().y - platform::Engine::kDesignHeight - e.safeTop() - e.safeBottom());
    const int gaps = static_cast<int>(rows.size()) - 1;
    if (gaps < 1) return;
    // The column grows by a third of what the canvas grew, as much as a two-row grid of cards
    // beside it spreads, so the two keep to the same height.
    step_ = std::min(widestStep, slotStep + grown / (3.0f * static_cast<float>(gaps)));
    const float tall = height + (step_ - slotStep) * static_cast<float>(gaps);
    const float middle = (e.safeBottom() - e.safeTop()) * 0.5f;
    const float top = middle + tall * 0.5f;
    if (back) {
        // The back keeps the size and the place the scene gave it, grown as the column grows.
        if (!backTaken_) {
            backHeight_ = back->size.y;
            backY_ = back->localPosition.y;
            backTaken_ = true;
        }
        back->size.y = backHeight_ + tall - height;
        back->localPosition.y = backY_ + middle;
    }
    if (caption) caption->localPosition.y = top - kCaptionBelowTop;

    std::array<platform::Vec3, menu::leaderPlayer::kRows> slots{};
    for (size_t k = 0; k < rows.size() && k < slots.size(); ++k) {
        const float y = top - kFirstSlotBelowTop - step_ * static_cast<float>(k) + kRowAboveSlot;
        if (k < ranks.size() && ranks[k]) ranks[k]->localPosition.y = y;
        if (!rows[k]) continue;
        platform::Vec3 local = rows[k]->localPosition;
        local.y = y;
        // The slot in scene coordinates, as the ranking keeps them.
        const platform::Vec3 at = object().worldPosition();
        slots[k] = {at.x + local.x * object().worldScale().x, at.y + local.y * object().worldScale().y, at.z};
        if (!ranking || !ranking->slotsTaken()) rows[k]->localPosition = local;
    }
    if (ranking && ranking->slotsTaken()) ranking->moveSlots(slots);
}

void RankingLayout::describe(platform::Describer& d) {
    d.field("rows", rows);
    d.field("step", step_);
}

}  // namespace scenes
