#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {

class Engine;

// Which part of the canvas an object holds to when the canvas is taller or wider than the 720x1280
// design canvas. Scenes lay everything out on the design canvas; the anchor says how that layout
// follows a screen of another shape, so no scene needs code per screen size.
enum class Anchor : unsigned char {
    // Keeps its place relative to the canvas centre (what every object did before anchors).
    centre,
    // Keeps its distance from the top edge, below the top safe band (a phone's notch).
    top,
    // Keeps its distance from the bottom edge, above the bottom safe band (a gesture bar).
    bottom,
    // Its own rectangle grows with the canvas, keeping its shape, so what covered the design canvas
    // covers the whole canvas (backgrounds, dimmers); its place and its children stay as they are.
    stretch,
};

// One object of a scene tree: a name, a tag, shown or hidden, a transform and components.
// Positions are canvas units (the 720x1280 portrait design canvas, grown along one axis to the
// screen's shape), y up, origin at the canvas centre; size is the object's rectangle for pictures,
// texts and hit tests. The anchor is part of the transform: world positions and scales are laid
// out on the canvas the engine has now, so drawing, the hit test and the driver agree.
class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag;
    Vec3 localPosition;
    Vec3 localEuler;  // degrees; only z turns what is drawn
    Vec3 localScale{1, 1, 1};
    Vec2 size{0, 0};
    // How the object follows the canvas's shape. An anchor moves the object relative to its parent,
    // so anchor what is laid out against the canvas (a root, or a child of a centred container),
    // not what sits inside an anchored one.
    Anchor anchor = Anchor::centre;

    // Shows or hides this object and so its subtree; newly shown components awake and start.
    void setActive(bool on);
    // The object's own shown flag.
    bool activeSelf() const { return active_; }
    // Shown, and every ancestor shown too (kept up to date as objects are shown, hidden and moved).
    bool activeInHierarchy() const { return shownInHierarchy_; }

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Moves this object under p (nullptr: a root of its scene), keeping its world position when asked.
    void setParent(Object* p, bool keepWorldPosition = true);
    // Creates a child object.
    Object& createChild(const std::string& childName);

    // World position of the rectangle's centre.
    Vec3 worldPosition() const;
    // Moves the object so that its world position becomes p.
    void setWorldPosition(const Vec3& p);
    // Product of the scales from the root down to this object.
    Vec3 worldScale() const;
    // The rectangle as laid out on the canvas: size times the world scale (negative when flipped),
    // grown by a stretch anchor. Drawing and the hit test use it.
    Vec2 worldSize() const;
    // Sum of the z angles from the root down to this object, in degrees.
    float worldRotationZ() const;

    // Adds a component of type T and returns it; it awakes when the scene or copy is complete.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // A class that inherits the empty frame callbacks never joins the frame loop's lists:
        // &T::update names Component's own member exactly when T declares none of its own.
        c->skipUpdate_ = std::is_same_v<decltype(&T::update), void (Component::*)()>;
        c->skipFixed_ = std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        attach(std::move(c));
        return ref;
    }
    // The first live component of type T on this object, or nullptr.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first component of type T on this object or below it (hidden ones included).
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    // The nearest component of type T on this object or an ancestor.
    template <class T>
    T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Removes this object and its subtree at the end of the frame.
    void destroy();
    // True until the object has been removed.
    bool alive() const { return !destroyed_; }
    // True once destroy has been asked for (the object still exists until the frame ends).
    bool destroyPending() const { return pendingDestroy_; }
    // A token that expires when the object goes; weak references watch it.
    std::weak_ptr<void> lifeToken() const { return life_; }
    // Names from the root down, joined by "/".
    std::string path() const;
    // Marks the object (a root) to survive scene changes.
    void keepAcrossScenes();
    bool persistent() const { return persistent_; }
    Engine& engine() const { return engine_; }

private:
    friend class Engine;
    void attach(std::unique_ptr<Component> c);
    // Recomputes the shown-in-hierarchy flag of this object and its subtree from the own flags.
    void refreshShown();
    // How far the anchor moves the object on the current canvas, in world units.
    float anchorShiftY() const;
    // How much a stretch anchor grows the object's rectangle on the current canvas (1 otherwise).
    float anchorScale() const;

    Engine& engine_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool shownInHierarchy_ = true;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    std::shared_ptr<void> life_ = std::make_shared<int>(0);
};

}  // namespace platform
