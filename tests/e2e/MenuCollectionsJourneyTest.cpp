// The rest of the menu, tapped through the real program as a player would: a map bought and
// applied in the map shop, an avatar chosen and one bought in the collection panel after dragging
// its list, the island path's reached and unreached islands, and the gift countdown carried over
// a restart by the calendar clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/SavedGameTest.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

constexpr long long kClock = 1900000000;

struct MenuCollectionsJourneyTest : game_e2e::SavedGameTest {
    void start(long long clock) {
        launch(clock, "5", 0.5);
        // The first menu of a calendar day opens the daily calendar; this road closes it unclaimed.
        if (shown("DailyPanel")) tap("DailyPanel/Close");
    }
    json fields(const std::string& path, const std::string& type) { return object(path)["components"][type]; }
    // A tap that must land on the object itself, not on something over it.
    void tap(const std::string& path) {
        const json r = game->press(path);
        ASSERT_EQ(r["hit"], path) << r.dump();
        ASSERT_TRUE(game->advance(0.1)["ok"]);
    }
    int stored(const std::string& key) { return game->store().value(key, 0); }
};

TEST_F(MenuCollectionsJourneyTest, MapShopCollectionIslandPathAndTheGiftCountdown) {
    start(kClock);
    const int coins = stored("coin");
    ASSERT_GE(coins, 28 + 150);

    // The map shop: browse to map 1, buy it, apply it, and find it behind the menu.
    tap("MapButton");
    ASSERT_TRUE(shown("MapPanel"));
    tap("MapPanel/Right");
    json shop = fields("Background", "MapSelect");
    EXPECT_EQ(shop["mapId"], 1);
    EXPECT_EQ(shop["apply"], "buy");
    EXPECT_EQ(shop["cost"], "28");
    tap("MapPanel/Action");
    EXPECT_EQ(stored("coin"), coins - 28);
    EXPECT_EQ(stored("map1"), 1);
    EXPECT_EQ(stored("coinsspent"), 28);
    EXPECT_EQ(fields("Background", "MapSelect")["apply"], "apply");
    tap("MapPanel/Action");
    EXPECT_EQ(stored("mapID"), 1);
    tap("MapPanel/Close");
    EXPECT_FALSE(shown("MapPanel"));
    EXPECT_EQ(object("Background")["sprite"], "maps/maps (1)");

    // The collection: the head in the top bar opens it; a face becomes the head everywhere.
    tap("PlayerHead");
    ASSERT_TRUE(shown("CollectionPanel"));
    tap("CollectionPanel/Avatars/Content/Avatar (3)");
    EXPECT_EQ(stored("avatarID"), 3);
    EXPECT_EQ(object("PlayerHead")["sprite"], "avatar/head (3)");
    EXPECT_EQ(object("CollectionPanel/Head")["sprite"], "avatar/head (3)");
    // The buy entry is off the list's right end until the list is dragged.
    EXPECT_FALSE(shown("CollectionPanel/Avatars/Content/Buy"));
    ASSERT_TRUE(game->drag("CollectionPanel/Avatars", -320)["ok"]);
    ASSERT_TRUE(game->advance(0.1)["ok"]);
    EXPECT_EQ(stored("avatarID"), 3) << "a drag presses nothing";
    ASSERT_TRUE(shown("CollectionPanel/Avatars/Content/Buy"));
    tap("CollectionPanel/Avatars/Content/Buy");
    EXPECT_EQ(stored("avatar"), 6);
    EXPECT_EQ(stored("coin"), coins - 28 - 150);
    EXPECT_TRUE(shown("CollectionPanel/Avatars/Content/Avatar (5)"));
    // The first-run five trophies and trophy 0 open the carousel.
    EXPECT_FALSE(object("CollectionPanel/Trophies/Content/Trophy (5)").empty());
    EXPECT_TRUE(object("CollectionPanel/Trophies/Content/Trophy (6)").empty());
    tap("CollectionPanel/Close");

    // The island path: the first island is reached and carries the pointer, the next is not.
    tap("IslandButton");
    ASSERT_TRUE(shown("IslandPathPanel"));
    const json path = fields("IslandPathPanel", "LevelManager");
    EXPECT_EQ(path["level"], 1);
    EXPECT_EQ(path["islands"], json({true, false, false, false, false, false}));
    EXPECT_EQ(path["pointerOn"], "IslandPathPanel/Island0");
    tap("IslandPathPanel/Island1");
    EXPECT_FALSE(shown("IslandPanel"));
    tap("IslandPathPanel/Island0");
    EXPECT_TRUE(shown("IslandPanel"));
    EXPECT_FALSE(shown("IslandPathPanel"));
    tap("IslandPanel/Close");

    // The gift countdown ticks from a whole countdown, then goes on by the clock after a restart.
    json timer = fields("TimerForReward", "TimerForReward");
    const int ticked = 29000 - timer["timeLeft"].get<int>();
    EXPECT_EQ(ticked, timer["counter"].get<int>());
    EXPECT_GE(ticked, 1);
    EXPECT_LT(ticked, 20);
    char text[16];
    std::snprintf(text, sizeof text, "08:03:%02d", 20 - ticked);
    EXPECT_EQ(timer["timertxt"], text);
    EXPECT_EQ(stored("timeleft"), 29000);
    EXPECT_EQ(game->store().value("timeclock", std::string()), std::to_string(kClock));
    ASSERT_EQ(game->quit(), 0);

    start(kClock + 5000);
    timer = fields("TimerForReward", "TimerForReward");
    EXPECT_EQ(timer["timeLeft"], 29000 - 5000);
    EXPECT_EQ(object("Background")["sprite"], "maps/maps (1)") << "the applied map at every visit";
    EXPECT_EQ(object("PlayerHead")["sprite"], "avatar/head (3)");
}

}  // namespace
