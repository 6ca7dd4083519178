#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "platform/core/Describe.hpp"
#include "platform/core/Routine.hpp"

namespace platform {

class Object;

// A behaviour attached to an object. The engine calls awake when the object is first active,
// start before the component's first frame, update every frame, fixedUpdate every fixed step
// (0.02 s) and onDestroy when the component or its object goes.
class Component {
public:
    virtual ~Component() = default;

    // The class name the inspector and the driver list this component under.
    virtual const char* typeName() const = 0;
    // Called once, when the object is first active in the hierarchy, after the scene set its fields.
    virtual void awake() {}
    // Called after awake and every time the object is shown again.
    virtual void onEnable() {}
    // Called when the object stops being shown (hidden itself or with an ancestor), just before its
    // timed sequences stop.
    virtual void onDisable() {}
    // Called once, before the component's first update.
    virtual void start() {}
    // Called every frame while the component is enabled and its object active. A component that
    // does not override it is called once and then left out of the frame loop.
    virtual void update() { skipUpdate_ = true; }
    // Called every fixed step while the component is enabled and its object active (left out of the
    // loop, like update, when not overridden).
    virtual void fixedUpdate() { skipFixed_ = true; }
    // Called once when the component or its object is removed.
    virtual void onDestroy() {}
    // Lists the component's fields and callable operations for the inspector and the driver.
    virtual void describe(Describer&) {}
    // Seconds of real time until this component needs a frame though nothing else changes: what
    // polls a clock of its own says when it next falls due (0: every frame). The frame loop sleeps
    // until the earliest of these, a timed sequence or an input. Most components wait for nothing.
    virtual double secondsToNextWake() const { return kNever; }
    static constexpr double kNever = 1e30;
    // The back key (Escape, a phone's back key): the topmost shown component that takes it returns
    // true and the key goes no further.
    virtual bool onBack() { return false; }
    // The program lost the screen or the focus (true: minimized, hidden, sent to the background) or
    // got it back (false).
    virtual void onApplicationPause(bool) {}
    // The canvas changed shape or insets (a resize, a turned tablet): anchored objects already
    // stand at their new places; a component that keeps world positions of its own takes them
    // again here, so nothing moves towards a place that is no longer there.
    virtual void onCanvasChanged() {}
    // True when a touch on its object's rectangle stops at this component (a button, a slider, an
    // image that blocks taps); the hit test asks it of every shown object.
    virtual bool takesInput() const { return false; }

    // The object carrying this component.
    Object& object() const { return *object_; }
    // Switched-off components get no update or fixed step (their routines go on).
    bool enabled = true;

    // Starts a timed sequence owned by this component; it runs at once up to its first wait.
    uint64_t startRoutine(Routine routine);
    // Stops every timed sequence this component owns (one that is running stops at its next wait).
    void stopAllRoutines();
    // Stops one timed sequence by the id startRoutine returned.
    void stopRoutine(uint64_t id);
    // One field the scene is meant to set, for checkWiring: its name and its value.
    struct Wire {
        const char* name;
        const void* target;
    };
    // Checks once, at awake, what the scene wired: every field left unset is named in a single
    // warning ("GameEvent on Game/Controller: the scene did not set timer, banner") and the
    // component then falls back as its own code says. True when everything is set.
    bool checkWiring(const char* subsystem, std::initializer_list<Wire> wires) const;
    // Removes this component alone at the end of the frame.
    void destroySelf();
    // True until the component has been removed.
    bool alive() const { return !destroyed_; }
    // A token that expires when the component goes; weak references watch it.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    friend class Object;
    friend class Engine;
    Object* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool skipUpdate_ = false;
    bool skipFixed_ = false;
    std::shared_ptr<void> life_ = std::make_shared<int>(0);
};

// A weak reference to a component or object that reads as empty once its target is gone,
// for references that may outlive a scene.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { reset(target); }  // NOLINT(google-explicit-constructor)
    // Points the reference at target (or nothing).
    void reset(T* target) {
        ptr_ = target;
        life_ = target ? target->lifeToken() : std::weak_ptr<void>{};
    }
    // The target, or nullptr once it has gone.
    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace platform

// Declares the class name a component is listed under.
#define BINGO_COMPONENT(Name) \
    const char* typeName() const override { return #Name; }
