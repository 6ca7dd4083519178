/*
 * Moves one flying coin a step nearer its target each frame and destroys it once it is close
 * enough or the target is gone.
 */
#include "game/Gold.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"

namespace game {

namespace {
constexpr float kStartDistance = 10.0f;
constexpr float kArrivedWithin = 2.0f;
}  // namespace

void Gold::Move(platform::Object* to) {
    target.reset(to);
    remainingDistance = kStartDistance;
    moving = true;
    startRoutine(Flight().named("Flight"));
}

platform::Routine Gold::Flight() {
    while (moving) {
        time += platform::deltaTime();
        platform::Object* goal = target.get();
        if (!goal) {
            // Nothing left to fly to: the coin goes rather than hanging in the air.
            object().destroy();
            co_return;
        }
        const platform::Vec3 to = goal->worldPosition();
        // time is the share of the remaining way, not of the whole path, so the steps grow: after
        // 0.5 seconds a frame covers half of what is left, and from 1 second on the coin lands on
        // the target.
        object().setWorldPosition(platform::slerp(object().worldPosition(), to, platform::clamp01(time)));
        remainingDistance = platform::distance(object().worldPosition(), to);
        if (remainingDistance <= kArrivedWithin) {
            object().destroy();
            co_return;
        }
        co_await platform::nextFrame();
    }
}

void Gold::describe(platform::Describer& d) {
    d.field("target", target.get());
    d.field("moving", moving);
    d.field("remainingDistance", remainingDistance);
    d.field("time", time);
}

}  // namespace game
