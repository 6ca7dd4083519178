/*
 * Tweens its object's local scale and position between poses taken relative to a resting
 * transform. Parameter changes and the appearance only set up a tween through tweenTo; update then
 * advances it on unscaled time and writes the result. A new tween replaces the running one and
 * starts from current_, so a parameter change in mid-motion carries on from the pose reached.
 */
#include "platform/ui/Animator.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace platform {

namespace {
// Ease out with a little overshoot, so pops feel alive.
float easeOutBack(float t) {
    // Gives 0 at t = 0 and 1 at t = 1, passing 1 in between: t = 0.5 gives about 1.088.
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}
Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
Vec3 mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
}  // namespace

void Animator::addBool(const std::string& name, BoolMotion motion, bool initial) {
    params_[name] = Param{motion, initial};
}

void Animator::ensureBase() {
    // Captured only once: taking it again in mid-tween would make a half-shrunk size the resting
    // one.
    if (based_) return;
    based_ = true;
    basePosition_ = object().localPosition;
    baseScale_ = object().localScale;
}

void Animator::awake() {
    ensureBase();
    // A tween begun before this call keeps its starting pose.
    if (!tweening_)
        for (auto& [name, p] : params_) current_ = p.value ? p.motion.whenTrue : p.motion.whenFalse;
}

void Animator::onEnable() {
    if (hasAppearance_) {
        current_ = appearFrom_;
        tweenTo(Pose{}, appearDuration_, false);
    }
}

void Animator::setBool(const std::string& name, bool value) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        // An undeclared name is stored with a default motion and starts no tween.
        params_[name] = Param{BoolMotion{}, value};
        return;
    }
    it->second.value = value;
    const auto& m = it->second.motion;
    // The hide flag is replaced with each tween, so turning true during a shrink cancels the
    // pending hide.
    tweenTo(value ? m.whenTrue : m.whenFalse, m.duration, !value && m.hideWhenFalse);
}

bool Animator::getBool(const std::string& name) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second.value;
}

void Animator::setAppearance(Pose from, float duration) {
    hasAppearance_ = true;
    appearFrom_ = from;
    appearDuration_ = duration;
}

void Animator::tweenTo(const Pose& target, float duration, bool hideAtEnd) {
    ensureBase();
    from_ = current_;
    to_ = target;
    elapsed_ = 0;
    duration_ = duration;
    tweening_ = true;
    hideAtEnd_ = hideAtEnd;
}

void Animator::update() {
    if (!tweening_) return;
    elapsed_ += object().engine().unscaledDeltaTime();
    // A zero duration finishes on the first update.
    const float t = duration_ > 0 ? clamp01(elapsed_ / duration_) : 1.0f;
    const float k = easeOutBack(t);
    current_.scale = mix(from_.scale, to_.scale, k);
    current_.offset = mix(from_.offset, to_.offset, k);
    object().localScale = mul(baseScale_, current_.scale);
    object().localPosition = basePosition_ + current_.offset;
    if (t >= 1.0f) {
        tweening_ = false;
        current_ = to_;
        if (hideAtEnd_) object().setActive(false);
    }
}

void Animator::describe(Describer& d) {
    nlohmann::json p = nlohmann::json::object();
    for (const auto& [name, param] : params_) p[name] = param.value;
    d.json("parameters", p);
}

}  // namespace platform
