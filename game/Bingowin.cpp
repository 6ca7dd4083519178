/*
 * Opens a popup with a numbered bingo picture and closes it after kShownFor seconds. start
 * registers the component and hides holder; each Win sets the sprite, shows holder, makes the
 * optional sparkle and starts its own HideLater.
 */
#include "game/Bingowin.hpp"

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"

namespace game {

Bingowin* Bingowin::instant = nullptr;

namespace {
constexpr double kShownFor = 3.5;
}

void Bingowin::start() {
    if (instant && instant != this) {
        platform::warn("game", "Bingowin: a bingo banner is already registered; this one removes itself");
        destroySelf();
        return;
    }
    instant = this;
    if (holder) holder->setActive(false);
}

// A rejected duplicate is not the registered banner, so its removal leaves instant unchanged.
void Bingowin::onDestroy() {
    if (instant == this) instant = nullptr;
}

void Bingowin::Win(int x) {
    if (bingodbl) bingodbl->setSprite("effects/bingo" + std::to_string(x));
    if (holder) holder->setActive(true);
    if (holder && !sparkle.empty()) object().engine().instantiate(sparkle, holder->worldPosition(), &object());
    // Each call hides the popup on its own schedule; a later bingo does not extend an earlier one.
    startRoutine(HideLater().named("HideLater"));
}

// All pending hides act on the same holder: with wins at 0 and 2 seconds, the popup closes at 3.5,
// only 1.5 seconds into the second.
platform::Routine Bingowin::HideLater() {
    co_await platform::seconds(kShownFor);
    if (holder) holder->setActive(false);
}

void Bingowin::describe(platform::Describer& d) {
    d.field("bingodbl", bingodbl);
    d.field("holder", holder);
    d.field("sparkle", sparkle);
    d.method("Win", [this](const platform::MethodArgs& a) { Win(a.i(0)); });
}

}  // namespace game
