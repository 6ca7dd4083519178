// Whole games of the real program, driven headless through its JSON driver: a game lost on time
// (with a pause on the way), a game lost when the balls run out, and a game won by daubing the
// called numbers and claiming, followed by play again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

const char* kController = "GameEvent";
const char* kCard = "Cards/Ticket1/Card0";

struct GameDriverTest : ::testing::Test {
    std::string dir = testing_support::makeTempDir("bingo-game-e2e");
    std::unique_ptr<GameDriverClient> game;

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        game = std::make_unique<GameDriverClient>(BINGO_EXE, std::vector<std::string>{"--data-dir", dir, "--seed", "7"});
        ASSERT_TRUE(game->ok());
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // Stores the choices game entry would leave, then loads the game scene.
    void startGame(int time, int cards, int mode = 0) {
        ASSERT_TRUE(game->set("time", time)["ok"]);
        ASSERT_TRUE(game->set("ticketnumebr", cards)["ok"]);
        ASSERT_TRUE(game->set("gamemode", mode)["ok"]);
        ASSERT_TRUE(game->set("coin", 123)["ok"]);
        ASSERT_TRUE(game->set("ticket", 10)["ok"]);
        ASSERT_TRUE(game->set("bg", 1)["ok"]);
        ASSERT_EQ(game->load(2)["scene"], 2);
    }
    // Waits out and closes the interstitial a lost game may have asked for.
    void dismissAd() {
        if (!shown(game->tree(), "AdService/Interstitial")) return;
        ASSERT_TRUE(game->advance(3.5)["ok"]);
        ASSERT_EQ(game->press("AdService/Interstitial/Close")["hit"], "AdService/Interstitial/Close");
        ASSERT_FALSE(shown(game->tree(), "AdService/Interstitial"));
    }
    static json component(const json& tree, const std::string& path, const std::string& type) {
        return GameDriverClient::component(tree, path, type);
    }
    static bool shown(const json& tree, const std::string& path) { return GameDriverClient::shown(tree, path); }
    static std::string text(const json& tree, const std::string& path) {
        const json* o = GameDriverClient::find(tree, path);
        return o ? o->value("text", "") : "";
    }
};

TEST_F(GameDriverTest, LostOnTimeWithAPauseThatFreezesTheGame) {
    startGame(5, 1);
    ASSERT_TRUE(game->advance(2.05)["ok"]);
    json t = game->tree();
    EXPECT_EQ(text(t, "TopBar/TimerCounter/Timer"), "3");
    EXPECT_EQ(text(t, "TopBar/CoinCounter/Coins"), "123");
    EXPECT_EQ(component(t, "Background", "Image")["sprite"], "background/bg1");
    const auto ballsBefore = component(t, "TokenRow", "BingoBallsManager")["balls"].size();

    ASSERT_TRUE(game->press("TopBar/PauseButton")["ok"]);
    ASSERT_TRUE(game->advance(6.0)["ok"]);
    t = game->tree();
    EXPECT_TRUE(shown(t, "PausePanel"));
    EXPECT_EQ(text(t, "TopBar/TimerCounter/Timer"), "3") << "the countdown is frozen while paused";
    EXPECT_EQ(component(t, "TokenRow", "BingoBallsManager")["balls"].size(), ballsBefore) << "so is the ball caller";
    EXPECT_FALSE(component(t, kController, "GameEvent")["StopPlaying"].get<bool>());

    ASSERT_EQ(game->press("PausePanel/Panel/ResumeButton")["hit"], "PausePanel/Panel/ResumeButton");
    ASSERT_TRUE(game->advance(2.9)["ok"]);
    t = game->tree();
    EXPECT_FALSE(shown(t, "PausePanel"));
    EXPECT_FALSE(shown(t, "LosePanel"));
    ASSERT_TRUE(game->advance(0.2)["ok"]);
    t = game->tree();
    EXPECT_TRUE(shown(t, "LosePanel"));
    EXPECT_FALSE(shown(t, "WinPanel"));
    const json ge = component(t, kController, "GameEvent");
    EXPECT_TRUE(ge["StopPlaying"].get<bool>());
    EXPECT_EQ(ge["time"], 0);
    EXPECT_EQ(text(t, "TopBar/TimerCounter/Timer"), "0");

    const json s = game->store();
    EXPECT_EQ(s["coin"], 123);
    EXPECT_EQ(s["ticket"], 10);
    EXPECT_FALSE(s.contains("gift"));

    // The lose panel blocks the cards behind it, and its buttons wait a moment before they take a
    // press, so a tap meant for the card cannot go home.
    dismissAd();
    EXPECT_NE(game->press(std::string(kCard) + "/B1")["hit"], std::string(kCard) + "/B1");
    EXPECT_NE(game->press("LosePanel/Panel/HomeButton")["hit"], "LosePanel/Panel/HomeButton");
    ASSERT_TRUE(game->advance(0.7)["ok"]);
    ASSERT_EQ(game->press("LosePanel/Panel/HomeButton")["hit"], "LosePanel/Panel/HomeButton");
    ASSERT_TRUE(game->advance(0.1)["ok"]);
    EXPECT_EQ(game->send({{"op", "advance"}, {"seconds", 0}})["scene"], 1);
}

TEST_F(GameDriverTest, LostWhenTheBallsRunOut) {
    startGame(100000, 2);
    // 74 calls 2.2 s apart in a free game; the draw after the last finds no ball to call.
    ASSERT_TRUE(game->advance(162.0, 0.05)["ok"]);
    json t = game->tree();
    EXPECT_FALSE(shown(t, "LosePanel"));
    EXPECT_TRUE(shown(t, "Cards/Ticket1"));
    EXPECT_TRUE(shown(t, "Cards/Ticket2"));
    EXPECT_FALSE(shown(t, "Cards/Ticket3"));

    ASSERT_TRUE(game->advance(1.0, 0.05)["ok"]);
    t = game->tree();
    EXPECT_TRUE(shown(t, "LosePanel"));
    EXPECT_EQ(text(t, "LosePanel/Panel/Reason"), "The balls ran out");
    EXPECT_EQ(component(t, "TokenRow", "BingoBallsManager")["balls"], json::array({75}));
    const json ge = component(t, kController, "GameEvent");
    EXPECT_TRUE(ge["StopPlaying"].get<bool>());
    EXPECT_GT(ge["time"].get<int>(), 90000);
    EXPECT_EQ(game->store()["ticket"], 10);
}

TEST_F(GameDriverTest, WonByDaubingCalledNumbersAndClaimingThenPlayAgain) {
    startGame(100000, 1);
    ASSERT_TRUE(game->advance(0.5)["ok"]);
    const bool claimed = game->playToFirstClaim(kCard);
    ASSERT_TRUE(claimed) << "every number on a card is called before the balls run out";

    // The winning line glows on the card under the banner; the win panel follows once it has been seen.
    ASSERT_TRUE(game->advance(0.1)["ok"]);
    json t = game->tree();
    EXPECT_FALSE(shown(t, "WinPanel"));
    EXPECT_TRUE(shown(t, "BingoBanner/Holder"));
    EXPECT_NE(component(t, kCard, "NewGametest")["winningPattern"], 0);
    const json ge = component(t, kController, "GameEvent");
    EXPECT_TRUE(ge["StopPlaying"].get<bool>());
    ASSERT_GE(ge["myChallengesWon"].size(), 1u);
    json s = game->store();
    EXPECT_EQ(s["ticket"], 14);
    EXPECT_EQ(s["gift"], 1);
    EXPECT_EQ(s["coin"], 123 + 28) << "the winning bingo's 14 coins of 2 are kept with the win";
    EXPECT_EQ(s["score"].get<int>(), 10 * static_cast<int>(ge["myChallengesWon"].size()));

    ASSERT_TRUE(game->advance(4.8)["ok"]);
    t = game->tree();
    EXPECT_TRUE(shown(t, "WinPanel"));
    const int coinsWon = 28 * static_cast<int>(ge["myChallengesWon"].size());
    EXPECT_EQ(text(t, "TopBar/CoinCounter/Coins"), std::to_string(123 + coinsWon));
    EXPECT_EQ(text(t, "WinPanel/Panel/Tickets"), "+4 tickets");
    EXPECT_EQ(text(t, "WinPanel/Panel/Coins"), "+" + std::to_string(coinsWon) + " coins");

    ASSERT_EQ(game->press("WinPanel/Panel/PlayAgainButton")["hit"], "WinPanel/Panel/PlayAgainButton");
    ASSERT_TRUE(game->advance(0.5)["ok"]);
    t = game->tree();
    EXPECT_FALSE(shown(t, "WinPanel"));
    EXPECT_TRUE(shown(t, "Cards/Ticket1"));
    EXPECT_FALSE(shown(t, "Cards/Ticket2"));
    EXPECT_FALSE(component(t, kController, "GameEvent")["StopPlaying"].get<bool>());
    EXPECT_EQ(game->store()["ticket"], 14) << "playing again spends no tickets";
}

}  // namespace
