#pragma once

#include <map>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {

// Drives small tweens of its object from bool parameters ("show" true pops a panel in, false
// shrinks it away), and an optional appearance played every time the object is shown.
class Animator : public Component {
public:
    BINGO_COMPONENT(Animator)

    // A pose relative to the object's resting place and size.
    struct Pose {
        Vec3 scale{1, 1, 1};
        Vec3 offset{0, 0, 0};
    };
    // What a bool parameter does: the poses for false and true, the tween time, and whether the
    // object hides itself once it has reached the false pose.
    struct BoolMotion {
        Pose whenFalse;
        Pose whenTrue;
        float duration = 0.3f;
        bool hideWhenFalse = false;
    };

    // Declares a bool parameter and its motion.
    void addBool(const std::string& name, BoolMotion motion, bool initial = false);
    // Sets a bool parameter; the object tweens towards the matching pose.
    void setBool(const std::string& name, bool value);
    // The parameter's value (false when unknown).
    bool getBool(const std::string& name) const;
    // Plays "from -> resting pose" over duration every time the object is shown.
    void setAppearance(Pose from, float duration);

    void awake() override;
    void onEnable() override;
    void update() override;
    void describe(Describer& d) override;

private:
    void tweenTo(const Pose& target, float duration, bool hideAtEnd);
    void ensureBase();
    struct Param {
        BoolMotion motion;
        bool value = false;
    };
    std::map<std::string, Param> params_;
    Vec3 basePosition_;
    Vec3 baseScale_{1, 1, 1};
    Pose from_, to_, current_;
    float elapsed_ = 0, duration_ = 0;
    bool tweening_ = false, hideAtEnd_ = false;
    bool hasAppearance_ = false;
    bool based_ = false;
    Pose appearFrom_;
    float appearDuration_ = 0;
};

}  // namespace platform
