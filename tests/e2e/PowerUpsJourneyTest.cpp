// Power-ups through the real program, driven headless: bought in the menu's power-up shop, then
// spent from the bar of a free game that is won with Double coins on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

// One driver session carries the whole journey, so each step builds on the coins and powers left
// by the one before it. The store shows what is saved, the tree what the screen holds.
TEST(PowerUpsJourneyTest, BoughtInTheMenuShownInTheTreeAndSpentFromTheBarOfAWonGame) {
    const std::string dir = testing_support::makeTempDir("bingo-powerups-e2e");
    ASSERT_FALSE(dir.empty());
    {
        // The inner block ends the client's life before the folder it saves in is removed.
        GameDriverClient game(BINGO_EXE, {"--data-dir", dir, "--seed", "5"});
        ASSERT_TRUE(game.ok());
        // The daily calendar of the first menu of the day, left unclaimed.
        auto closeCalendar = [&game] {
            // Pressed only when shown, so the helper can follow either menu load, whether or not
            // the calendar opened.
            if (GameDriverClient::shown(game.tree(), "DailyPanel")) game.press("DailyPanel/Close");
        };
        ASSERT_EQ(game.load(1)["scene"], 1);  // the first run: 300 coins
        ASSERT_TRUE(game.advance(1.5)["ok"]);
        closeCalendar();

        ASSERT_EQ(game.press("PowerUpsButton")["hit"], "PowerUpsButton");
        ASSERT_TRUE(game.advance(0.5)["ok"]);
        ASSERT_EQ(game.press("PowerPanel/Power1Buy")["hit"], "PowerPanel/Power1Buy");
        ASSERT_EQ(game.press("PowerPanel/Power2Buy")["hit"], "PowerPanel/Power2Buy");
        json s = game.store();
        // Leaves 160 coins, the first term of the sum checked after the win.
        EXPECT_EQ(s["coin"], 300 - 90 - 50);
        EXPECT_EQ(s["powertime"], 1);
        EXPECT_EQ(s["powercoins"], 1);
        json t = game.tree();
        EXPECT_EQ(GameDriverClient::component(t, "PowerPanel", "PowerShop")["held"]["powertime"], 1);

        // A free game with one card, entered from the menu.
        ASSERT_TRUE(game.set("time", 100000)["ok"]);
        ASSERT_TRUE(game.load(1)["ok"]);  // back to a fresh menu visit: +100 coins
        ASSERT_TRUE(game.advance(0.5)["ok"]);
        closeCalendar();
        ASSERT_EQ(game.press("FreeGameButton")["hit"], "FreeGameButton");
        ASSERT_TRUE(game.advance(0.5)["ok"]);
        ASSERT_EQ(game.press("FreeGamePanel/Play")["hit"], "FreeGamePanel/Play");
        ASSERT_TRUE(game.advance(4.2)["ok"]);
        // Advancing by zero moves no time on; the reply is used just to read which scene is
        // running.
        ASSERT_EQ(game.advance(0)["scene"], 2);

        t = game.tree();
        ASSERT_TRUE(GameDriverClient::shown(t, "PowerBar/Power0"));
        json bar = GameDriverClient::component(t, "PowerBar", "PowerUps");
        EXPECT_EQ(bar["held"]["powertime"], 1);
        EXPECT_EQ(bar["held"]["powerdaub"], 0);
        EXPECT_EQ(bar["used"], 0);
        // The pointer comes from t, so it is read before t is assigned again below.
        const json* badge = GameDriverClient::find(t, "PowerBar/Power2/Badge/Count");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ((*badge)["text"], "1");

        // Taken before the presses, with no advance until the next tree, so the 15 added below can
        // come from the power alone.
        const int time = GameDriverClient::component(t, "GameEvent", "GameEvent")["time"].get<int>();
        ASSERT_EQ(game.press("PowerBar/Power1")["hit"], "PowerBar/Power1");
        ASSERT_EQ(game.press("PowerBar/Power2")["hit"], "PowerBar/Power2");
        ASSERT_EQ(game.press("PowerBar/Power0")["hit"], "PowerBar/Power0");  // none held: nothing
        t = game.tree();
        const json ge = GameDriverClient::component(t, "GameEvent", "GameEvent");
        EXPECT_EQ(ge["time"], time + 15);
        EXPECT_TRUE(ge["doubleCoins"].get<bool>());
        bar = GameDriverClient::component(t, "PowerBar", "PowerUps");
        // Three presses but two uses: the press on Power0, with none held, must not count.
        EXPECT_EQ(bar["used"], 2);
        EXPECT_EQ(bar["held"]["powertime"], 0);
        EXPECT_EQ(bar["held"]["powercoins"], 0);

        ASSERT_TRUE(game.playToFirstClaim("Cards/Ticket1/Card0"));
        ASSERT_TRUE(game.advance(5.0)["ok"]);
        s = game.store();
        // 160 left by the shop, 100 from the second menu visit and 56 from the bingo make 316. The
        // 56 is already doubled, from 28: without doubling the total would be 288, doubled again
        // 372.
        EXPECT_EQ(s["coin"], 160 + 100 + 56) << "the bingo's coins counted twice, and once only";
        EXPECT_EQ(s["powertime"], 0);
        EXPECT_EQ(s["powercoins"], 0);
        EXPECT_EQ(game.quit(), 0);
    }
    // The client's block has closed by now, so its folder is no longer in use.
    std::filesystem::remove_all(dir);
}

}  // namespace
