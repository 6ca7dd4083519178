#pragma once

#include "platform/core/Component.hpp"

namespace platform {

class Object;

// A sideways list over its object's rectangle: the children of content stand in a row, spacing
// apart from the left edge, and a drag or swipe anywhere on the list slides them. Only the entries
// whose middle lies inside the rectangle are shown. A press that turns into a drag presses nothing;
// a swipe glides on after the finger has left.
class ScrollRect : public Component {
public:
    BINGO_COMPONENT(ScrollRect)

    bool takesInput() const override { return enabled; }

    // Set by the scene: the object whose children are the entries; never null once the scene is built.
    Object* content = nullptr;
    // Distance between the middles of two entries, in canvas units.
    float spacing = 120;
    // Room before the first entry and after the last (a carousel leaves half its width, so that
    // either end can reach the middle).
    float padding = 0;

    // How far the row has slid to the left of its first place, 0 when the first entry is at the left edge.
    float scrolled() const { return scrolled_; }
    // Slides the row by dx canvas units (negative: towards the later entries), kept inside its ends.
    void scrollBy(float dx);
    // The pointer went down on the list at canvas x.
    void beginDrag(float x);
    // The pointer moved to canvas x while held on the list.
    void dragTo(float x);
    // True once the held pointer has moved far enough to be a drag rather than a tap.
    bool dragging() const { return dragging_; }
    // The pointer was lifted.
    void endDrag();

    void update() override;
    void describe(Describer& d) override;

private:
    void layout();
    float startX_ = 0;
    float startScrolled_ = 0;
    float lastX_ = 0;
    double lastTime_ = 0;
    float velocity_ = 0;
    float scrolled_ = 0;
    bool held_ = false;
    bool dragging_ = false;
    size_t laidOut_ = static_cast<size_t>(-1);
    float laidAt_ = 1e30f;
};

}  // namespace platform
