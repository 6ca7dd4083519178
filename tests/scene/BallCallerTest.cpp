// The ball caller and its token row on a small board: the call timing, the called-ball window,
// the end of the draw, pause and continue, and the tokens' looks and moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "game/ballsArrane.hpp"
#include "game/ballsID.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameBoard.hpp"
#include "support/TestSupport.hpp"

using game::ballsID;
using platform::Object;

namespace {

// A game controller without time limit (so only the caller can end the game) and the token row
// with its caller, as the game scene builds them.
struct BallCallerTest : ::testing::Test {
    testing_support::EngineFixture f;
    game::GameEvent* controller = nullptr;
    Object* row = nullptr;
    game::BingoBallsManager* caller = nullptr;
    game::ballsArrane* arranger = nullptr;
    std::vector<int> called;  // every ballNumber seen, in call order

    // The time setting is stored before the controller exists, and the templates are registered
    // before the row is built. With callerRuns false the caller stays disabled, so tokens appear
    // only when a test calls the arranger itself.
    void build(float spawnRate, bool callerRuns = true) {
        platform::prefs().setInt(data::keys::time, 0);
        scenes::registerBoardTemplates(*f.engine);
        controller = &f.engine->createObject("Game").add<game::GameEvent>();
        row = &scenes::buildTokenRow(*f.engine, nullptr, {0, 500, 0}, spawnRate);
        caller = row->get<game::BingoBallsManager>();
        arranger = row->get<game::ballsArrane>();
        caller->spawnRate = spawnRate;
        caller->enabled = callerRuns;
        f.engine->flushAwake();
    }
    // Steps one frame and notes a new call.
    void frame(float dt = 1.0f / 60.0f) {
        // A call is recognised by the pool of undrawn balls getting smaller. At most one call is
        // noted per frame, so the spawn rate has to be longer than a frame.
        const size_t before = caller->balls.size();
        f.frames(1, dt);
        if (caller->balls.size() != before) called.push_back(caller->ballNumber);
    }
    void run(double seconds) {
        // Rounding keeps 1.95 s at 117 frames even if the product comes out slightly below that.
        const long n = std::lround(seconds * 60.0);
        for (long i = 0; i < n; ++i) frame();
    }
    std::vector<int> window() const {
        return {caller->b1, caller->b2, caller->b3, caller->b4, caller->b5, caller->b6, caller->b7};
    }
    Object& holder(const char* name) const {
        for (const auto& c : row->children())
            if (c->name == name) return *c;
        // An unknown name yields the row itself, so a wrong name shows up as failed expectations
        // and not as a null access.
        return *row;
    }
    static std::string spriteOf(const Object& o) {
        const auto* img = o.get<platform::Image>();
        return img && img->sprite ? img->sprite->path : "";
    }
};

TEST_F(BallCallerTest, CallsAtOnceThenEverySpawnRateShiftingTheWindow) {
    build(2.0f);
    frame();
    ASSERT_EQ(called.size(), 1u) << "the first ball comes with the first frame";
    EXPECT_EQ(window(), (std::vector<int>{called[0], 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(caller->balls.size(), 74u);

    // This stops three frames short of the two seconds, and the next 0.1 s crosses them, so the
    // second call is pinned between 1.95 s and 2.05 s after the first.
    run(1.95);
    EXPECT_EQ(called.size(), 1u);
    run(0.1);
    ASSERT_EQ(called.size(), 2u) << "the second ball comes spawnRate seconds after the first";
    EXPECT_EQ(window(), (std::vector<int>{called[1], called[0], 0, 0, 0, 0, 0}));

    // Counting from 2.05 s, the calls due at 4, 6, 8, 10 and 12 s fall inside this run and fill
    // the window's seven slots.
    run(2.0 * 5);
    ASSERT_EQ(called.size(), 7u);
    EXPECT_EQ(window(), (std::vector<int>{called[6], called[5], called[4], called[3], called[2], called[1], called[0]}));
    run(2.0);
    ASSERT_EQ(called.size(), 8u);
    const auto w = window();
    EXPECT_EQ(std::count(w.begin(), w.end(), called[0]), 0) << "seven further calls push a ball out";
    EXPECT_EQ(w.front(), called[7]);
}

TEST_F(BallCallerTest, CallsEveryBallBut75ThenReportsTheLossOnce) {
    build(0.1f);
    // The first frame brings one ball and 73 intervals bring the other 73. The extra 0.05 s is
    // slack that lets the 74th call in but ends before the next draw.
    run(0.1 * 73 + 0.05);
    ASSERT_EQ(called.size(), 74u);
    std::vector<int> sorted = called;
    std::sort(sorted.begin(), sorted.end());
    for (int n = 1; n <= 74; ++n) EXPECT_EQ(sorted[static_cast<size_t>(n - 1)], n);
    EXPECT_EQ(caller->balls, std::vector<int>{75});
    EXPECT_FALSE(controller->StopPlaying);

    run(0.1);
    EXPECT_TRUE(controller->StopPlaying) << "the draw that finds one ball left reports the loss";
    run(2.0);
    EXPECT_EQ(called.size(), 74u) << "nothing is scheduled after the loss";
    // Of the 74 tokens the row keeps seven; the other 74 - 7 = 67 were moved to the second holder,
    // not destroyed.
    EXPECT_EQ(holder("Balls").children().size(), 7u);
    EXPECT_EQ(holder("Retired").children().size(), 67u);
}

TEST_F(BallCallerTest, PauseHoldsTheCallAndContinueCallsAtOnce) {
    build(2.0f);
    frame();
    run(1.0);
    caller->PauseAllCouretin();
    EXPECT_FALSE(caller->IsPlaying);
    run(10.0);
    EXPECT_EQ(called.size(), 1u) << "no call while paused";

    // The pause came one second into a two-second interval. Continuing does not wait out the
    // remaining second, so the pool drops straight to 75 - 2 = 73.
    caller->ContinueAllCouretin();
    EXPECT_TRUE(caller->IsPlaying);
    EXPECT_EQ(caller->balls.size(), 73u) << "continue calls a ball at once";
    // This call happened inside ContinueAllCouretin and not during frame(), whose size comparison
    // misses it, so it is added by hand.
    called.push_back(caller->ballNumber);
    EXPECT_EQ(caller->b2, called[0]);

    // A continue while the caller runs must not start a second chain of calls.
    caller->ContinueAllCouretin();
    EXPECT_EQ(caller->balls.size(), 73u);
    run(1.95);
    EXPECT_EQ(called.size(), 2u);
    run(0.1);
    EXPECT_EQ(called.size(), 3u);
    run(2.0 * 3);
    EXPECT_EQ(called.size(), 6u);
}

TEST_F(BallCallerTest, TokenTakesItsColumnsPictureAndNumber) {
    build(2.0f, false);
    struct Case {
        int number;
        int color;
    };
    // The expected colour follows (number - 1) / 15 + 1 in integer division: 15 gives 1, while 16
    // gives 2. Column edges are used because an off-by-one would show there.
    for (const Case& c : {Case{1, 1}, Case{15, 1}, Case{16, 2}, Case{30, 2}, Case{45, 3}, Case{46, 4}, Case{61, 5},
                          Case{74, 5}}) {
        arranger->spawnBalls(c.number);
        Object& token = *holder("Balls").children().back();
        auto* id = token.get<ballsID>();
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(id->color, c.color) << c.number;
        EXPECT_EQ(spriteOf(token), "balls/b" + std::to_string(c.color)) << c.number;
        EXPECT_EQ(id->text->text(), std::to_string(c.number));
    }
}

TEST_F(BallCallerTest, RowSlidesTokensAlongAndRetiresTheOldest) {
    build(2.0f, false);
    const int count = arranger->Count;
    ASSERT_GE(static_cast<int>(arranger->place.size()), count);
    std::vector<Object*> tokens;
    for (int i = 0; i < count; ++i) {
        arranger->spawnBalls(16 + i);
        // The pointer stays usable after the token leaves the row, because retiring moves it to
        // another holder and does not delete it.
        tokens.push_back(holder("Balls").children().back().get());
        f.advance(2.0);
    }
    // Each token stands at the place of its age, eased in, shrunk and turned back.
    for (int i = 0; i < count; ++i) {
        auto* id = tokens[static_cast<size_t>(i)]->get<ballsID>();
        // Tokens are stored oldest first: with a count of 7, token 0 has age 6 and token 6 has age
        // 0.
        const int age = count - 1 - i;
        EXPECT_EQ(id->Id, age);
        EXPECT_LT(platform::distance(tokens[static_cast<size_t>(i)]->worldPosition(),
                                     arranger->place[static_cast<size_t>(age)]->worldPosition()),
                  1.0f);
        EXPECT_FALSE(id->move);
        EXPECT_EQ(tokens[static_cast<size_t>(i)]->localEuler, platform::Vec3{});
        const platform::Vec3 s = tokens[static_cast<size_t>(i)]->localScale;
        if (age == 0) {
            EXPECT_EQ(s, (platform::Vec3{1, 1, 0})) << "the newest does not shrink until the next call";
        } else {
            EXPECT_NEAR(s.x, 0.65f, 0.01f);
        }
    }

    // This is one token more than the row holds. No frame runs before the checks below, so the
    // retirement and the new ages have to come from spawnBalls itself.
    arranger->spawnBalls(75);
    Object& first = *tokens[0];
    EXPECT_EQ(first.parent(), &holder("Retired"));
    EXPECT_EQ(spriteOf(first), "balls/p2");
    EXPECT_EQ(first.localScale, (platform::Vec3{1, 1, 1}));
    EXPECT_FALSE(first.get<ballsID>()->enabled) << "a retired token no longer steps";
    EXPECT_EQ(holder("Balls").children().size(), static_cast<size_t>(count));
    // Token 0 has left the row, so the loop starts at 1. The others each aged by one, from count -
    // 1 - i to count - i.
    for (int i = 1; i < count; ++i) EXPECT_EQ(tokens[static_cast<size_t>(i)]->get<ballsID>()->Id, count - i);

    // The slide is under way: the token that was newest moves towards place 1 and spins.
    f.advance(0.5);
    auto* second = tokens[static_cast<size_t>(count - 1)]->get<ballsID>();
    EXPECT_TRUE(second->move);
    EXPECT_GT(std::abs(tokens[static_cast<size_t>(count - 1)]->localEuler.z), 100.0f);
}

}  // namespace

namespace {

TEST_F(BallCallerTest, TheCallerFallsSilentOnceTheGameHasEnded) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // An empty scene is loaded before each pass, so the second pass builds its own controller
        // and row and does not go on with the game that has just ended.
        f.engine->registerScene(9, [](platform::Engine&) {});
        f.engine->loadSceneNow(9);
        // The list belongs to the fixture and build() does not reset it; without this the second
        // pass would start counting at 4.
        called.clear();
        build(1.0f);
        run(3.05);
        ASSERT_EQ(called.size(), 4u);
        // A free game: the first bingo wins it.
        if (won)
            controller->Bingo(0);
        else
            controller->Lose();
        ASSERT_TRUE(controller->StopPlaying);
        run(10);
        EXPECT_EQ(called.size(), 4u) << "no ball is called (or spoken) behind the end panel";
    }
}

}  // namespace
