#include "game/FirstGameGuide.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Keys.hpp"
#include "game/BallColumns.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "game/NewGametest.hpp"
#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"

namespace game {

namespace {

// The canvas is 720 wide; a hint stays this far inside its edges.
constexpr float kHalfCanvas = 360.0f;
constexpr float kEdge = 6.0f;

// The shown cards of the game, in order.
template <class F>
void forEachShownCard(F&& f) {
    const GameEvent* ge = GameEvent::instent;
    if (!ge) return;
    for (const platform::Object* panel : ge->ticket)
        if (panel && panel->activeInHierarchy())
            if (const auto* card = panel->getInChildren<NewGametest>()) f(*card);
}

const platform::Object* child(const platform::Object& o, const std::string& name) {
    for (const auto& ch : o.children())
        if (ch->alive() && ch->name == name) return ch.get();
    return nullptr;
}

}  // namespace

void FirstGameGuide::awake() {
    checkWiring("game", {{"hint", hint}, {"bubble", bubble}, {"hintText", hintText}, {"countdown", countdown}});
    const platform::Store& store = platform::prefs();
    // The hints are about the standard cards; a classic game leaves them for the first game of those.
    guiding = (!store.hasKey(data::keys::hints) || store.getInt(data::keys::hints) != 0) &&
              store.getInt(data::keys::classic) != 1;
    hide();
}

void FirstGameGuide::update() {
    if (!guiding) return;
    const GameEvent* ge = GameEvent::instent;
    const BingoBallsManager* caller = BingoBallsManager::instant;
    if (!ge) return;
    if (ge->StopPlaying) {
        finish();
        return;
    }
    if (caller && caller->ballNumber != 0) began_ = true;

    if (const platform::Object* claim = claimToPress()) {
        point("claim", "Bingo! Claim it!", *claim, true);
        return;
    }
    const double now = object().engine().time();
    if (!tapped_) {
        if (anyDaub()) {
            tapped_ = true;
            countdownUntil_ = now + countdownFor;
        } else if (const platform::Object* cell = cellToTap()) {
            point("tap", "Tap it!", *cell, true);
            return;
        } else {
            hide();
            return;
        }
    }
    if (now < countdownUntil_ && countdown) {
        point("countdown", "Win before the clock runs out!", *countdown, false);
        return;
    }
    hide();
}

double FirstGameGuide::secondsToNextWake() const {
    // The countdown hint goes when its time is up, even if nothing else moves.
    const platform::Engine& e = object().engine();
    if (std::string(showing) != "countdown" || e.timeScale() <= 0) return kNever;
    return std::max(0.0, (countdownUntil_ - e.time()) / e.timeScale());
}

void FirstGameGuide::onDestroy() {
    // A game left after its first call counts as played.
    if (guiding && began_) finish();
}

void FirstGameGuide::point(const char* which, const char* words, const platform::Object& target, bool above) {
    if (!hint) return;
    const bool changed = std::string(showing) != which;
    showing = which;
    if (hintText && hintText->text() != words) hintText->setText(words);
    const platform::Vec3 at = target.worldPosition();
    const platform::Vec3 scale = target.worldScale();
    const float reach = target.size.y * std::fabs(scale.y) * 0.5f + hint->size.y * 0.5f;
    float x = at.x;
    const float half = hint->size.x * 0.5f;
    x = std::clamp(x, -kHalfCanvas + half + kEdge, kHalfCanvas - half - kEdge);
    hint->localPosition = {x, above ? at.y + reach : at.y - reach, 0};
    // The tail points at the target: down over it, up under it, and at its centre across.
    if (bubble) {
        bubble->localScale = {1, above ? 1.0f : -1.0f, 1};
        bubble->localPosition = {0, 0, 0};
    }
    if (hintText) hintText->object().localPosition = {0, above ? 8.0f : -8.0f, 0};
    if (changed || !hint->activeSelf()) {
        hint->setActive(false);
        hint->setActive(true);
    }
}

void FirstGameGuide::hide() {
    showing = "";
    if (hint && hint->activeSelf()) hint->setActive(false);
}

void FirstGameGuide::finish() {
    hide();
    if (!guiding) return;
    guiding = false;
    platform::prefs().setInt(data::keys::hints, 0);
}

const platform::Object* FirstGameGuide::claimToPress() const {
    const platform::Object* found = nullptr;
    forEachShownCard([&found](const NewGametest& card) {
        if (found) return;
        for (const Pattern& p : kPatterns)
            if (!card.reported(p.id) && patternComplete(p, card.myButtonTaken)) {
                found = child(card.object(), "Claim");
                return;
            }
    });
    return found;
}

const platform::Object* FirstGameGuide::cellToTap() const {
    const BingoBallsManager* caller = BingoBallsManager::instant;
    if (!caller) return nullptr;
    const int window[] = {caller->b1, caller->b2, caller->b3, caller->b4, caller->b5, caller->b6, caller->b7};
    // The newest ball first: it stays in the row the longest.
    for (int number : window) {
        if (number == 0) continue;
        const platform::Object* found = nullptr;
        forEachShownCard([&](const NewGametest& card) {
            for (int c = 0; c < 5 && !found; ++c)
                for (int r = 0; r < 5 && !found; ++r)
                    if (card.mybuttonInt[c][r] == number && !card.myButtonTaken[c][r])
                        found = child(card.object(), cellName(c, r));
        });
        if (found) return found;
    }
    return nullptr;
}

bool FirstGameGuide::anyDaub() const {
    bool any = false;
    forEachShownCard([&any](const NewGametest& card) {
        for (const auto& column : card.myButtonTaken)
            for (bool taken : column) any = any || taken;
    });
    return any;
}

void FirstGameGuide::describe(platform::Describer& d) {
    d.field("guiding", guiding);
    d.field("showing", showing);
    d.field("countdownFor", countdownFor);
    d.field("hint", hint);
    d.field("countdown", countdown);
}

}  // namespace game
