#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

namespace platform {

class Resources;
class AudioDevice;
class Button;
class Slider;
class ScrollRect;

// Our small engine: the scene tree, the frame loop, timed sequences, templates and input.
// One frame, in this order: input -> starts -> fixed steps -> update -> timed sequences resumed ->
// removals -> scene change. Drawing and presenting follow, outside the engine (Renderer, App).
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;
    using TemplateBuilder = std::function<Object&(Engine&, Object* parent)>;

    Engine(Resources& resources, AudioDevice& audio);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running program (the most recently created one).
    static Engine& current();
    // True while an engine exists.
    static bool exists();

    // ---- scenes ----
    // Registers the function that builds the scene with the given build index.
    void registerScene(int index, SceneBuilder builder);
    // Asks for the scene to be loaded after the current frame.
    void loadScene(int index);
    // Replaces the current scene at once (program start and tests).
    void loadSceneNow(int index);
    // Build index of the scene on screen, -1 before the first load.
    int activeScene() const { return activeScene_; }
    // The scene to be loaded at the end of this frame, -1 if none.
    int pendingScene() const { return pendingScene_; }
    // Scenes loaded so far; a change tells the program that a new scene wants its pictures ready.
    uint64_t sceneLoads() const { return sceneLoads_; }
    // While this answers false, an asked-for scene change waits (the browser is still fetching the
    // pictures and sounds the next scene is built from). Empty: scenes change at once.
    void setSceneGate(std::function<bool()> ready) { sceneGate_ = std::move(ready); }

    // ---- objects ----
    // Creates an object in the current scene, under parent when given.
    Object& createObject(const std::string& name, Object* parent = nullptr);
    // Registers a template under a resource path; copies are built by calling it.
    void registerTemplate(const std::string& path, TemplateBuilder builder);
    // True when a template is registered under path.
    bool hasTemplate(const std::string& path) const;
    // Builds a copy of the template at path, at the world position pos, under parent (keeping pos).
    // A missing template logs a line and returns nullptr.
    Object* instantiate(const std::string& path, const Vec3& pos, Object* parent = nullptr);
    // The first shown object with that name, in tree order, or nullptr.
    Object* find(const std::string& name) const;
    // Every shown object with that tag, in tree order.
    std::vector<Object*> findWithTag(const std::string& tag) const;
    // The object at that path (hidden ones included), or nullptr.
    Object* findPath(const std::string& path) const;
    // Calls f for every object of the loaded scenes in tree order (persistent roots last).
    void forEachObject(const std::function<void(Object&)>& f) const;
    // Roots of the current scene and of the objects kept across scenes.
    const std::vector<std::unique_ptr<Object>>& sceneRoots() const { return roots_; }
    const std::vector<std::unique_ptr<Object>>& persistentRoots() const { return persistentRoots_; }

    // ---- the canvas ----
    // Scenes are laid out on a portrait design canvas of this size; on a screen of another shape the
    // canvas keeps the design width (or height) and grows along the other axis, so nothing is
    // letterboxed.
    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;
    // The canvas in canvas units (the design size grown along one axis to the screen's shape).
    Vec2 canvasSize() const { return canvas_; }
    // Bands at the top and bottom edges, in canvas units, that a phone's notch and gesture bar
    // cover: nothing a player reads or taps lies inside them (0 on a desktop).
    float safeTop() const { return safeTop_; }
    float safeBottom() const { return safeBottom_; }
    // Set by the program when the screen's shape or insets change (start-up, a resize, a turn).
    // Anchored objects stand at their new places at once, and every awake component hears of it
    // (onCanvasChanged), so a scene is laid out again without being rebuilt.
    void setCanvas(Vec2 size, float safeTop = 0, float safeBottom = 0);
    // The canvas for a screen width x height pixels (any unit) in size: the design width on a
    // screen taller than 9:16, the design height on a wider one, the other side grown to the
    // screen's shape and rounded to whole units.
    static Vec2 canvasFor(float width, float height);
    // The longest side of a screen the canvas follows, over its shortest.
    static constexpr float kMostStretched = 2.5f;
    // Counts the canvas changes, so whatever lays itself out can tell when to do it again.
    uint64_t canvasChanges() const { return canvasChanges_; }

    // ---- time ----
    // Game time in seconds since the engine started; advanced only by step().
    double time() const { return time_; }
    // Duration of the last frame in seconds.
    float deltaTime() const { return deltaTime_; }
    // Duration of the last frame in real seconds, whatever the time scale (pause-proof UI motion).
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Speed of game time: 1 normally, 0 while the game is paused (UI tweens still move).
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Length of one fixed step in seconds.
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Frames stepped so far.
    uint64_t frameCount() const { return frame_; }
    // Most fixed steps run in one frame; beyond that a long stall slows the game.
    static constexpr int kMaxFixedStepsPerFrame = 10;

    // ---- the frame ----
    // Runs one frame of dt seconds (everything but drawing).
    void step(float dt);

    // ---- input (canvas coordinates, y up, origin at the centre) ----
    void pointerDown(Vec2 p);
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);
    // A press and release at p, handled in the next frame's input phase.
    void tap(Vec2 p);
    // The topmost shown object that takes input at p (a button, slider or input-blocking image).
    Object* hitTest(Vec2 p) const;
    // Where a press reaches o: its laid-out rectangle, grown to its button's smallest touch size;
    // left, bottom, right, top in canvas units.
    static std::array<float, 4> touchRect(const Object& o);
    // The back key: offered to the shown components from the top of the drawing order down, until
    // one takes it. Returns whether one did.
    bool back();
    // Tells every awake component that the program lost (true) or got back (false) the screen.
    void applicationPause(bool paused);
    // True once a component asked the program to end (the menu's "Quit the game?" answered Yes).
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    // The player asks the program to end (closing its window): true when it may end now, false
    // when the game's guard holds the end to ask first (progress not yet saved).
    bool askToQuit() { return !quitGuard_ || quitGuard_(); }
    // Set by the game: the check askToQuit() makes, which asks the player when it returns false.
    void setQuitGuard(std::function<bool()> guard) { quitGuard_ = std::move(guard); }
    // Handles queued pointer input now, between frames (the driver's presses).
    void handleInputNow() { processInput(); }
    // Wakes and starts now every component still waiting for its first frame, so a scene just
    // loaded has made what its first frame shows before that frame is readied.
    void startPending() {
        flushAwake();
        runStarts();
    }

    // ---- services ----
    Resources& resources() { return resources_; }
    AudioDevice& audio() { return audio_; }

    // ---- timed sequences (used through Component) ----
    uint64_t startRoutine(Component* owner, Routine routine);
    // Starts child inside the running routine parent, with parent's owner; 0 when it was over at once.
    uint64_t startChildRoutine(Routine::Handle parent, Routine::Handle child);
    void stopRoutines(const Component* owner);
    void stopRoutine(uint64_t id);
    // Number of timed sequences waiting to resume.
    size_t routineCount() const;
    // Seconds of real time until the engine has something to do though no input comes: 0 when it
    // has work for the very next frame (a routine waiting a frame or a condition, a scene to load,
    // objects to wake, start or remove, queued input), the time to the next timed sequence at the
    // current time scale, or what a component polling a clock of its own asks for; kNever when
    // nothing is pending. A still screen sleeps this long.
    double secondsToNextWake() const;
    // The names of the owner's live timed sequences, in the order they started ("Outer > Inner" for
    // one running inside another), for the driver's tree.
    std::vector<std::string> routineNames(const Component* owner) const;

    // Called by objects and components; not for game code.
    void registerComponent(Component* c);
    void scheduleRemoval(Object* o);
    void scheduleRemoval(Component* c);
    void objectActivated(Object* o);
    void objectDeactivated(Object* o);
    void makePersistent(Object* o);
    void flushAwake();
    std::vector<std::unique_ptr<Object>>& rootsOf(const Object* o);
    void adoptRoot(std::unique_ptr<Object> o, bool persistent);

private:
    struct RoutineSlot {
        Routine::Handle handle;
        Component* owner;
        uint64_t id;
        bool dead;
    };
    struct PointerEvent {
        enum Kind { Down, Move, Up } kind;
        Vec2 p;
    };

    void runStarts();
    void runFixed();
    void runUpdate();
    void resumeRoutines();
    void resumeSlot(size_t index);
    void killSlot(size_t index);
    void childEnded(uint64_t parentId, uint64_t childId);
    void processRemovals();
    void processInput();
    void destroyTree(Object* o);
    void clearScene();
    void compactLists();

    Resources& resources_;
    AudioDevice& audio_;
    std::map<int, SceneBuilder> scenes_;
    std::map<std::string, TemplateBuilder> templates_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<std::unique_ptr<Object>> persistentRoots_;
    std::vector<Component*> components_;
    std::vector<Component*> updateList_;  // components whose update is not known to be empty
    std::vector<Component*> fixedList_;   // the same for the fixed step
    std::vector<Component*> toAwake_;
    std::vector<Component*> toStart_;
    std::vector<Object*> removeObjects_;
    std::vector<Component*> removeComponents_;
    std::vector<RoutineSlot> routines_;
    std::vector<PointerEvent> input_;
    Ref<Object> pressed_;
    // Where the held pointer went down, and the canvas it went down on: a resize under a finger
    // that has not moved leaves the press on the button it started on.
    Vec2 downAt_{};
    uint64_t downCanvas_ = 0;
    // The sideways list the held pointer went down on, if any.
    Ref<ScrollRect> scrolling_;
    uint64_t nextRoutineId_ = 1;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::function<bool()> sceneGate_;
    uint64_t sceneLoads_ = 0;
    Vec2 canvas_{kDesignWidth, kDesignHeight};
    float safeTop_ = 0;
    float safeBottom_ = 0;
    uint64_t canvasChanges_ = 0;
    double time_ = 0;
    double fixedAccumulator_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    uint64_t frame_ = 0;
    bool flushing_ = false;
    bool awakeDirty_ = false;
    bool startsDirty_ = false;
    bool quitRequested_ = false;
    std::function<bool()> quitGuard_;
    // While a routine runs on from a timed wait, the moment that wait was due (else below 0).
    double runningDueAt_ = -1;
    bool listsDirty_ = false;
    Engine* previous_ = nullptr;
};

// Shortcuts for game code: the running engine's clock, scene loading and lookup.
inline double gameTime() { return Engine::current().time(); }
inline float deltaTime() { return Engine::current().deltaTime(); }
inline void loadScene(int index) { Engine::current().loadScene(index); }
inline Object* findObject(const std::string& name) { return Engine::current().find(name); }

}  // namespace platform
