// The frame loop of a phone game: a still screen draws nothing and asks for no frame, game time
// stays exact across long frames, losing the screen pauses a game, and the back key closes, pauses
// or asks before quitting.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Keys.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "menu/MenuManager.hpp"
#include "menu/leaderPlayer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Renderer.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using platform::Object;

namespace {

struct FrameLoopTest : ::testing::Test {
    testing_support::EngineFixture f;
    testing_support::SoftwareScreen screen{f.resources};
    platform::Renderer* renderer = screen.renderer.get();

    void SetUp() override {
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::level, 0);
        platform::prefs().setInt(data::keys::review, 1);
        platform::prefs().setInt(data::keys::time, 120);
        platform::prefs().setInt(data::keys::gamemode, 0);
        platform::prefs().setInt(data::keys::ticketnumebr, 2);
    }
    void TearDown() override { f.engine.reset(); }
    // Runs frames as the windowed loop does and counts the ones that would be presented.
    int presentedOver(double seconds) {
        int n = 0;
        for (long i = 0; i < std::lround(seconds * 60); ++i) {
            f.engine->step(1.0f / 60.0f);
            n += renderer->drawIfChanged(*f.engine) ? 1 : 0;
        }
        return n;
    }
    Object& at(const std::string& path) { return *f.engine->findPath(path); }
};

TEST_F(FrameLoopTest, AStillScreenPresentsNothingUntilSomethingChanges) {
    f.engine->loadSceneNow(1);
    renderer->prepare(*f.engine);
    // The menu's opening: music, banner, adverts loading, the gift countdown's label and the
    // balloons, which are all gone within half a minute.
    f.advance(30);
    presentedOver(1);
    const int still = presentedOver(1);
    EXPECT_EQ(still, 0) << "a still menu presents no frame";
    EXPECT_GT(f.engine->secondsToNextWake(), 0.5) << "and asks for none soon";

    auto* coins = f.engine->findPath("CoinText");
    ASSERT_NE(coins, nullptr);
    coins->get<platform::Text>()->setText("12345");
    EXPECT_TRUE(renderer->drawIfChanged(*f.engine)) << "a change is presented at once";
    EXPECT_FALSE(renderer->drawIfChanged(*f.engine));
}

TEST_F(FrameLoopTest, AResizeIsDrawnOnceAndTheStillScreenThenCostsNothingAgain) {
    for (int scene : {1, 2}) {
        f.engine->setCanvas({720, 1280});
        f.engine->loadSceneNow(scene);
        renderer->prepare(*f.engine);
        f.advance(scene == 1 ? 30 : 1);
        if (scene == 2) game::GameEvent::instent->holdGame(true);  // a paused game is still
        presentedOver(1);
        f.engine->setCanvas({720, 1560}, 60, 40);
        EXPECT_GE(presentedOver(0.2), 1) << "scene " << scene << ": the new layout is presented";
        presentedOver(1);
        EXPECT_EQ(presentedOver(1), 0) << "scene " << scene << ": and then nothing until something changes";
        EXPECT_GT(f.engine->secondsToNextWake(), 0.5) << "scene " << scene;
    }
}

TEST_F(FrameLoopTest, TheCountdownAndTheCallerKeepExactTimeAcrossLongFrames) {
    f.engine->loadSceneNow(2);
    auto* ge = game::GameEvent::instent;
    auto* caller = game::BingoBallsManager::instant;
    ASSERT_NE(ge, nullptr);
    // Frames of a third of a second, as a loop that sleeps to its deadlines may take.
    for (int i = 0; i < 180; ++i) f.engine->step(1.0f / 3.0f);
    EXPECT_EQ(ge->time, 120 - 60) << "sixty ticks in sixty seconds";
    const int calls = 75 - static_cast<int>(caller->balls.size());
    EXPECT_EQ(calls, static_cast<int>(60.0 / caller->spawnRate) + 1) << "a call every interval, none lost to drift";
}

TEST_F(FrameLoopTest, LosingTheScreenPausesAGameThatStaysPausedOnReturn) {
    f.engine->loadSceneNow(2);
    f.advance(3);
    auto* ge = game::GameEvent::instent;
    f.engine->applicationPause(true);
    EXPECT_TRUE(ge->pause_panel->activeSelf());
    const int time = ge->time;
    f.advance(5);
    EXPECT_EQ(ge->time, time) << "game time stops";
    f.engine->applicationPause(false);
    f.advance(5);
    EXPECT_TRUE(ge->pause_panel->activeSelf()) << "only the player resumes";
    EXPECT_EQ(ge->time, time);
    EXPECT_GT(f.engine->secondsToNextWake(), 0.5) << "a paused game asks for no frames";
    // Not even with the ranking's rows caught in the middle of a glide.
    auto* ranking = f.engine->findPath("Ranking")->get<menu::leaderPlayer>();
    ASSERT_NE(ranking, nullptr);
    ranking->move = true;
    EXPECT_GT(f.engine->secondsToNextWake(), 0.5) << "a glide frozen by the pause asks for no frames";
}

TEST_F(FrameLoopTest, TheBackKeyClosesThePanelPausesTheGameAndAsksBeforeQuitting) {
    f.engine->loadSceneNow(1);
    f.advance(1);
    auto* m = menu::MenuManager::menuManager;
    m->Shop_Panel();
    ASSERT_TRUE(m->shop_panel->activeSelf());
    EXPECT_TRUE(f.engine->back());
    EXPECT_FALSE(m->shop_panel->activeSelf()) << "back closes the top panel";
    EXPECT_FALSE(m->quit_panel->activeSelf());
    EXPECT_TRUE(f.engine->back());
    EXPECT_TRUE(m->quit_panel->activeSelf()) << "with nothing open it asks";
    EXPECT_FALSE(f.engine->quitRequested());
    EXPECT_TRUE(f.engine->back());
    EXPECT_FALSE(m->quit_panel->activeSelf()) << "a second press takes the question back";
    f.engine->back();
    m->QuitYes();
    EXPECT_TRUE(f.engine->quitRequested());

    f.engine->loadSceneNow(2);
    f.advance(1);
    auto* ge = game::GameEvent::instent;
    f.engine->back();
    EXPECT_TRUE(ge->pause_panel->activeSelf());
    EXPECT_EQ(f.engine->timeScale(), 0.0f);
    f.engine->back();
    EXPECT_FALSE(ge->pause_panel->activeSelf());
    EXPECT_EQ(f.engine->timeScale(), 1.0f);
}

}  // namespace
