#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace platform {

namespace {

// A finger moves a little during a tap; beyond this it drags.
constexpr float kTapSlop = 14;
// A glide slows by this rate a second and stops below this speed, in canvas units a second.
constexpr float kGlideDecay = 4;
constexpr float kGlideStop = 20;
// Seconds the finger may rest before it is lifted and still swipe.
constexpr double kGlideWindow = 0.1;

}  // namespace

void ScrollRect::scrollBy(float dx) {
    if (!content) return;
    const float rowWidth = spacing * static_cast<float>(content->children().size());
    const float most = std::max(0.0f, rowWidth + 2 * padding - object().size.x);
    scrolled_ = std::clamp(scrolled_ - dx, 0.0f, most);
}

void ScrollRect::beginDrag(float x) {
    held_ = true;
    dragging_ = false;
    startX_ = x;
    startScrolled_ = scrolled_;
    velocity_ = 0;
    lastX_ = x;
    lastTime_ = object().engine().time();
}

void ScrollRect::dragTo(float x) {
    if (!held_) return;
    if (std::fabs(x - startX_) > kTapSlop) dragging_ = true;
    if (!dragging_) return;
    // The row follows the finger from where it went down, the slop included.
    const float scale = std::max(object().worldScale().x, 1e-3f);
    scrolled_ = startScrolled_;
    scrollBy((x - startX_) / scale);
    // The finger's speed over the last frames it moved in, for a swipe's glide.
    const double now = object().engine().time();
    if (now > lastTime_) {
        velocity_ = static_cast<float>((x - lastX_) / scale / (now - lastTime_));
        lastX_ = x;
        lastTime_ = now;
    }
}

void ScrollRect::endDrag() {
    // A finger held still before it left only dragged.
    if (!dragging_ || object().engine().time() - lastTime_ > kGlideWindow) velocity_ = 0;
    held_ = false;
    dragging_ = false;
}

void ScrollRect::update() {
    if (!content) return;
    // A swipe lets the row glide on after the finger has left, slowing to a stop.
    if (!held_ && std::fabs(velocity_) > kGlideStop) {
        const float dt = object().engine().unscaledDeltaTime();
        const float before = scrolled_;
        scrollBy(velocity_ * dt);
        velocity_ = scrolled_ == before ? 0.0f : velocity_ * std::exp(-kGlideDecay * dt);
    }
    // Nothing moves in a still list: the row is laid out again only when it slid or grew.
    if (laidOut_ == content->children().size() && laidAt_ == scrolled_) return;
    layout();
}

void ScrollRect::layout() {
    const auto& entries = content->children();
    laidOut_ = entries.size();
    laidAt_ = scrolled_;
    const float half = object().size.x * 0.5f;
    float x = -half + padding + spacing * 0.5f - scrolled_;
    for (const auto& e : entries) {
        e->localPosition.x = x;
        e->localPosition.y = 0;
        const bool inside = x >= -half && x <= half;
        if (e->activeSelf() != inside) e->setActive(inside);
        x += spacing;
    }
}

void ScrollRect::describe(Describer& d) {
    d.field("content", content);
    d.field("spacing", spacing);
    d.field("padding", padding);
    d.field("scrolled", scrolled_);
    d.method("scrollBy", [this](const MethodArgs& a) { scrollBy(static_cast<float>(a.i(0))); });
}

}  // namespace platform
