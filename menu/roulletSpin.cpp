#include "menu/roulletSpin.hpp"

#include "menu/MenuManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"

namespace menu {

// The wheel is set up as soon as it exists, so a press in its first frame already finds its speed.
void roulletSpin::awake() {
    checkWiring("menu", {{"wheel", wheel}});
    rotating = false;
    initialspeed = speed;
}

void roulletSpin::Spin() {
    if (rotating) return;
    // Without a starting speed the wheel would never move, without friction never stop.
    if (initialspeed <= 0 || friction <= 0) {
        platform::warn("menu", "the prize wheel needs a starting speed and a friction above 0");
        return;
    }
    rotating = true;
    speed = initialspeed;
    // A spin that cannot run (the wheel is hidden) must not leave the wheel locked.
    if (startRoutine(spinning().named("spinning")) == 0) rotating = false;
}

platform::Routine roulletSpin::spinning() {
    while (speed > 0) {
        rotationspeed += speed;
        speed -= friction * platform::deltaTime();
        if (wheel) wheel->localEuler = {0, 0, rotationspeed};
        if (speed <= 0) {
            if (auto* m = MenuManager::menuManager) m->wheelreward();
            rotating = false;
        }
        co_await platform::nextFrame();
    }
}

void roulletSpin::onDisable() {
    if (!rotating) return;
    // The panel closed under a turning wheel: the spin's own sequence is about to stop, so the
    // prize the player earned is handed out now instead of being lost with it.
    speed = 0;
    rotating = false;
    if (auto* m = MenuManager::menuManager) m->wheelreward();
}

void roulletSpin::describe(platform::Describer& d) {
    d.field("wheel", wheel);
    d.field("speed", speed);
    d.field("friction", friction);
    d.field("rotationspeed", rotationspeed);
    d.field("initialspeed", initialspeed);
    d.field("rotating", rotating);
    d.method("Spin", [this](const platform::MethodArgs&) { Spin(); });
}

}  // namespace menu
