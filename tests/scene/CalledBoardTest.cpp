// The board of called numbers in the real game scene: its marks after the caller's calls, and the
// top bar's button and the board's close button, which open and close it while the game goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/CalledBoard.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using game::CalledBoard;

namespace {

// Each test runs against a freshly loaded game scene, which SetUp builds with its settings already
// stored. Calls come from the scene's own caller as frames run, and callsUpTo keeps an independent
// history of them to hold against the board's list, cells and colours. Panel tests go through
// press, which sends a tap at an object's position, so the buttons are exercised by input and not
// by calling their handlers.
struct CalledBoardTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::time, 1000);
        platform::prefs().setInt(data::keys::gamemode, 0);
        platform::prefs().setInt(data::keys::ticketnumebr, 1);
        f.engine->loadSceneNow(2);
        f.frames(1);
        ASSERT_NE(CalledBoard::instance, nullptr);
    }
    // Looks the instance up on every use, so after a scene reload it gives the new board.
    CalledBoard& board() { return *CalledBoard::instance; }
    void press(const std::string& path) {
        platform::Object* o = f.engine->findPath(path);
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(o, nullptr) << path;
        const platform::Vec3 p = o->worldPosition();
        f.engine->tap({p.x, p.y});
        f.engine->handleInputNow();
    }
    // Runs the game until the caller has called count balls, noting each as it comes.
    std::vector<int> callsUpTo(size_t count) {
        // The list starts from the ball standing in b1, not from the start of the game. The first
        // test's second round, for 9 calls, is complete only because the round before it stopped
        // after one call.
        std::vector<int> seen;
        const auto* caller = game::BingoBallsManager::instant;
        int last = 0;
        // The 600-second limit ends the loop if calls stop coming, and the list is then shorter
        // than count.
        while (seen.size() < count && f.engine->time() < 600) {
            // A b1 of 0 means nothing has been called yet, so it is not noted.
            if (caller->b1 != last) seen.push_back(last = caller->b1);
            f.frames(1);
        }
        return seen;
    }
};

TEST_F(CalledBoardTest, MarksEveryCalledNumberAndHighlightsTheLatest) {
    for (size_t n : {1u, 9u}) {
        SCOPED_TRACE(n);
        const std::vector<int> seen = callsUpTo(n);
        ASSERT_EQ(board().called, seen);
        for (int ball = 1; ball <= 75; ++ball) {
            const auto i = static_cast<size_t>(ball - 1);
            EXPECT_EQ(board().labels[i]->text(), std::to_string(ball));
            const bool called = std::find(seen.begin(), seen.end(), ball) != seen.end();
            // The latest ball is also in seen, so it must be tested before the called colour.
            const platform::Color want = ball == seen.back() ? board().latestColor
                                         : called            ? board().calledColor
                                                             : board().openColor;
            EXPECT_EQ(board().cells[i]->color, want) << "ball " << ball;
        }
    }
    // A new game starts with an empty board.
    f.engine->loadSceneNow(2);
    f.frames(1);
    EXPECT_EQ(board().called.size(), 1u) << "only the new game's first call";
}

TEST_F(CalledBoardTest, TheTopBarButtonOpensAndClosesTheBoardAndTheGameGoesOn) {
    platform::Object* panel = board().panel;
    ASSERT_FALSE(panel->activeInHierarchy());
    press("TopBar/BoardButton");
    ASSERT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(f.engine->timeScale(), 1.0f);
    const size_t before = board().called.size();
    f.advance(5);
    EXPECT_GT(board().called.size(), before) << "balls are called while the board is open";

    press("TopBar/BoardButton");
    EXPECT_FALSE(panel->activeInHierarchy());

    press("TopBar/BoardButton");
    ASSERT_TRUE(panel->activeInHierarchy());
    f.advance(0.5);  // the pop-in has settled
    press("CalledBoard/Panel/CloseButton");
    EXPECT_FALSE(panel->activeInHierarchy());

    // The back key closes the board before it pauses the game.
    press("TopBar/BoardButton");
    f.advance(0.5);
    EXPECT_TRUE(f.engine->back());
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(f.engine->timeScale(), 1.0f);
}

TEST_F(CalledBoardTest, WithTheVoiceOffBallsAreStillCalledAndShownButNotSpoken) {
    platform::Events::setRecording(true);
    // The first ball came during SetUp, before the voice was switched off, so earlier events are
    // dropped here.
    platform::Events::take();
    platform::prefs().setInt(data::keys::voice, 0);
    const std::vector<int> seen = callsUpTo(4);
    EXPECT_EQ(board().called, seen);
    EXPECT_EQ(f.engine->findPath("TokenRow/Balls")->children().size(), 4u);
    for (const auto& ev : platform::Events::take())
        if (ev["kind"] == "clip") {
            // rfind from position 0 gives 0 only when the clip's name starts with "numbers/";
            // other sounds may still play.
            EXPECT_NE(ev["clip"].get<std::string>().rfind("numbers/", 0), 0u) << ev.dump();
        }
    platform::Events::setRecording(false);
}

}  // namespace
