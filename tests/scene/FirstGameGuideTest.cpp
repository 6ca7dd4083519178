// The first game's hints as a new player meets them: "Tap it!" over a called number on the card,
// a word at the countdown after the first daub, "Bingo! Claim it!" over the claim of a complete
// line; never in the way of a tap, and gone for good once that game has ended unless the settings
// turn them on again.
#include <gtest/gtest.h>

#include <string>

#include "data/Keys.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/FirstGameGuide.hpp"
#include "game/GameEvent.hpp"
#include "game/NewGametest.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using platform::Object;

namespace {

constexpr const char* kCard = "Cards/Ticket1/Card0";

struct FirstGameGuideTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::time, 120);
        platform::prefs().setInt(data::keys::gamemode, 0);
        platform::prefs().setInt(data::keys::ticketnumebr, 1);
    }
    void play() {
        f.engine->loadSceneNow(2);
        f.frames(2);
    }
    game::FirstGameGuide& guide() { return *f.engine->findPath("Guide")->get<game::FirstGameGuide>(); }
    game::NewGametest& card() { return *f.engine->findPath(kCard)->get<game::NewGametest>(); }
    const Object& hint() { return *f.engine->findPath("Hint"); }
    // Calls balls until one of them is on the card, and returns its cell's name ("B3").
    std::string callUntilOnCard() {
        for (int i = 0; i < 40; ++i) {
            const int n = game::BingoBallsManager::instant->ballNumber;
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 5; ++r)
                    if (n != 0 && card().mybuttonInt[c][r] == n) return std::string(1, "BINGO"[c]) + std::to_string(r + 1);
            f.advance(game::BingoBallsManager::instant->spawnRate);
        }
        return "";
    }
    // Daubs every cell of column 0 straight into the card's state, as five accepted daubs would.
    void completeFirstColumn() {
        for (int r = 0; r < 5; ++r) card().myButtonTaken[0][r] = true;
        f.frames(1);
    }
};

TEST_F(FirstGameGuideTest, PointsAtACalledNumberThenAtTheCountdownAndNeverTakesATap) {
    play();
    ASSERT_TRUE(guide().guiding);
    const std::string cellName = callUntilOnCard();
    ASSERT_FALSE(cellName.empty());
    f.frames(1);
    ASSERT_STREQ(guide().showing, "tap");
    const Object& cell = *f.engine->findPath(std::string(kCard) + "/" + cellName);
    EXPECT_TRUE(hint().activeInHierarchy());
    EXPECT_GT(hint().worldPosition().y, cell.worldPosition().y) << "the hint stands over the number";
    // A tap on the hint goes to whatever lies under it.
    const platform::Vec3 h = hint().worldPosition();
    const Object* hit = f.engine->hitTest({h.x, h.y});
    for (const Object* o = hit; o; o = o->parent()) EXPECT_NE(o->name, "Hint");
    // A tap on the number itself daubs it; the hint moves to the countdown for a few seconds.
    const platform::Vec3 c = cell.worldPosition();
    f.engine->tap({c.x, c.y});
    f.frames(2);
    EXPECT_STREQ(guide().showing, "countdown");
    f.advance(guide().countdownFor + 0.1);
    EXPECT_STREQ(guide().showing, "");
    EXPECT_FALSE(hint().activeInHierarchy());
}

TEST_F(FirstGameGuideTest, ACompleteLinePointsAtItsClaimUntilItIsClaimed) {
    play();
    completeFirstColumn();
    ASSERT_STREQ(guide().showing, "claim");
    const Object& claim = *f.engine->findPath(std::string(kCard) + "/Claim");
    EXPECT_GT(hint().worldPosition().y, claim.worldPosition().y);
    EXPECT_NEAR(hint().worldPosition().x, claim.worldPosition().x, 60.0f);
    card().Bingo();
    f.frames(2);
    EXPECT_STRNE(guide().showing, "claim");
}

TEST_F(FirstGameGuideTest, TheHintsEndWithTheFirstGameAndTheSettingBringsThemBack) {
    play();
    f.advance(3);
    game::GameEvent::instent->Lose();
    f.frames(2);
    EXPECT_EQ(platform::prefs().getInt(data::keys::hints), 0);
    EXPECT_FALSE(hint().activeInHierarchy());

    play();
    EXPECT_FALSE(guide().guiding);
    completeFirstColumn();
    EXPECT_FALSE(hint().activeInHierarchy()) << "no hint in a later game";

    // The settings panel's switch writes 1: the next game guides again.
    platform::prefs().setInt(data::keys::hints, 1);
    play();
    EXPECT_TRUE(guide().guiding);
}

TEST_F(FirstGameGuideTest, AGameLeftAfterItsFirstCallCountsAsPlayed) {
    play();
    f.advance(3);
    f.engine->loadSceneNow(1);
    f.frames(1);
    EXPECT_EQ(platform::prefs().getInt(data::keys::hints), 0);
}

}  // namespace
