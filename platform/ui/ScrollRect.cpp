#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.hpp"

namespace platform {

namespace {

// A finger moves a little during a tap; beyond this it drags.
constexpr float kTapSlop = 14;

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
}

void ScrollRect::dragTo(float x) {
    if (!held_) return;
    if (std::fabs(x - startX_) > kTapSlop) dragging_ = true;
    if (!dragging_) return;
    // The row follows the finger from where it went down, the slop included.
    scrolled_ = startScrolled_;
    scrollBy((x - startX_) / std::max(object().worldScale().x, 1e-3f));
}

void ScrollRect::endDrag() {
    held_ = false;
    dragging_ = false;
}

void ScrollRect::update() {
    if (!content) return;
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
