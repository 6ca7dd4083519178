/*
 * Start launches one routine that waits kLifetime seconds, then destroys the object it sits on.
 */
#include "effects/SelfDestroy.hpp"

#include "platform/core/Object.hpp"

namespace effects {

void SelfDestroy::start() { startRoutine(destroyLater().named("destroyLater")); }

platform::Routine SelfDestroy::destroyLater() {
    co_await platform::seconds(kLifetime);
    object().destroy();
}

}  // namespace effects
