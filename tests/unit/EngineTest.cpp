// The engine's contracts the game relies on: timed sequences, the frame order, removal at the
// end of the frame, the fixed step, lookups and the hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Image.hpp"
#include "support/TestSupport.hpp"

using platform::Component;
using platform::Object;
using platform::Routine;

namespace {

// Records what its sequences did, for the tests to read.
class Recorder : public Component {
public:
    BINGO_COMPONENT(Recorder)
    std::vector<std::string> log;
    int fixedSteps = 0;

    // The mark is taken by value: the sequence outlives the call that made it and needs its own
    // copy.
    Routine waitThenMark(double s, std::string mark) {
        co_await platform::seconds(s);
        log.push_back(mark);
    }
    // Writes before it waits, so the first entry appears as soon as the routine is started.
    Routine everyFrame(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame" + std::to_string(i));
            co_await platform::nextFrame();
        }
    }
    // Stopping does not cut off the code already running. The routine carries on to its next
    // co_await and is never resumed from there, so the last mark stays unwritten.
    Routine stopsEverything() {
        co_await platform::seconds(1);
        log.push_back("before stop");
        stopAllRoutines();
        log.push_back("after stop");  // runs on to the next wait, as the game expects
        co_await platform::seconds(1);
        log.push_back("never");
    }
    // Waits for two children in turn. The second waits zero seconds, which still costs a frame, as
    // the test of awaited routines shows.
    Routine outer(double inner) {
        log.push_back("outer begins");
        co_await waitThenMark(inner, "inner done").named("inner");
        log.push_back("outer goes on");
        co_await waitThenMark(0, "instant inner").named("instant");
        log.push_back("outer ends");
    }
    // Keeps a reference to the caller's flag, which must therefore live as long as the routine
    // does.
    Routine waitsFor(const bool& flag) {
        co_await platform::until([&flag] { return flag; });
        log.push_back("condition met");
    }
    // Logs the setting as it stood at awake, so a test can tell whether it was assigned in time.
    void awake() override { log.push_back("awake:" + setting); }
    void start() override { log.push_back("start"); }
    void fixedUpdate() override { ++fixedSteps; }
    void onDestroy() override { log.push_back("destroyed"); }
    std::string setting;
};

struct EngineTest : ::testing::Test {
    testing_support::EngineFixture f;
    Object& obj(const std::string& name, Object* parent = nullptr) { return f.engine->createObject(name, parent); }
};

TEST_F(EngineTest, SecondsWaitResumesOnTheFrameTheTimeIsReached) {
    auto& r = obj("r").add<Recorder>();
    f.engine->flushAwake();
    r.startRoutine(r.waitThenMark(1.0, "one"));
    r.startRoutine(r.waitThenMark(2.5, "two and a half"));
    // One frame short of a second. The first of these frames also logs "start", which is still the
    // latest entry.
    f.frames(59);
    EXPECT_EQ(r.log.back(), "start");
    f.frames(1);
    EXPECT_EQ(r.log.back(), "one");
    // 90 more frames make 150 since the routines began, which is 2.5 s at 60 frames a second.
    f.advance(1.5);
    EXPECT_EQ(r.log.back(), "two and a half");
    EXPECT_EQ(f.engine->routineCount(), 0u);
}

TEST_F(EngineTest, RoutineRunsAtOnceToItsFirstWaitThenOncePerFrame) {
    auto& r = obj("r").add<Recorder>();
    f.engine->flushAwake();
    r.startRoutine(r.everyFrame(3));
    EXPECT_EQ(r.log.back(), "frame0");
    f.frames(1);
    // The first frame logs "start" as well, but the routine's entry comes after it: start runs
    // before the waiting routines go on.
    EXPECT_EQ(r.log.back(), "frame1");
    f.frames(1);
    EXPECT_EQ(r.log.back(), "frame2");
}

TEST_F(EngineTest, StopAllFromInsideARoutineEndsEveryRoutineOfTheOwner) {
    auto& r = obj("r").add<Recorder>();
    f.engine->flushAwake();
    r.startRoutine(r.stopsEverything());
    // Due at 1.5 s, half a second after the other routine stops everything, so its mark must never
    // appear.
    r.startRoutine(r.waitThenMark(1.5, "stopped too"));
    f.advance(5);
    EXPECT_EQ(r.log, (std::vector<std::string>{"awake:", "start", "before stop", "after stop"}));
    EXPECT_EQ(f.engine->routineCount(), 0u);
}

TEST_F(EngineTest, RoutinesEndWithTheirOwnerAndWhenItsObjectIsHidden) {
    auto& a = obj("a").add<Recorder>();
    auto& b = obj("b").add<Recorder>();
    f.engine->flushAwake();
    a.startRoutine(a.waitThenMark(1, "a"));
    b.startRoutine(b.waitThenMark(1, "b"));
    // Two ways to end a routine before its wait of one second is over: its object is removed, or
    // merely hidden. Afterwards just b's log is read, as a's object is gone by then.
    a.object().destroy();
    b.object().setActive(false);
    f.advance(2);
    EXPECT_EQ(f.engine->routineCount(), 0u);
    EXPECT_EQ(b.log.back(), "awake:");  // hidden before its first frame: never started
    // Starting a sequence on a hidden object is refused.
    EXPECT_EQ(b.startRoutine(b.waitThenMark(1, "refused")), 0u);
}

TEST_F(EngineTest, AnAwaitedRoutineRunsInsideItsParentAndEndsWithIt) {
    auto& r = obj("r").add<Recorder>();
    f.engine->flushAwake();
    r.startRoutine(r.outer(1.0).named("outer"));
    EXPECT_EQ(r.log.back(), "outer begins");
    // A child is listed under its parent's name, and it counts as a routine of the same owner.
    EXPECT_EQ(f.engine->routineNames(&r), (std::vector<std::string>{"outer", "outer > inner"}));
    f.advance(0.9);
    // "outer begins" stands before "start" because the routine ran to its first wait before any
    // frame had passed.
    EXPECT_EQ(r.log, (std::vector<std::string>{"awake:", "outer begins", "start"})) << "the parent waits for its child";
    f.advance(0.1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"awake:", "outer begins", "start", "inner done", "outer goes on"}))
        << "the parent goes on in the frame its child ends";
    // The zero-second child began in the previous frame and ends in this one, and the parent
    // finishes with it.
    f.frames(1);
    EXPECT_EQ(r.log.back(), "outer ends");
    EXPECT_EQ(f.engine->routineCount(), 0u);

    // Stopping the parent stops the child it waits for; the child's work never happens.
    r.log.clear();
    const uint64_t id = r.startRoutine(r.outer(1.0).named("outer"));
    // Stopped before a single frame has run, so all that remains is what the routine wrote on
    // being started.
    r.stopRoutine(id);
    f.advance(2);
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer begins"}));
    EXPECT_EQ(f.engine->routineCount(), 0u);
}

TEST_F(EngineTest, AConditionWaitGoesOnInTheFrameItHolds) {
    auto& r = obj("r").add<Recorder>();
    f.engine->flushAwake();
    bool flag = false;
    r.startRoutine(r.waitsFor(flag));
    // Ten frames with the flag down show that the wait does not simply run out.
    f.frames(10);
    EXPECT_NE(r.log.back(), "condition met");
    flag = true;
    f.frames(1);
    EXPECT_EQ(r.log.back(), "condition met");
    EXPECT_EQ(f.engine->routineCount(), 0u);
}

TEST_F(EngineTest, RemovalTakesEffectAtTheEndOfTheFrame) {
    auto& parent = obj("parent");
    auto& child = obj("child", &parent);
    auto& r = child.add<Recorder>();
    f.engine->flushAwake();
    // Destroying the parent takes the child with it, though both can still be found until the
    // frame ends.
    parent.destroy();
    EXPECT_NE(f.engine->findPath("parent/child"), nullptr);  // still there within the frame
    EXPECT_TRUE(r.alive());
    f.frames(1);
    EXPECT_EQ(f.engine->findPath("parent/child"), nullptr);
    EXPECT_EQ(f.engine->sceneRoots().size(), 0u);
}

TEST_F(EngineTest, AwakeSeesTheSceneSettingsAndStartComesBeforeTheFirstFrame) {
    auto& r = obj("r").add<Recorder>();
    // Set between add and flushAwake, as a scene builder would do it: awake waits for the flush
    // and so sees the value.
    r.setting = "from the scene";
    f.engine->flushAwake();
    EXPECT_EQ(r.log, (std::vector<std::string>{"awake:from the scene"}));
    f.frames(1);
    EXPECT_EQ(r.log.back(), "start");
}

TEST_F(EngineTest, TheWiringCheckNamesEveryUnsetFieldInOneWarning) {
    auto& r = obj("Panel").add<Recorder>();
    platform::Events::setRecording(true);
    // Empties the recording, so that the warnings counted below come from this test alone.
    platform::Events::take();
    int set = 1;
    EXPECT_TRUE(r.checkWiring("test", {{"title", &set}}));
    // A null pointer marks a field as unset. Both missing names must share one line, and the check
    // before it, with everything set, must add none.
    EXPECT_FALSE(r.checkWiring("test", {{"title", &set}, {"banner", nullptr}, {"timer", nullptr}}));
    std::vector<std::string> warnings;
    for (const auto& ev : platform::Events::take())
        if (ev["kind"] == "log" && ev["level"] == "warn") warnings.push_back(ev["line"].get<std::string>());
    platform::Events::setRecording(false);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Recorder on Panel: the scene did not set banner, timer"}));
}

TEST_F(EngineTest, FixedStepsFollowGameTimeAndALongStallIsCapped) {
    auto& r = obj("r").add<Recorder>();
    f.engine->flushAwake();
    f.advance(1.0);
    // About 50 fixed steps a second against 60 frames. The two do not line up exactly, hence the
    // tolerance of one.
    EXPECT_NEAR(r.fixedSteps, 50, 1);
    r.fixedSteps = 0;
    // At that rate five seconds would call for about 250 fixed steps in a single frame. The cap
    // keeps one slow frame from setting off such a burst.
    f.engine->step(5.0f);  // a five-second stall
    EXPECT_EQ(r.fixedSteps, platform::Engine::kMaxFixedStepsPerFrame);
    EXPECT_FLOAT_EQ(f.engine->deltaTime(), 5.0f);  // the frame itself still reports its length
}

TEST_F(EngineTest, TimeScaleZeroFreezesSequencesButNotTheUnscaledClock) {
    auto& r = obj("r").add<Recorder>();
    f.engine->flushAwake();
    r.startRoutine(r.waitThenMark(1, "late"));
    // Three seconds of frames pass with game time standing still, so the wait of one second has
    // not advanced at all.
    f.engine->setTimeScale(0);
    f.advance(3);
    EXPECT_EQ(r.log.back(), "start");
    EXPECT_GT(f.engine->unscaledDeltaTime(), 0.0f);
    f.engine->setTimeScale(1);
    // Rounds to 61 frames, one more than the full second needs, since none of the frozen time
    // counts.
    f.advance(1.01);
    EXPECT_EQ(r.log.back(), "late");
}

TEST_F(EngineTest, LookupsFindShownObjectsInTreeOrder) {
    auto& root = obj("root");
    for (int i = 0; i < 3; ++i) obj("cell" + std::to_string(i), &root).tag = "card0";
    obj("hidden", &root).tag = "card0";
    // From here on, find and findWithTag pass this object over, while findPath still reaches it.
    // Code that wants to show a hidden object again has to look it up by path.
    f.engine->findPath("root/hidden")->setActive(false);
    auto found = f.engine->findWithTag("card0");
    ASSERT_EQ(found.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(found[i]->name, "cell" + std::to_string(i));
    EXPECT_EQ(f.engine->find("hidden"), nullptr);
    EXPECT_NE(f.engine->findPath("root/hidden"), nullptr);
}

TEST_F(EngineTest, TemplatesCopyAtAWorldPositionUnderAParent) {
    f.engine->registerTemplate("test/dot", [](platform::Engine& e, Object* parent) -> Object& {
        auto& o = e.createObject("Dot", parent);
        // Set inside the builder, before the copy awakes, so awake already logs it.
        o.add<Recorder>().setting = "copy";
        return o;
    });
    auto& holder = obj("holder");
    holder.localPosition = {100, 50, 0};
    Object* copy = f.engine->instantiate("test/dot", {10, 20, 0}, &holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &holder);
    EXPECT_FLOAT_EQ(copy->worldPosition().x, 10);
    // The position passed to instantiate is in world space: 10 under a holder at 100 becomes -90
    // locally.
    EXPECT_FLOAT_EQ(copy->localPosition.x, -90);
    EXPECT_EQ(copy->get<Recorder>()->log.front(), "awake:copy");  // awake during the copy
    // An unregistered name gives null, so callers must check the result.
    EXPECT_EQ(f.engine->instantiate("test/none", {}, nullptr), nullptr);
}

TEST_F(EngineTest, TapPressesTheTopmostButtonAndPanelsSwallowTaps) {
    int presses = 0;
    auto& b = obj("button");
    b.size = {100, 100};
    b.add<platform::Button>().onClick([&] { ++presses; });
    f.engine->tap({10, 10});
    // The tap is only queued until input is handled. This handles it at once, without running a
    // frame.
    f.engine->handleInputNow();
    EXPECT_EQ(presses, 1);
    b.get<platform::Button>()->interactable = false;
    f.engine->tap({10, 10});
    f.engine->handleInputNow();
    EXPECT_EQ(presses, 1);
    b.get<platform::Button>()->interactable = true;
    // Created after the button, so it lies in front. It has no button of its own, yet as a raycast
    // target it takes the tap, and nothing is passed on to what lies beneath.
    auto& cover = obj("cover");
    cover.size = {720, 1280};
    cover.add<platform::Image>().raycastTarget = true;
    f.engine->tap({10, 10});
    f.engine->handleInputNow();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(f.engine->hitTest({10, 10}), &cover);
}

TEST(MathTest, SlerpTurnsTheDirectionAndScalesTheLength) {
    const platform::Vec3 a{100, 0, 0}, b{0, 200, 0};
    const auto mid = platform::slerp(a, b, 0.5f);
    // Halfway, the direction has turned 45 degrees and the length is the mean of 100 and 200, so x
    // and y are both about 106. Mixing the vectors in a straight line would give (50, 100), with a
    // length of only about 112.
    EXPECT_NEAR(mid.length(), 150, 1e-3);
    EXPECT_NEAR(mid.x, mid.y, 1e-3);
    const auto end = platform::slerp(a, b, 3.0f);  // clamped
    EXPECT_NEAR(end.x, 0, 1e-3);
    EXPECT_NEAR(end.y, 200, 1e-3);
}

}  // namespace

TEST_F(EngineTest, AHeldSceneChangeWaitsForItsGateAndThenHappensOnce) {
    // The browser holds the move from the boot screen until the next scene's pictures have come.
    int built = 0;
    f.engine->registerScene(5, [&](platform::Engine&) { ++built; });
    bool ready = false;
    f.engine->setSceneGate([&] { return ready; });
    f.engine->loadScene(5);
    // Two frames with the gate shut: the request must outlast more than one refusal.
    f.engine->step(1.0f / 60.0f);
    f.engine->step(1.0f / 60.0f);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(f.engine->pendingScene(), 5) << "the change is kept, not dropped";
    // Zero means no sleep: a loop that slept until its next wake could otherwise miss the gate
    // opening.
    EXPECT_EQ(f.engine->secondsToNextWake(), 0) << "and the loop keeps looking";
    ready = true;
    f.engine->step(1.0f / 60.0f);
    // The second frame shows that the request is used up: the scene is not built again.
    f.engine->step(1.0f / 60.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(f.engine->activeScene(), 5);
}
