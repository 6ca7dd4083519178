// The player's whole road through the real program, driven headless: the boot screen of a first
// run, the menu's first-run values, a free game entered through the transition screen and won, the
// menu again with its return bonus and the prize wheel, a spin, and the new trophy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

struct JourneyTest : ::testing::Test {
    std::string dir = testing_support::makeTempDir("bingo-journey");
    std::unique_ptr<GameDriverClient> game;

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        game = std::make_unique<GameDriverClient>(BINGO_EXE, std::vector<std::string>{"--data-dir", dir, "--seed", "11"});
        ASSERT_TRUE(game->ok());
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    bool shown(const std::string& path) {
        const json t = game->tree();
        const json* o = GameDriverClient::find(t, path);
        return o && (*o)["shown"].get<bool>();
    }
    json object(const std::string& path) {
        const json t = game->tree();
        const json* o = GameDriverClient::find(t, path);
        return o ? *o : json::object();
    }
    int scene() { return game->advance(0)["scene"].get<int>(); }
    // Closes whatever full-screen screen stands over the game (an advert, the rating dialog, the
    // daily calendar of the first menu of the day, left unclaimed).
    void dismissOverlays() {
        for (int i = 0; i < 3; ++i) {
            if (shown("DailyPanel")) game->press("DailyPanel/Close");
            if (shown("ReviewService/RatingDialog")) game->press("ReviewService/RatingDialog/Panel/NotNow");
            if (shown("AdService/Interstitial")) {
                game->advance(3.5);
                game->press("AdService/Interstitial/Close");
            }
        }
    }
    bool sawEvent(const json& events, const std::string& kind) {
        for (const auto& e : events)
            if (e.value("kind", "") == kind) return true;
        return false;
    }
};

TEST_F(JourneyTest, BootMenuFreeGameWonWheelSpinAndNewTrophy) {
    // First run: the boot screen waits, asks for the review once and opens the menu at 11 s.
    ASSERT_EQ(scene(), 0);
    ASSERT_TRUE(game->advance(10.9)["ok"]);
    EXPECT_EQ(scene(), 0);
    ASSERT_TRUE(game->advance(0.2)["ok"]);
    ASSERT_EQ(scene(), 1);
    json s = game->store();
    EXPECT_EQ(s["review"], 1);
    EXPECT_EQ(s["ticket"], 3000);
    EXPECT_EQ(s["coin"], 300);
    EXPECT_EQ(s["level"], 0);
    EXPECT_TRUE(sawEvent(game->send({{"op", "events"}})["events"], "review"));
    ASSERT_TRUE(game->advance(3)["ok"]);
    dismissOverlays();

    // A long countdown so that the game is decided by the cards, then a free game with one card.
    ASSERT_TRUE(game->set("time", 100000)["ok"]);
    ASSERT_EQ(game->press("FreeGameButton")["hit"], "FreeGameButton");
    ASSERT_TRUE(game->advance(0.5)["ok"]);
    ASSERT_TRUE(shown("FreeGamePanel"));
    ASSERT_EQ(game->press("FreeGamePanel/Play")["hit"], "FreeGamePanel/Play");
    ASSERT_TRUE(game->advance(0.1)["ok"]);
    EXPECT_EQ(scene(), 3);
    s = game->store();
    EXPECT_EQ(s["ticket"], 2999);
    EXPECT_EQ(s["gamemode"], 0);
    EXPECT_EQ(s["ticketnumebr"], 1);
    EXPECT_EQ(s["bg"], 1);

    // The transition screen leads into the game after 4 s.
    ASSERT_TRUE(game->advance(4.1)["ok"]);
    ASSERT_EQ(scene(), 2);
    dismissOverlays();
    ASSERT_TRUE(game->playToFirstClaim("Cards/Ticket1/Card0"));
    ASSERT_TRUE(game->advance(0.2)["ok"]);
    s = game->store();
    EXPECT_EQ(s["ticket"], 2999 + 4);
    EXPECT_EQ(s["gift"], 1);
    const int coinsAfterWin = s["coin"].get<int>();
    EXPECT_EQ(coinsAfterWin, 300 + 28);

    // The win panel opens once the winning line has been shown; Home: the menu adds the return
    // bonus and opens the prize wheel 2 s later.
    ASSERT_TRUE(game->advance(5.0)["ok"]);
    ASSERT_TRUE(shown("WinPanel"));
    ASSERT_EQ(game->press("WinPanel/Panel/HomeButton")["hit"], "WinPanel/Panel/HomeButton");
    ASSERT_TRUE(game->advance(0.1)["ok"]);
    dismissOverlays();
    ASSERT_EQ(scene(), 1);
    s = game->store();
    EXPECT_EQ(s["coin"], coinsAfterWin + 100);
    EXPECT_EQ(s["gift"], 1) << "the prize-wheel opening is kept until its trophy is paid";
    ASSERT_TRUE(game->advance(2.1)["ok"]);
    ASSERT_TRUE(shown("WheelPanel"));

    // A spin ends in the trophy gift: one more trophy, shown on the unlock panel.
    ASSERT_EQ(game->press("WheelPanel/SpinButton")["hit"], "WheelPanel/SpinButton");
    ASSERT_TRUE(game->advance(6)["ok"]);
    s = game->store();
    EXPECT_EQ(s["trophy"], 6);
    EXPECT_EQ(s["gift"], 0);
    ASSERT_TRUE(game->advance(8)["ok"]);
    dismissOverlays();
    EXPECT_FALSE(shown("WheelPanel")) << "the unlock panel's close takes the wheel with it";
    EXPECT_EQ(game->store()["trophy"], 6) << "one spin, one prize";
}

}  // namespace
