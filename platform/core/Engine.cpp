/*
 * Keeps a tree of objects alive and drives its components through their callbacks, one frame at a
 * time. Root lists own the objects through unique_ptr, while the component, update, wake and start
 * lists hold raw pointers into them, so a removal first marks what goes, then purges those lists,
 * and frees memory last. Callbacks may create, hide or destroy things in the middle of a walk; the
 * loops cope by going over indexes, nulling entries, swapping queues out or copying a list first.
 * Timed sequences are coroutine frames owned by slots in routines_, tied to each other by ids
 * rather than pointers because that vector can move. Pointer input is queued and acted on in a
 * later pass, where hit testing follows the drawing order.
 */
#include "platform/core/Engine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"

namespace platform {

namespace {
// The engine that current() hands out. Engines nest like a stack: each remembers the one before it
// in previous_ and puts it back when it goes.
Engine* g_current = nullptr;
}

Engine::Engine(Resources& resources, AudioDevice& audio) : resources_(resources), audio_(audio) {
    previous_ = g_current;
    g_current = this;
}

// Scene objects go before persistent ones, so a scene component's onDestroy can still find the
// objects kept across scenes.
Engine::~Engine() {
    // Tear everything down in order, so onDestroy handlers can still reach the engine.
    clearScene();
    for (auto& r : persistentRoots_) destroyTree(r.get());
    // Must run before the roots are freed, since it reads destroyed_ through each listed pointer.
    compactLists();
    persistentRoots_.clear();
    // A dead slot's frame is already destroyed; destroying its handle again would free it twice.
    for (auto& s : routines_)
        if (!s.dead && s.handle) s.handle.destroy();
    routines_.clear();
    if (g_current == this) g_current = previous_;
}

// Needs a living engine, as the pointer is followed unchecked; ask exists() where there may be
// none.
Engine& Engine::current() { return *g_current; }

bool Engine::exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- scenes

void Engine::registerScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

// Only notes the wish, which step() fulfils at the end of a frame. A second call before then
// replaces the first, and a negative index reads as no request.
void Engine::loadScene(int index) { pendingScene_ = index; }

// Frees the old scene on the spot, so a component of that scene should ask through loadScene()
// instead: its own object would be gone when the call returned. An unknown index leaves the
// present scene standing.
void Engine::loadSceneNow(int index) {
    timeScale_ = 1;  // a paused game does not pause the next scene
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        error("engine", "no scene with build index " + std::to_string(index));
        return;
    }
    clearScene();
    // Set before the builder runs, so the builder and the awake() calls after it already see the
    // new index.
    activeScene_ = index;
    ++sceneLoads_;
    Events::push("scene", {{"index", index}});
    it->second(*this);
    flushAwake();
}

void Engine::clearScene() {
    // Every object of the scene goes, with its components' onDestroy and routines.
    std::vector<std::unique_ptr<Object>> old;
    // Taken out of roots_ first, so an object that an onDestroy handler creates lands in the
    // emptied list and does not grow the one being walked.
    old.swap(roots_);
    for (auto& r : old) destroyTree(r.get());
    // The old vector still owns the objects here. This call and the two filters after it read
    // destroyed_ through raw pointers, so the memory may go only after them.
    compactLists();
    // Pending removals of the scene's objects are moot; those of kept objects still happen.
    std::erase_if(removeObjects_, [](Object* o) { return o->destroyed_; });
    std::erase_if(removeComponents_, [](Component* c) { return c->destroyed_; });
    old.clear();
}

// ---------------------------------------------------------------- the canvas

void Engine::setCanvas(Vec2 size, float safeTop, float safeBottom) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(size.x > 0) || !(size.y > 0)) return;
    const float top = std::max(0.0f, safeTop), bottom = std::max(0.0f, safeBottom);
    if (size.x == canvas_.x && size.y == canvas_.y && top == safeTop_ && bottom == safeBottom_) return;
    canvas_ = size;
    safeTop_ = top;
    safeBottom_ = bottom;
    ++canvasChanges_;
    // Works on a copy, because a handler may create components and so grow components_ during the
    // walk. The flag is tested again before each call, since an earlier handler may have destroyed
    // a later component.
    std::vector<Component*> awake;
    for (Component* c : components_)
        if (!c->destroyed_ && c->awoken_) awake.push_back(c);
    for (Component* c : awake)
        if (!c->destroyed_) c->onCanvasChanged();
}

Vec2 Engine::canvasFor(float width, float height) {
    if (!(width > 0) || !(height > 0)) return {kDesignWidth, kDesignHeight};
    // Compares the two shapes by cross-multiplying. A 1080 x 2400 screen gives 1728000 >= 1382400,
    // so the width stays 720 and the height becomes 720 * 2400 / 1080 = 1600. A 1920 x 1080 screen
    // fails the test and gets 1280 * 1920 / 1080, rounded to 2276, by 1280.
    if (height * kDesignWidth >= width * kDesignHeight)
        return {kDesignWidth, std::round(kDesignWidth * height / width)};
    return {std::round(kDesignHeight * width / height), kDesignHeight};
}

// ---------------------------------------------------------------- objects

Object& Engine::createObject(const std::string& name, Object* parent) {
    auto o = std::make_unique<Object>(*this, name);
    // Taken before the unique_ptr is moved into a list; the object itself stays at its address, so
    // the reference holds.
    Object& ref = *o;
    if (parent) {
        o->parent_ = parent;
        // A child takes on its parent's persistence, so a whole subtree agrees with the root list
        // it hangs under.
        o->persistent_ = parent->persistent_;
        o->shownInHierarchy_ = parent->shownInHierarchy_;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return ref;
}

std::vector<std::unique_ptr<Object>>& Engine::rootsOf(const Object* o) {
    return o->persistent_ ? persistentRoots_ : roots_;
}

void Engine::adoptRoot(std::unique_ptr<Object> o, bool persistent) {
    (persistent ? persistentRoots_ : roots_).push_back(std::move(o));
}

// Works on roots of the current scene; an object with a parent is not found in roots_ and stays as
// it is. Moving the root to the other list is what keeps it out of clearScene()'s reach.
void Engine::makePersistent(Object* root) {
    if (root->persistent_) return;
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == root) {
            // Moved out before the erase, which would otherwise free the object. The erase also
            // invalidates the iterator, hence the return inside the loop.
            std::unique_ptr<Object> keep = std::move(*it);
            roots_.erase(it);
            std::function<void(Object&)> mark = [&](Object& o) {
                o.persistent_ = true;
                for (auto& c : o.children_) mark(*c);
            };
            mark(*keep);
            persistentRoots_.push_back(std::move(keep));
            return;
        }
    }
}

void Engine::registerTemplate(const std::string& path, TemplateBuilder builder) { templates_[path] = std::move(builder); }

bool Engine::hasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

// The builder gets no parent, so the copy starts as a root and its local position is its world
// position; setParent() then hangs it under the parent. Waking comes last, so awake() sees the
// final place. Called from inside an awake(), the nested flush returns at once and the outer one
// wakes the copy.
Object* Engine::instantiate(const std::string& path, const Vec3& pos, Object* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        warn("engine", "missing template: " + path);
        return nullptr;
    }
    Object& o = it->second(*this, nullptr);
    o.localPosition = pos;
    o.localEuler = {0, 0, 0};
    if (parent) o.setParent(parent, true);
    flushAwake();
    return &o;
}

namespace {
// Walks parents before children and stops as soon as f returns true. An object that is not alive,
// or is hidden when shownOnly is set, is skipped with its whole subtree.
template <class F>
bool visit(const std::vector<std::unique_ptr<Object>>& list, bool shownOnly, const F& f) {
    for (const auto& o : list) {
        if (!o->alive()) continue;
        if (shownOnly && !o->activeSelf()) continue;
        if (f(*o)) return true;
        if (visit(o->children(), shownOnly, f)) return true;
    }
    return false;
}
}  // namespace

// The scene is searched first, so a scene object wins over a persistent one of the same name.
Object* Engine::find(const std::string& name) const {
    Object* found = nullptr;
    auto f = [&](Object& o) {
        if (o.name == name && !o.destroyPending()) {
            found = &o;
            return true;
        }
        return false;
    };
    if (!visit(roots_, true, f)) visit(persistentRoots_, true, f);
    return found;
}

std::vector<Object*> Engine::findWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    auto f = [&](Object& o) {
        if (o.tag == tag && !o.destroyPending()) out.push_back(&o);
        // Returning false keeps the walk going, so it collects every match instead of stopping at
        // the first.
        return false;
    };
    visit(roots_, true, f);
    visit(persistentRoots_, true, f);
    return out;
}

Object* Engine::findPath(const std::string& path) const {
    Object* found = nullptr;
    auto f = [&](Object& o) {
        if (o.path() == path) {
            found = &o;
            return true;
        }
        return false;
    };
    if (!visit(roots_, false, f)) visit(persistentRoots_, false, f);
    return found;
}

void Engine::forEachObject(const std::function<void(Object&)>& f) const {
    auto g = [&](Object& o) {
        f(o);
        return false;
    };
    visit(roots_, false, g);
    visit(persistentRoots_, false, g);
}

// ---------------------------------------------------------------- component lifecycle

void Engine::registerComponent(Component* c) {
    components_.push_back(c);
    if (!c->skipUpdate_) updateList_.push_back(c);
    if (!c->skipFixed_) fixedList_.push_back(c);
    // Waking is put off until flushAwake(), which leaves the creating code time to set the
    // component up before its awake() runs.
    toAwake_.push_back(c);
    awakeDirty_ = true;
}

// Wakes waiting components whose object is shown. An awake() may add components or show objects
// further up the list, so the passes repeat until one wakes nothing. Entries are nulled and erased
// at the end, which keeps the indexes right, and flushing_ turns nested calls away because the
// running loop reaches their components itself. Those on hidden objects stay listed until
// objectActivated() marks the list dirty again.
void Engine::flushAwake() {
    if (flushing_ || !awakeDirty_) return;
    awakeDirty_ = false;
    flushing_ = true;
    bool progress = true;
    while (progress) {
        progress = false;
        for (size_t i = 0; i < toAwake_.size(); ++i) {
            Component* c = toAwake_[i];
            if (!c) continue;
            if (c->destroyed_) {
                toAwake_[i] = nullptr;
                continue;
            }
            if (!c->object_->activeInHierarchy()) continue;
            toAwake_[i] = nullptr;
            c->awoken_ = true;
            toStart_.push_back(c);
            startsDirty_ = true;
            c->awake();
            // Tested anew, because awake() may have hidden or destroyed its own object. If it was
            // hidden, onEnable() comes later from objectActivated(), as awoken_ is already set.
            if (!c->destroyed_ && c->object_->activeInHierarchy()) c->onEnable();
            progress = true;
        }
    }
    toAwake_.erase(std::remove(toAwake_.begin(), toAwake_.end(), nullptr), toAwake_.end());
    flushing_ = false;
}

void Engine::objectActivated(Object* o) {
    // Components already awake hear that they are shown again; new ones awake (and so enable).
    std::vector<Component*> again;
    std::function<void(Object&)> collect = [&](Object& x) {
        for (auto& c : x.components_)
            if (c->awoken_ && !c->destroyed_) again.push_back(c.get());
        for (auto& ch : x.children_)
            if (ch->active_) collect(*ch);
    };
    collect(*o);
    // Components that awoke earlier but never started may have been waiting for this object to be
    // shown.
    startsDirty_ = true;
    for (Component* c : again)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) c->onEnable();
    awakeDirty_ = true;
    flushAwake();
}

// Goes down through shown children only; a branch switched off by itself was not showing before
// either. Routines are ended, not paused, so showing the object again does not bring them back.
void Engine::objectDeactivated(Object* o) {
    // A hidden object's timed sequences stop, as the scene authors expect.
    std::function<void(Object&)> stop = [&](Object& x) {
        for (auto& c : x.components_) {
            if (c->awoken_ && !c->destroyed_) c->onDisable();
            stopRoutines(c.get());
        }
        for (auto& ch : x.children_)
            if (ch->active_) stop(*ch);
    };
    stop(*o);
}

void Engine::runStarts() {
    // Components waiting on a hidden object are looked at again only once something is shown;
    // one waiting while switched off is looked at every frame, since its flag has no hook.
    if (!startsDirty_) return;
    startsDirty_ = false;
    // The size is read afresh each time round, so a component that awakes during another's start()
    // is itself started in this same pass.
    for (size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        if (!c) continue;
        if (c->destroyed_ || c->pendingDestroy_) {
            toStart_[i] = nullptr;
            continue;
        }
        if (!c->object_->activeInHierarchy()) continue;
        if (!c->enabled) {
            startsDirty_ = true;
            continue;
        }
        // Cleared before start() runs, so that the component is started once even if start() leads
        // back here.
        toStart_[i] = nullptr;
        c->started_ = true;
        c->start();
    }
    toStart_.erase(std::remove(toStart_.begin(), toStart_.end(), nullptr), toStart_.end());
}

// Turns uneven frames into steps of equal length and carries the rest over. A frame of 0.05 s with
// steps of 0.02 s runs two steps and leaves 0.01 s for the next frame.
void Engine::runFixed() {
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // The small tolerance lets a sum that rounding left just short of a full step still run it.
    while (fixedAccumulator_ >= fixedDeltaTime_ - 1e-7 && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
        // Counted before the loop, so components added during a step wait for the next one.
        const size_t n = fixedList_.size();
        bool learned = false;
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixedList_[i];
            if (c->skipFixed_ || c->destroyed_ || !c->started_ || !c->enabled) continue;
            if (!c->object_->activeInHierarchy()) continue;
            c->fixedUpdate();
            learned = learned || c->skipFixed_;
        }
        // Components found to have no fixed step leave the list for good.
        if (learned) std::erase_if(fixedList_, [](Component* c) { return c->skipFixed_; });
    }
    // Drops the backlog after a stall, so it does not spill into later frames. A frame of 1 s runs
    // ten steps, which use 0.2 s, and the other 0.8 s are forgotten.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > fixedDeltaTime_) fixedAccumulator_ = 0;
}

void Engine::runUpdate() {
    const size_t n = updateList_.size();
    bool learned = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c->skipUpdate_ || c->destroyed_ || !c->started_ || !c->enabled) continue;
        if (!c->object_->activeInHierarchy()) continue;
        c->update();
        // The flag may be set by the update() call itself; erasing waits until after the loop so
        // the indexes stay valid.
        learned = learned || c->skipUpdate_;
    }
    // Components found to have no update leave the list for good.
    if (learned) std::erase_if(updateList_, [](Component* c) { return c->skipUpdate_; });
}

// A negative dt counts as 0. At time scale 0 the frame still runs and update() is still called,
// but deltaTime_ is 0 and time_ stands still. Waking comes before starting, so an object created
// by an input handler is awoken and can start in the same frame.
void Engine::step(float dt) {
    if (dt < 0) dt = 0;
    ++frame_;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    processInput();
    flushAwake();
    runStarts();
    runFixed();
    runUpdate();
    resumeRoutines();
    processRemovals();
    // Comes last, when none of the frame's component loops is still running over the objects that
    // are about to be freed. A closed gate leaves the request in place, to be tried again next
    // frame.
    if (pendingScene_ >= 0 && (!sceneGate_ || sceneGate_())) {
        const int next = pendingScene_;
        // Cleared before the load, so a scene change asked for while the new scene is being built
        // is kept.
        pendingScene_ = -1;
        loadSceneNow(next);
    }
}

// ---------------------------------------------------------------- removal

void Engine::scheduleRemoval(Object* o) { removeObjects_.push_back(o); }

// Both overloads only queue; processRemovals() does the work. Queuing the same thing twice does no
// harm, since the second entry is found already destroyed.
void Engine::scheduleRemoval(Component* c) { removeComponents_.push_back(c); }

// Marks a subtree destroyed and runs its onDestroy handlers, children before the object's own
// components. It frees nothing: the caller must run compactLists() and then drop the owning
// pointer. Setting the flag first makes a repeated or nested call return at once.
void Engine::destroyTree(Object* o) {
    if (o->destroyed_) return;
    o->destroyed_ = true;
    for (auto& ch : o->children_) destroyTree(ch.get());
    for (auto& c : o->components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        stopRoutines(c.get());
        c->onDestroy();
        c->life_.reset();
    }
    o->life_.reset();
    listsDirty_ = true;
}

void Engine::processRemovals() {
    // An onDestroy handler may schedule further removals, so this repeats until both queues stay
    // empty. Each queue is swapped out first, so new entries do not disturb the walk.
    while (!removeComponents_.empty() || !removeObjects_.empty()) {
        std::vector<Component*> comps;
        comps.swap(removeComponents_);
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            stopRoutines(c);
            c->onDestroy();
            c->life_.reset();
            listsDirty_ = true;
        }
        std::vector<Object*> objs;
        objs.swap(removeObjects_);
        // Mark first, then detach, so an object and its ancestor removed together are freed once.
        std::vector<Object*> detach;
        for (Object* o : objs) {
            if (o->destroyed_) continue;
            destroyTree(o);
            detach.push_back(o);
        }
        compactLists();
        for (Object* o : detach) {
            auto& list = o->parent_ ? o->parent_->children_ : rootsOf(o);
            // An ancestor detached earlier in this loop already freed o along with itself.
            bool ancestorGone = false;
            // Say a child is queued before its parent: both enter detach, the child is passed over
            // here, and erasing the parent frees the two together. With the parent queued first,
            // destroyTree() has already marked the child, so it does not enter detach.
            for (Object* a = o->parent_; a; a = a->parent_)
                if (std::find(detach.begin(), detach.end(), a) != detach.end()) ancestorGone = true;
            if (ancestorGone) continue;
            list.erase(std::remove_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; }),
                       list.end());
        }
    }
    // Components removed alone are freed from their objects here.
    if (listsDirty_) compactLists();
}

// Purges destroyed components from the raw-pointer lists. It looks through each pointer, so it has
// to run while the components are still in memory.
void Engine::compactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    auto dead = [](Component* c) { return c == nullptr || c->destroyed_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), dead), components_.end());
    updateList_.erase(std::remove_if(updateList_.begin(), updateList_.end(), dead), updateList_.end());
    fixedList_.erase(std::remove_if(fixedList_.begin(), fixedList_.end(), dead), fixedList_.end());
    toAwake_.erase(std::remove_if(toAwake_.begin(), toAwake_.end(), dead), toAwake_.end());
    toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), dead), toStart_.end());
}

// ---------------------------------------------------------------- timed sequences

uint64_t Engine::startRoutine(Component* owner, Routine routine) {
    // From here the engine owns the coroutine frame, so the refusal below has to destroy it. Ids
    // begin at 1, which leaves 0 free to mean that nothing was started.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!owner || owner->destroyed_ || !owner->object_->activeInHierarchy()) {
        warn("engine", std::string("a timed sequence could not start: ") + (owner ? owner->typeName() : "no owner") +
            " is not active");
        h.destroy();
        return 0;
    }
    auto& p = h.promise();
    p.owner = owner;
    p.id = nextRoutineId_++;
    // A routine started by one that runs on from a timed wait counts its own waits from that
    // moment too, so a chain of routines handing on to each other keeps exact time.
    p.dueAt = runningDueAt_;
    const uint64_t id = p.id;
    routines_.push_back({h, owner, id, false});
    // Runs the routine up to its first wait before returning, so it may already be over when the
    // caller gets the id. The id was copied out because the promise may be gone by then.
    resumeSlot(routines_.size() - 1);
    return id;
}

// The child shares its parent's owner, so stopping the owner's routines ends both. It runs to its
// first wait at once; the search afterwards tells whether it is still alive, and 0 lets the parent
// carry on without waiting.
uint64_t Engine::startChildRoutine(Routine::Handle parent, Routine::Handle child) {
    if (!child) return 0;
    auto& p = child.promise();
    p.owner = parent.promise().owner;
    p.id = nextRoutineId_++;
    p.parentId = parent.promise().id;
    p.dueAt = runningDueAt_;
    const uint64_t id = p.id;
    routines_.push_back({child, p.owner, id, false});
    resumeSlot(routines_.size() - 1);
    for (const auto& s : routines_)
        if (s.id == id && !s.dead) return id;
    return 0;
}

// Every run of a routine passes through here. The handle is copied because the vector may be
// reallocated during the run, while the promise lives in the coroutine frame and stays put. Slots
// are only marked dead, not erased, so indexes held by outer calls remain valid.
void Engine::resumeSlot(size_t index) {
    Routine::Handle h = routines_[index].handle;
    auto& p = h.promise();
    // Resumptions nest when one routine starts another, so the outer routine's due time is saved
    // and put back.
    const double outerDueAt = runningDueAt_;
    runningDueAt_ = p.dueAt;
    p.running = true;
    h.resume();
    p.running = false;
    runningDueAt_ = outerDueAt;
    if (h.done() || p.cancelled) {
        const uint64_t id = p.id;  // the promise goes with the frame
        const uint64_t parentId = p.parentId;
        const bool finished = h.done();
        h.destroy();
        // The vector may have grown while the routine ran; find the slot again by id.
        for (size_t i = 0; i < routines_.size(); ++i)
            if (routines_[i].id == id) {
                routines_[i].dead = true;
                routines_[i].handle = {};
            }
        // Its children end with it; a finished child hands back to the routine it ran inside.
        for (size_t i = 0; i < routines_.size(); ++i)
            if (!routines_[i].dead && routines_[i].handle.promise().parentId == id) killSlot(i);
        // The parent may finish in its turn, so a chain of nested routines can unwind within one
        // frame.
        if (finished && parentId) childEnded(parentId, id);
    }
}

void Engine::childEnded(uint64_t parentId, uint64_t childId) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].dead || routines_[i].id != parentId) continue;
        auto& pp = routines_[i].handle.promise();
        // No match means the parent is not waiting for this child, for instance because the child
        // ended before the parent had noted its id.
        if (pp.childId != childId) return;
        pp.childId = 0;
        pp.dueAt = -1;
        // A parent still inside its own co_await (the child ended before its first wait) goes on
        // by itself; one that was waiting resumes now, in the frame its child ended.
        if (!pp.running) resumeSlot(i);
        return;
    }
}

// Ends a routine together with everything running inside it, level by level. A frame cannot be
// destroyed while its own code is executing, so a running routine is only flagged, and
// resumeSlot() destroys it once control comes back.
void Engine::killSlot(size_t index) {
    RoutineSlot& s = routines_[index];
    if (s.dead) return;
    auto& p = s.handle.promise();
    const uint64_t id = s.id;
    if (p.running) {
        p.cancelled = true;  // destroyed once it reaches its next wait
        return;
    }
    const uint64_t parentId = p.parentId;
    s.handle.destroy();
    s.handle = {};
    s.dead = true;
    for (size_t i = 0; i < routines_.size(); ++i)
        if (!routines_[i].dead && routines_[i].handle.promise().parentId == id) killSlot(i);
    // A routine whose child was stopped alone goes on at its next frame, as if the child had ended.
    for (auto& t : routines_)
        if (!t.dead && t.id == parentId && t.handle.promise().childId == id) t.handle.promise().childId = 0;
}

void Engine::resumeRoutines() {
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        auto& p = routines_[i].handle.promise();
        if (p.childId != 0) continue;  // it goes on when its child has finished
        // A routine that began its wait in this same frame, say from an update(), goes on in the
        // next one at the earliest.
        if (p.suspendedFrame >= frame_) continue;
        bool due = false;
        bool timed = false;
        if (p.until) {
            due = p.until();
            // Cleared so that the routine's next wait is not taken for this condition.
            if (due) p.until = nullptr;
        } else {
            timed = !p.waitingFrame;
            // The tolerance absorbs rounding in the summed clock, so a wait is not held a frame
            // longer for a tiny shortfall.
            due = p.waitingFrame || time_ + 1e-6 >= p.wakeAt;
        }
        if (!due) continue;
        // Hands on the moment the wait was due, not the moment it was noticed. A wait due at 2.00
        // but resumed at 2.01 passes on 2.00, so a following wait of 0.5 can end at 2.50 and the
        // lateness does not add up.
        p.dueAt = timed ? p.wakeAt : -1.0;
        resumeSlot(i);
    }
    // Apart from shutdown, slots are erased nowhere else; by now the pass is over and no index is
    // in use.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.dead; }),
                    routines_.end());
}

void Engine::stopRoutines(const Component* owner) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (!routines_[i].dead && routines_[i].owner == owner) killSlot(i);
}

void Engine::stopRoutine(uint64_t id) {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (!routines_[i].dead && routines_[i].id == id) killSlot(i);
}

double Engine::secondsToNextWake() const {
    if (pendingScene_ >= 0 || !input_.empty() || awakeDirty_ || startsDirty_ || !removeObjects_.empty() ||
        !removeComponents_.empty())
        return 0;
    double soonest = Component::kNever;
    for (const auto& s : routines_) {
        if (s.dead) continue;
        const auto& p = s.handle.promise();
        if (p.childId != 0) continue;
        if (p.waitingFrame || p.until) return 0;
        // Turns game time into real time: a wait due at 3 with the clock at 2 and a scale of 0.5
        // is 2 real seconds away. At scale 0 timed waits cannot come due and are left out.
        if (timeScale_ > 0) soonest = std::min(soonest, std::max(0.0, (p.wakeAt - time_) / timeScale_));
    }
    for (const Component* c : updateList_)
        if (!c->destroyed_ && c->started_ && c->enabled && c->object_->activeInHierarchy())
            soonest = std::min(soonest, c->secondsToNextWake());
    return soonest;
}

size_t Engine::routineCount() const {
    size_t n = 0;
    for (const auto& s : routines_)
        if (!s.dead) ++n;
    return n;
}

std::vector<std::string> Engine::routineNames(const Component* owner) const {
    std::vector<std::string> out;
    for (const auto& s : routines_) {
        if (s.dead || s.owner != owner || s.handle.promise().cancelled) continue;
        std::string name = s.handle.promise().name;
        // Climbs from the routine to its outermost parent, putting each name in front; parent id 0
        // ends the climb.
        for (uint64_t up = s.handle.promise().parentId; up != 0;) {
            uint64_t next = 0;
            for (const auto& t : routines_)
                if (!t.dead && t.id == up) {
                    name = std::string(t.handle.promise().name) + " > " + name;
                    next = t.handle.promise().parentId;
                }
            up = next;
        }
        out.push_back(std::move(name));
    }
    return out;
}

// ---------------------------------------------------------------- input

void Engine::pointerDown(Vec2 p) { input_.push_back({PointerEvent::Down, p}); }
void Engine::pointerMove(Vec2 p) { input_.push_back({PointerEvent::Move, p}); }
void Engine::pointerUp(Vec2 p) { input_.push_back({PointerEvent::Up, p}); }

// Both events are handled in the same pass, yet each is hit-tested by itself, so the release
// counts as a press only if the same object is still on top.
void Engine::tap(Vec2 p) {
    pointerDown(p);
    pointerUp(p);
}

namespace {
bool takesInput(const Object& o) {
    for (const auto& c : o.components())
        if (c->alive() && c->takesInput()) return true;
    return false;
}

bool contains(const Object& o, Vec2 p) {
    const auto r = Engine::touchRect(o);
    return p.x >= r[0] && p.x <= r[2] && p.y >= r[1] && p.y <= r[3];
}

// Visits in drawing order and overwrites best at each hit, so the last one drawn wins. Children
// are tested even when the point lies outside their parent, since they may reach beyond it.
void hitVisit(const std::vector<std::unique_ptr<Object>>& list, Vec2 p, Object*& best) {
    for (const auto& o : list) {
        if (!o->alive() || !o->activeSelf()) continue;
        if (takesInput(*o) && contains(*o, p)) best = o.get();
        hitVisit(o->children(), p, best);
    }
}
}  // namespace

// For a button of 40 x 100 with minTouch 88, the half width grows from 20 to 44 and the half
// height stays 50, which makes the area 88 x 100. Sizes are taken as absolute, so a negative one
// does not turn the rectangle inside out.
std::array<float, 4> Engine::touchRect(const Object& o) {
    const Vec3 c = o.worldPosition();
    const Vec2 s = o.worldSize();
    float hw = std::fabs(s.x) * 0.5f;
    float hh = std::fabs(s.y) * 0.5f;
    if (const auto* b = o.get<Button>(); b && b->minTouch > 0) {
        hw = std::max(hw, b->minTouch * 0.5f);
        hh = std::max(hh, b->minTouch * 0.5f);
    }
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

Object* Engine::hitTest(Vec2 p) const {
    // Later in draw order means on top; persistent objects (overlays, the audio object) draw last.
    Object* best = nullptr;
    hitVisit(roots_, p, best);
    hitVisit(persistentRoots_, p, best);
    return best;
}

namespace {
// Offers the back key to the subtree's components from the top of the drawing order down: later
// siblings and children draw over earlier ones.
bool offerBack(const std::vector<std::unique_ptr<Object>>& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Object& o = **it;
        if (!o.alive() || !o.activeSelf()) continue;
        // Children are asked before their parent's own components, because they are drawn over it.
        if (offerBack(o.children())) return true;
        for (auto c = o.components().rbegin(); c != o.components().rend(); ++c)
            if ((*c)->alive() && (*c)->enabled && (*c)->onBack()) return true;
    }
    return false;
}
}  // namespace

bool Engine::back() {
    // Persistent objects draw last, so they are asked first, matching hitTest().
    if (offerBack(persistentRoots_)) return true;
    return offerBack(roots_);
}

void Engine::applicationPause(bool paused) {
    std::vector<Component*> awake;
    for (Component* c : components_)
        if (!c->destroyed_ && c->awoken_) awake.push_back(c);
    for (Component* c : awake)
        if (!c->destroyed_) c->onApplicationPause(paused);
}

void Engine::processInput() {
    if (input_.empty()) return;
    std::vector<PointerEvent> events;
    // Swapped out, so input queued by a handler waits for the next pass instead of growing the
    // list being walked.
    events.swap(input_);
    for (const auto& e : events) {
        // Tested as each event's turn comes, so changes made by an earlier event, such as a panel
        // being hidden, already count.
        Object* hit = hitTest(e.p);
        switch (e.kind) {
            case PointerEvent::Down:
                pressed_.reset(hit);
                if (hit)
                    if (auto* s = hit->get<Slider>(); s && s->interactable) s->dragTo(e.p.x);
                // A press anywhere on a sideways list may turn into a drag of the list.
                scrolling_.reset(hit ? hit->getInParent<ScrollRect>() : nullptr);
                if (ScrollRect* list = scrolling_.get()) list->beginDrag(e.p.x);
                break;
            case PointerEvent::Move:
                // Uses the object that was pressed, not the one under the pointer, so a slider
                // keeps following a finger that has slid off it.
                if (Object* held = pressed_.get())
                    if (auto* s = held->get<Slider>(); s && s->interactable) s->dragTo(e.p.x);
                if (ScrollRect* list = scrolling_.get()) {
                    list->dragTo(e.p.x);
                    // Once the list is moving, the press is given up, so letting go does not also
                    // press the button the drag began on.
                    if (list->dragging()) pressed_.reset(nullptr);
                }
                break;
            case PointerEvent::Up: {
                if (ScrollRect* list = scrolling_.get()) list->endDrag();
                scrolling_.reset(nullptr);
                Object* held = pressed_.get();
                // Cleared before press() runs, so whatever the button sets off finds no press
                // still held.
                pressed_.reset(nullptr);
                // A button is pressed only when the release lands on the very object the press
                // began on; sliding off it first cancels the press.
                if (held && held == hit)
                    if (auto* b = hit->get<Button>(); b && b->enabled) b->press();
                break;
            }
        }
    }
}

}  // namespace platform
