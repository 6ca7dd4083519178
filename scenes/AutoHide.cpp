/*
 * Each enable starts a routine that waits, then deactivates the object.
 */
#include "scenes/AutoHide.hpp"

#include "platform/core/Object.hpp"

namespace scenes {

void AutoHide::onEnable() { startRoutine(HideLater().named("HideLater")); }

platform::Routine AutoHide::HideLater() {
    co_await platform::seconds(after);
    object().setActive(false);
}

}  // namespace scenes
