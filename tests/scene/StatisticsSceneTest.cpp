// The player's statistics from real games in the real scenes: a won, a lost and an abandoned game
// of different kinds and card counts are each counted once, with their time, a game left open by a
// killed program counts as lost at the next start (once), the purchases' coins are counted as
// spent at the one place they pass through, and the panel shows it all with its chart.
#include <gtest/gtest.h>

#include <string>

#include "data/Keys.hpp"
#include "data/Statistics.hpp"
#include "game/GameEvent.hpp"
#include "menu/MenuManager.hpp"
#include "menu/PlayerStats.hpp"
#include "menu/shopManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/AdService.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using data::Statistics;
using testing_support::shown;

namespace {

struct StatisticsSceneTest : ::testing::Test {
    testing_support::EngineFixture f;
    platform::Store& p = *f.store;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        platform::offlineAds().behaviour().fillRate = 0;
        f.engine->loadSceneNow(1);  // the first run's values
        f.frames(2);
    }
    // Starts a game as the menu's entry leaves it: its mode, cards and patterns.
    game::GameEvent& play(int gamemode, int cards, bool classic = false, const char* patterns = R"({"chal":[1]})") {
        p.setInt(data::keys::gamemode, gamemode);
        p.setInt(data::keys::ticketnumebr, cards);
        p.setInt(data::keys::classic, classic ? 1 : 0);
        p.setString(data::keys::data, patterns);
        f.engine->loadSceneNow(2);
        f.frames(1);
        return *game::GameEvent::instent;
    }
    std::string text(const std::string& path) {
        const platform::Object* o = f.engine->findPath(path);
        const auto* t = o ? o->get<platform::Text>() : nullptr;
        return t ? t->text() : "(none at " + path + ")";
    }
};

TEST_F(StatisticsSceneTest, WonLostAndAbandonedGamesAreCountedOnceWithTheirTimesAndShownOnThePanel) {
    // A free game with two cards won 12 s in; its bingo's coins are earned.
    const int earnedBefore = p.getInt(data::keys::coinsearned);
    game::GameEvent* ge = &play(0, 2);
    f.advance(12);
    ge->Bingo(0);
    f.advance(4);
    ge->Home();
    f.frames(2);
    // An island game with three cards lost when its 20 s run out.
    p.setInt(data::keys::time, 20);
    ge = &play(3, 3);
    f.advance(30);
    ASSERT_TRUE(ge->StopPlaying);
    ge->PlayAgain();
    f.frames(2);
    // Played again, then left from the pause panel 5 s in: played and lost.
    p.setInt(data::keys::time, 120);
    ge = game::GameEvent::instent;
    f.advance(5);
    ge->Home();
    f.frames(2);
    // A classic game with one card won by its first line; a second line after the end is not paid.
    ge = &play(0, 1, true);
    f.advance(8);
    ge->Bingo(0);
    ge->Bingo(1);
    f.advance(4);
    ge->Home();
    f.frames(2);

    const Statistics s = Statistics::load();
    EXPECT_EQ(s.gamesPlayed(), 4);
    EXPECT_EQ(s.gamesWon(), 2);
    EXPECT_EQ(s.playedInMode(Statistics::Free), 1);
    EXPECT_EQ(s.playedInMode(Statistics::Island), 2);
    EXPECT_EQ(s.wonInMode(Statistics::Island), 0);
    EXPECT_EQ(s.wonInMode(Statistics::Classic), 1);
    EXPECT_EQ(s.playedWithCards(3), 2);
    EXPECT_EQ(s.wonWithCards(2), 1);
    EXPECT_EQ(s.bingos, 2);
    EXPECT_EQ(s.bestStreak, 1);
    ASSERT_EQ(s.recent.size(), 4u);
    EXPECT_TRUE(s.recent[0].won);
    EXPECT_NEAR(s.recent[0].seconds, 12, 1);
    EXPECT_FALSE(s.recent[1].won);
    EXPECT_NEAR(s.recent[1].seconds, 23, 1) << "20 s of countdown after 3 s of patterns";
    EXPECT_NEAR(s.recent[2].seconds, 5, 1);
    EXPECT_NEAR(s.recent[3].seconds, 8, 1);
    EXPECT_EQ(p.getString(data::keys::statsgame), "") << "no game left open";
    EXPECT_EQ(p.getInt(data::keys::coinsearned) - earnedBefore, 28 + 28 + 100 * 3)
        << "the bingos' coins and the return bonus of each menu";

    // Three tickets bought in the shop: the coins are counted as spent.
    menu::MenuManager& m = *menu::MenuManager::menuManager;
    m.Shop_Panel();
    m.shop_panel->get<menu::shopManager>()->TicketBuy(30);
    EXPECT_EQ(p.getInt(data::keys::coinsspent), 30);

    // The panel, opened from the collection's chart button.
    m.CollectionPanel();
    f.frames(1);
    const platform::Object* button = f.engine->findPath("CollectionPanel/StatsButton");
    ASSERT_TRUE(shown(button));
    f.engine->tap({button->worldPosition().x, button->worldPosition().y});
    f.frames(1);
    ASSERT_TRUE(shown(m.stats_panel));
    EXPECT_EQ(text("StatsPanel/Played"), "4");
    EXPECT_EQ(text("StatsPanel/Won"), "2");
    EXPECT_EQ(text("StatsPanel/WinRate"), "50%");
    EXPECT_EQ(text("StatsPanel/Bingos"), "2");
    EXPECT_EQ(text("StatsPanel/BestTime"), menu::PlayerStats::clock(s.bestWin()));
    EXPECT_EQ(text("StatsPanel/CoinsSpent"), "30");
    EXPECT_EQ(text("StatsPanel/ModeIslandPlayed"), "2");
    EXPECT_EQ(text("StatsPanel/Cards3Won"), "0");
    const auto& stats = *m.stats_panel->get<menu::PlayerStats>();
    for (size_t i = 0; i < stats.bars.size(); ++i) {
        SCOPED_TRACE("bar " + std::to_string(i + 1));
        ASSERT_EQ(shown(&stats.bars[i]->object()), i < 4);
        if (i >= 4) continue;
        EXPECT_EQ(stats.bars[i]->color, s.recent[i].won ? stats.wonColor : stats.lostColor);
        EXPECT_FLOAT_EQ(stats.bars[i]->object().localPosition.y - stats.bars[i]->object().size.y * 0.5f, stats.baseline)
            << "bars stand on the base line";
    }
    EXPECT_GT(stats.bars[1]->object().size.y, stats.bars[0]->object().size.y) << "the longer game, the taller bar";
    EXPECT_FALSE(shown(&stats.chartEmpty->object()));
}

TEST_F(StatisticsSceneTest, AGameLeftOpenByAKilledProgramCountsAsLostOnceAtTheNextStart) {
    play(1, 4, false, R"({"chal":[1,2]})");
    f.advance(6);
    game::GameEvent::instent->Bingo(0);
    // What a kill leaves in the save: the game in play, never ended. The next start finds it.
    const std::string open = p.getString(data::keys::statsgame);
    ASSERT_NE(open, "");
    // A fresh program on that save: the menu's start counts it, and a second visit does not again.
    f.engine.reset();
    auto saved = platform::makeMemoryStore();
    saved->setString(data::keys::statsgame, open);
    saved->setInt(data::keys::level, 0);
    platform::setPrefs(saved.get());
    f.engine = std::make_unique<platform::Engine>(f.resources, f.audio);
    scenes::registerAll(*f.engine);
    for (int visit = 0; visit < 2; ++visit) {
        f.engine->loadSceneNow(1);
        f.frames(2);
    }
    const Statistics s = Statistics::load();
    EXPECT_EQ(s.gamesPlayed(), 1);
    EXPECT_EQ(s.playedInMode(Statistics::Challenge), 1);
    EXPECT_EQ(s.playedWithCards(4), 1);
    EXPECT_EQ(s.gamesWon(), 0);
    EXPECT_EQ(s.bingos, 1);
    ASSERT_EQ(s.recent.size(), 1u);
    EXPECT_NEAR(s.recent[0].seconds, 6, 1) << "the time of its last bingo";
    EXPECT_EQ(saved->getString(data::keys::statsgame), "");
    f.engine.reset();
    platform::setPrefs(f.store.get());
}

}  // namespace
