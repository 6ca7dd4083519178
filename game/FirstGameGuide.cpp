#include "game/FirstGameGuide.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/BallColumns.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "game/NewGametest.hpp"
#include "game/ballsArrane.hpp"
#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"

namespace game {

namespace {

// A hint stays this far inside the canvas's edges, and this far from what it points at.
constexpr float kEdge = 6.0f;
constexpr float kGap = 4.0f;

using Box = FirstGameGuide::Box;

Box boxOf(const platform::Object& o) {
    const platform::Vec3 c = o.worldPosition();
    const platform::Vec3 s = o.worldScale();
    const float hw = std::fabs(o.size.x * s.x) * 0.5f, hh = std::fabs(o.size.y * s.y) * 0.5f;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

float overlap(const Box& a, const Box& b) {
    const float w = std::min(a.r, b.r) - std::max(a.l, b.l);
    const float h = std::min(a.t, b.t) - std::max(a.b, b.b);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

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
        point("claim", kClaimWords, *claim, true);
        return;
    }
    const double now = object().engine().time();
    if (!tapped_) {
        if (anyDaub()) {
            tapped_ = true;
            countdownUntil_ = now + countdownFor;
        } else if (const platform::Object* cell = cellToTap()) {
            point("tap", kTapWords, *cell, true);
            return;
        } else {
            hide();
            return;
        }
    }
    if (now < countdownUntil_ && countdown) {
        point("countdown", kCountdownWords, *countdown, false);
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
    // Over or under the target as asked, else the other way, else beside it: the first place that
    // covers no tray ball and no number the player can daub now, or the one that covers least.
    const Box aim = boxOf(target);
    const std::vector<Box> clear = keepClear();
    const platform::Vec2 canvas = object().engine().canvasSize();
    const float hw = hint->size.x * 0.5f, hh = hint->size.y * 0.5f;
    const float cx = (aim.l + aim.r) * 0.5f, cy = (aim.b + aim.t) * 0.5f;
    const float over = aim.t + kGap + hh, under = aim.b - kGap - hh;
    struct Place {
        float x, y;
        bool above;
        bool beside = false;
    };
    // Nearest first: the asked side, the other side, beside, then a step further out each way.
    std::vector<Place> places;
    const float step = hh * 2 + kGap;
    for (int far = 0; far < 3; ++far) {
        const float up = over + step * static_cast<float>(far), down = under - step * static_cast<float>(far);
        for (float shift : {0.0f, -hw, hw, -2 * hw, 2 * hw}) {
            places.push_back({cx + shift, above ? up : down, above});
            places.push_back({cx + shift, above ? down : up, !above});
        }
        if (far == 0) {
            places.push_back({aim.r + kGap + hw, cy, above, true});
            places.push_back({aim.l - kGap - hw, cy, above, true});
        }
    }
    Place best = places[0];
    float bestCover = -1;
    for (Place p : places) {
        p.x = std::clamp(p.x, -canvas.x * 0.5f + hw + kEdge, canvas.x * 0.5f - hw - kEdge);
        if (p.y + hh > canvas.y * 0.5f - kEdge || p.y - hh < -canvas.y * 0.5f + kEdge) continue;
        const Box mine{p.x - hw, p.y - hh, p.x + hw, p.y + hh};
        float cover = overlap(mine, aim);
        for (const Box& b : clear) cover += overlap(mine, b);
        if (bestCover < 0 || cover < bestCover) {
            best = p;
            bestCover = cover;
        }
        if (cover <= 0) break;
    }
    hint->localPosition = {best.x, best.y, 0};
    // The tail points at the target: down over it, up under it; beside it the hint is a plain
    // label, whose tail would point at something else.
    if (bubble) {
        bubble->setActive(!best.beside || !label);
        bubble->localScale = {1, best.above ? 1.0f : -1.0f, 1};
        bubble->localPosition = {0, 0, 0};
    }
    if (label) label->setActive(best.beside);
    const float lift = best.beside ? 0.0f : (best.above ? 8.0f : -8.0f);
    if (hintText) hintText->object().localPosition = {0, lift, 0};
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

std::vector<FirstGameGuide::Box> FirstGameGuide::keepClear() const {
    std::vector<Box> out;
    // The tray of called balls, whole: every ball in it may be the one the player looks for.
    if (const ballsArrane* tray = ballsArrane::instance) out.push_back(boxOf(tray->object()));
    const BingoBallsManager* caller = BingoBallsManager::instant;
    if (!caller) return out;
    const int window[] = {caller->b1, caller->b2, caller->b3, caller->b4, caller->b5, caller->b6, caller->b7};
    forEachShownCard([&](const NewGametest& card) {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                const int n = card.mybuttonInt[c][r];
                if (n == 0 || card.myButtonTaken[c][r]) continue;
                if (std::find(std::begin(window), std::end(window), n) == std::end(window)) continue;
                if (const platform::Object* cell = child(card.object(), cellName(c, r))) out.push_back(boxOf(*cell));
            }
    });
    return out;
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
    d.field("label", label);
    d.field("countdown", countdown);
}

}  // namespace game
