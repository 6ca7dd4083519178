/*
 * Keeps a tree of scene objects in which each parent owns its children and the engine holds the
 * roots. World values are not stored: they are worked out from the local transforms up the parent
 * chain, plus an anchor shift taken from the current canvas. The shown-in-hierarchy flag is stored
 * instead, so changes to the own flag or the parent must be followed by refreshShown. The engine
 * is told of new components, visibility changes made by setActive, and removals.
 */
#include "platform/core/Object.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"

namespace platform {

Object::Object(Engine& engine, std::string n) : name(std::move(n)), engine_(engine) {}

Object::~Object() = default;

void Object::attach(std::unique_ptr<Component> c) {
    // The owner is set and the component stored before the engine hears of it. The raw pointer
    // stays good because moving a unique_ptr does not move what it owns.
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    engine_.registerComponent(raw);
}

void Object::refreshShown() {
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // A parent is popped before its children are pushed, so its flag is already fresh when
        // they read it.
        o->shownInHierarchy_ = o->active_ && (!o->parent_ || o->parent_->shownInHierarchy_);
        for (auto& c : o->children_) stack.push_back(c.get());
    }
}

void Object::setActive(bool on) {
    if (active_ == on) return;
    // Compared with the state after the change, so showing an object under a hidden parent flips
    // its own flag without telling the engine.
    const bool wasActive = activeInHierarchy();
    active_ = on;
    refreshShown();
    const bool isActive = activeInHierarchy();
    if (!wasActive && isActive) engine_.objectActivated(this);
    if (wasActive && !isActive) engine_.objectDeactivated(this);
}

void Object::setParent(Object* p, bool keepWorldPosition) {
    if (p == parent_) return;
    for (Object* a = p; a; a = a->parent_)
        if (a == this) return;  // never under its own subtree
    // World values are read while the old parent is still linked; after the move the same calls
    // would use the new one.
    const Vec3 world = worldPosition();
    const Vec3 wscale = worldScale();
    const float wrot = worldRotationZ();
    std::unique_ptr<Object> self;
    auto& from = parent_ ? parent_->children_ : engine_.rootsOf(this);
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    }
    // Not found in the expected list: nothing has been changed yet, so the object stays where it
    // was.
    if (!self) return;
    parent_ = p;
    refreshShown();
    if (p) {
        // The subtree now lives or dies with its new parent's scene.
        if (p->persistent_ != persistent_) {
            std::vector<Object*> stack{this};
            while (!stack.empty()) {
                Object* o = stack.back();
                stack.pop_back();
                o->persistent_ = p->persistent_;
                for (auto& c : o->children_) stack.push_back(c.get());
            }
        }
        p->children_.push_back(std::move(self));
    } else {
        engine_.adoptRoot(std::move(self), persistent_);
    }
    if (keepWorldPosition) {
        const Vec3 ps = p ? p->worldScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. A parent scale of 0
        // cannot be undone, so the world scale is kept as it is.
        localScale = {ps.x != 0 ? wscale.x / ps.x : wscale.x, ps.y != 0 ? wscale.y / ps.y : wscale.y,
                      ps.z != 0 ? wscale.z / ps.z : wscale.z};
        localEuler.z = wrot - (p ? p->worldRotationZ() : 0.0f);
        setWorldPosition(world);
    }
}

Object& Object::createChild(const std::string& childName) { return engine_.createObject(childName, this); }

float Object::anchorShiftY() const {
    if (anchor != Anchor::top && anchor != Anchor::bottom) return 0;
    // Half the extra height lies above the centre. A 1480 high canvas over the 1280 design gives
    // 100; with a safe top of 40, a top anchor moves up 60.
    const float grown = (engine_.canvasSize().y - Engine::kDesignHeight) * 0.5f;
    return anchor == Anchor::top ? grown - engine_.safeTop() : engine_.safeBottom() - grown;
}

float Object::anchorScale() const {
    if (anchor != Anchor::stretch) return 1;
    const Vec2 c = engine_.canvasSize();
    // One factor serves both axes, so the shape is kept: a 720x1600 canvas gives 1.25.
    return std::max({1.0f, c.x / Engine::kDesignWidth, c.y / Engine::kDesignHeight});
}

Vec3 Object::worldPosition() const {
    const float shift = anchorShiftY();
    if (!parent_) return {localPosition.x, localPosition.y + shift, localPosition.z};
    const Vec3 pp = parent_->worldPosition();
    const Vec3 ps = parent_->worldScale();
    const float rad = parent_->worldRotationZ() * 3.14159265358979f / 180.0f;
    const float x = localPosition.x * ps.x;
    const float y = localPosition.y * ps.y;
    const float c = std::cos(rad), s = std::sin(rad);
    // Scale, then turn, then move: local (10, 0) under a parent at (100, 0) with scale 2 and a 90
    // degree turn lands at (100, 20). The anchor shift is added last, unturned.
    return {pp.x + x * c - y * s, pp.y + x * s + y * c + shift, pp.z + localPosition.z * ps.z};
}

void Object::setWorldPosition(const Vec3& world) {
    // Undoes worldPosition in reverse order, so the anchor shift comes off first, then the
    // parent's position, turn and scale.
    const Vec3 p{world.x, world.y - anchorShiftY(), world.z};
    if (!parent_) {
        localPosition = p;
        return;
    }
    const Vec3 pp = parent_->worldPosition();
    const Vec3 ps = parent_->worldScale();
    const float rad = -parent_->worldRotationZ() * 3.14159265358979f / 180.0f;
    const float dx = p.x - pp.x, dy = p.y - pp.y;
    const float c = std::cos(rad), s = std::sin(rad);
    const float x = dx * c - dy * s;
    const float y = dx * s + dy * c;
    localPosition = {ps.x != 0 ? x / ps.x : x, ps.y != 0 ? y / ps.y : y,
                     ps.z != 0 ? (p.z - pp.z) / ps.z : (p.z - pp.z)};
}

Vec3 Object::worldScale() const {
    Vec3 s = localScale;
    for (const Object* o = parent_; o; o = o->parent_) {
        s.x *= o->localScale.x;
        s.y *= o->localScale.y;
        s.z *= o->localScale.z;
    }
    return s;
}

Vec2 Object::worldSize() const {
    const Vec3 s = worldScale();
    const float k = anchorScale();
    return {size.x * s.x * k, size.y * s.y * k};
}

float Object::worldRotationZ() const {
    float r = localEuler.z;
    for (const Object* o = parent_; o; o = o->parent_) r += o->localEuler.z;
    return r;
}

void Object::destroy() {
    if (destroyed_ || pendingDestroy_) return;
    pendingDestroy_ = true;
    engine_.scheduleRemoval(this);
}

std::string Object::path() const {
    if (!parent_) return name;
    return parent_->path() + "/" + name;
}

void Object::keepAcrossScenes() {
    // Climbs to the root first, so a call on any child keeps its whole tree.
    Object* root = this;
    while (root->parent_) root = root->parent_;
    engine_.makePersistent(root);
}

}  // namespace platform
