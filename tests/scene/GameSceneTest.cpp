// The real game scene as a player sees it: the whole called-ball window in view and readable, the
// time popup clear of the balls, the first ball held back while an advert covers the screen, and the
// end panels over everything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Keys.hpp"
#include "flow/adsmanager.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "platform/services/AdService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using platform::Object;

namespace {

// Loads the real scenes into a bare engine. SetUp fills the preferences with a 120-second clock,
// mode 0 and one card, play() brings up scene 2, and the tests then move time on by hand and look
// objects up by path.
struct GameSceneTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::time, 120);
        platform::prefs().setInt(data::keys::gamemode, 0);
        platform::prefs().setInt(data::keys::ticketnumebr, 1);
    }
    // Jumps straight to scene 2 and runs no frame, so a test has to advance time itself before it
    // looks at what the game has done.
    void play() { f.engine->loadSceneNow(2); }
    Object& at(const std::string& path) {
        Object* o = f.engine->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : f.engine->createObject("missing");
    }
    // Gives the root count for an unknown name. That is larger than any valid index, so a misspelt
    // name on the left of EXPECT_LT fails.
    size_t rootIndex(const std::string& name) const {
        const auto& roots = f.engine->sceneRoots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i]->name == name) return i;
        return roots.size();
    }
    // The rectangle an object covers on screen: left, bottom, right, top.
    static std::array<float, 4> rect(const Object& o) {
        const platform::Vec3 c = o.worldPosition();
        const platform::Vec3 s = o.worldScale();
        // The absolute value keeps left below right when an object is mirrored by a negative
        // scale. Rotation is not taken into account.
        const float hw = std::fabs(o.size.x * s.x) / 2, hh = std::fabs(o.size.y * s.y) / 2;
        return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    }
};

TEST_F(GameSceneTest, EveryBallACardStillAcceptsIsInViewUprightAndReadable) {
    play();
    const float interval = game::BingoBallsManager::instant->spawnRate;
    // Ten calls, then wait until the last slide has settled.
    f.advance(interval * 9 + 1.6);
    const Object& live = at("TokenRow/Balls");
    // Ten calls are more than seven places, so this also shows that the three oldest balls have
    // left the row.
    ASSERT_EQ(live.children().size(), 7u) << "the row shows the whole seven-ball window";

    const auto* caller = game::BingoBallsManager::instant;
    std::vector<std::string> window;
    for (int b : {caller->b1, caller->b2, caller->b3, caller->b4, caller->b5, caller->b6, caller->b7})
        window.push_back(std::to_string(b));
    std::vector<std::string> shown;
    for (const auto& token : live.children()) {
        const auto* number = token->getInChildren<platform::Text>();
        ASSERT_NE(number, nullptr);
        shown.push_back(number->text());
        // Font size times world scale gives the drawn height: size 40 under a scale of 0.7 is 28
        // and just passes.
        const float digits = static_cast<float>(number->fontSize) * number->object().worldScale().y;
        EXPECT_GE(digits, 28.0f) << "ball " << number->text() << " is drawn with digits of " << digits << " px";
        // Folds the angle so that both sides of upright count: 359.5 gives min(359.5, 0.5) = 0.5
        // and passes, while 180 stays 180 and fails.
        const float tilt = std::fmod(std::fabs(token->localEuler.z), 360.0f);
        EXPECT_LT(std::min(tilt, 360.0f - tilt), 1.0f) << "ball " << number->text() << " stands upright";
        const auto r = rect(*token);
        EXPECT_GE(r[0], -360.0f);
        EXPECT_LE(r[2], 360.0f) << "ball " << number->text() << " is on screen";
    }
    // The row's child order need not follow b1 to b7. Sorting as text puts "10" before "9", which
    // does no harm because both lists are sorted the same way.
    std::sort(window.begin(), window.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, window);

    // The time popup stands clear of the tray.
    const auto tray = rect(at("TokenRow"));
    const auto popup = rect(at("TimePopup"));
    // One separated side is enough, and a shared edge counts as clear.
    EXPECT_TRUE(popup[1] >= tray[3] || popup[3] <= tray[1] || popup[0] >= tray[2] || popup[2] <= tray[0]);
}

TEST_F(GameSceneTest, AGameThatOpensUnderAnAdvertCallsItsFirstBallWhenTheAdvertCloses) {
    play();
    auto& service = platform::offlineAds();
    service.behaviour().fillRate = 1;
    service.behaviour().closeDelay = 1;
    service.behaviour().interstitialCapSeconds = 0;
    service.behaviour().interstitialFreeGames = 0;
    f.advance(6);
    ASSERT_NE(flow::adsmanager::instance, nullptr);
    flow::adsmanager::instance->ShowInterstitial();
    // Without an advert really on screen, the unchanged ball count below would prove nothing.
    ASSERT_EQ(service.showing(), "interstitial");

    play();  // the transition loads the game as the advert shows
    f.advance(2);
    EXPECT_EQ(game::BingoBallsManager::instant->balls.size(), 75u) << "no ball is called under the advert";
    // The clock is held along with the balls: two seconds have passed and it still reads the full
    // 120.
    EXPECT_EQ(at("TopBar/TimerCounter/Timer").get<platform::Text>()->text(), "120");

    ASSERT_TRUE(service.close());
    // Two frames are far less than a calling interval, so the ball must come from the advert
    // closing and not from the regular timer.
    f.frames(2);
    EXPECT_EQ(game::BingoBallsManager::instant->balls.size(), 74u) << "the first ball comes as the advert goes";
}

TEST_F(GameSceneTest, TheEndPanelsStandOverEverythingTheGameStillShows) {
    play();
    // Stacking is read from the order of the scene roots: a later root stands over an earlier one.
    for (const char* below : {"BingoBanner", "GoldSpawn", "TimePopup", "PatternsToWin", "PausePanel", "Cards"}) {
        EXPECT_LT(rootIndex(below), rootIndex("EndBlocker")) << below;
        EXPECT_LT(rootIndex(below), rootIndex("WinPanel")) << below;
        EXPECT_LT(rootIndex(below), rootIndex("LosePanel")) << below;
    }

    // Lost on time: the panel says so, and the board behind it takes no more taps.
    f.advance(121.5);
    ASSERT_TRUE(game::GameEvent::instent->StopPlaying);
    EXPECT_TRUE(at("LosePanel").activeInHierarchy());
    EXPECT_EQ(at("LosePanel/Panel/Reason").get<platform::Text>()->text(), "Time ran out");
    const platform::Vec3 cell = at("Cards/Ticket1/Card0/B1").worldPosition();
    // Asks at the cell's own centre. Whatever lies on top may answer, as long as it is not the
    // cell.
    EXPECT_NE(f.engine->hitTest({cell.x, cell.y}), &at("Cards/Ticket1/Card0/B1"));
}

}  // namespace
