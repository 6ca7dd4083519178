/*
 * Keeps a row of ball tokens that moves on one place with each call of spawnBalls. The tokens sit
 * in a ring whose index, ballsCount, is the slot the next token takes and, once the ring is full,
 * the slot of the oldest one. Each call retires that token, steps the others along and then adds
 * the new one, in that order.
 */
#include "game/ballsArrane.hpp"

#include <string>

#include "game/ballsID.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"

namespace game {

ballsArrane* ballsArrane::instance = nullptr;

void ballsArrane::awake() {
    if (instance && instance != this && instance->alive()) {
        destroySelf();
        return;
    }
    instance = this;
    checkWiring("game", {{"parent", parent}, {"lastParent", lastParent}});
    // A Count of zero or less gives an empty ring: tokens are still made, but none is moved or
    // retired.
    tokenRing.assign(Count > 0 ? static_cast<size_t>(Count) : 0u, {});
    ballsCount = 0;
}

void ballsArrane::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ballsArrane::spawnBalls(int x) {
    const int ring = static_cast<int>(tokenRing.size());
    if (ring > 0) {
        // Retire the oldest live token, which stands at the last place.
        if (ballsID* oldest = tokenRing[ballsCount].get()) {
            oldest->object().setParent(lastParent, true);
            oldest->ChangeImage();
            oldest->enabled = false;
            // Emptied before the loop below, which would otherwise push the retired token on to
            // place Count.
            tokenRing[ballsCount].reset(nullptr);
        }
        for (auto& slot : tokenRing) {
            ballsID* t = slot.get();
            if (!t) continue;
            const int next = t->Id + 1;
            if (next >= static_cast<int>(place.size())) {
                platform::warn("game", "token row: no place " + std::to_string(next));
                continue;
            }
            t->ChangePosition(place[next], next);
        }
    }

    platform::Object* o = object().engine().instantiate(ball, object().worldPosition(), parent);
    if (!o) return;
    ballsID* token = o->get<ballsID>();
    if (ring > 0) tokenRing[ballsCount].reset(token);
    if (token) token->setText(x, place.empty() ? nullptr : place[0], 0);
    o->localScale = {1, 1, 0};

    if (ring > 0) {
        ++ballsCount;
        if (ballsCount == ring) ballsCount = 0;
    }
}

void ballsArrane::describe(platform::Describer& d) {
    d.field("place", place);
    d.field("ball", ball);
    d.field("parent", parent);
    d.field("Count", Count);
    d.field("lastParent", lastParent);
    auto ringPaths = nlohmann::json::array();
    for (const auto& slot : tokenRing) ringPaths.push_back(slot.get() ? slot.get()->object().path() : "");
    d.json("tokenRing", ringPaths);
    d.field("ballsCount", ballsCount);
    d.method("spawnBalls", [this](const platform::MethodArgs& a) { spawnBalls(a.i(0)); });
}

}  // namespace game
