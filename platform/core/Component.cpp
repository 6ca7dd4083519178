/*
 * Passes a component's routine and removal requests to its object's engine, and fills in the
 * promise fields that say what a suspended routine waits for: a time, the next frame, a condition
 * or a child routine. The engine calls go through object_, so a component must be attached to an
 * object first.
 */
#include "platform/core/Component.hpp"

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"

namespace platform {

uint64_t Component::startRoutine(Routine routine) { return object_->engine().startRoutine(this, std::move(routine)); }

void Component::stopAllRoutines() { object_->engine().stopRoutines(this); }

void Component::stopRoutine(uint64_t id) { object_->engine().stopRoutine(id); }

bool Component::checkWiring(const char* subsystem, std::initializer_list<Wire> wires) const {
    std::string missing;
    for (const Wire& w : wires)
        if (!w.target) missing += (missing.empty() ? "" : ", ") + std::string(w.name);
    if (missing.empty()) return true;
    warn(subsystem, std::string(typeName()) + " on " + object_->path() + ": the scene did not set " + missing);
    return false;
}

void Component::destroySelf() {
    // A repeated call schedules nothing more; alive() stays true until the removal itself.
    if (destroyed_ || pendingDestroy_) return;
    pendingDestroy_ = true;
    object_->engine().scheduleRemoval(this);
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const Engine& e = Engine::current();
    p.waitingFrame = false;
    // Counting from the due time keeps lateness from adding up: due at 2.00 but run at 2.01, a 0.5
    // s wait ends at 2.50, not 2.51. A dueAt that is negative or still ahead gives way to the
    // current time.
    p.wakeAt = (p.dueAt >= 0 && p.dueAt <= e.time() ? p.dueAt : e.time()) + seconds;
    p.suspendedFrame = e.frameCount();
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitingFrame = true;
    p.suspendedFrame = Engine::current().frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.waitingFrame = false;
    p.wakeAt = 0;
    // The condition is moved out, so this awaiter serves a single wait.
    p.until = std::move(condition);
    p.suspendedFrame = Engine::current().frameCount();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // The child runs at once; a child that is over before its first wait lets the parent go on.
    const uint64_t id = Engine::current().startChildRoutine(parent, child);
    if (id == 0) return false;
    parent.promise().childId = id;
    return true;
}

}  // namespace platform
