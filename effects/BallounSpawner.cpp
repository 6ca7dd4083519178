/*
 * Draws a random delay, waits it out in a routine and then creates one balloon under the spawner's
 * object. The delay is drawn before the routine starts, because the routine reads it.
 */
#include "effects/BallounSpawner.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"

namespace effects {

void BallounSpawner::start() {
    wait_ = platform::Random::range(2, 5);
    startRoutine(spawn().named("spawn"));
}

platform::Routine BallounSpawner::spawn() {
    co_await platform::seconds(wait_);
    platform::Object* b = object().engine().instantiate(balloon, object().worldPosition(), &object());
    if (b) b->localPosition = {0, 0, 0};
    spawned_ = true;
}

void BallounSpawner::describe(platform::Describer& d) {
    d.field("balloon", balloon);
    d.field("wait", wait_);
    d.field("spawned", spawned_);
}

}  // namespace effects
