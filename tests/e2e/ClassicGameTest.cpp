// The classic game through the real program, driven headless: from the menu with the choices the
// Classic entry leaves (Auto-daub on), through the transition screen into a game on the automatic
// card that the player wins by waiting alone, and back to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

const char* kCard = "Cards/Classic/AutoCard";

struct ClassicGameTest : ::testing::Test {
    std::string dir = testing_support::makeTempDir("bingo-classic-e2e");
    std::unique_ptr<GameDriverClient> game;

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        game = std::make_unique<GameDriverClient>(BINGO_EXE, std::vector<std::string>{"--data-dir", dir, "--seed", "21"});
        ASSERT_TRUE(game->ok());
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    static json component(const json& tree, const std::string& path, const std::string& type) {
        return GameDriverClient::component(tree, path, type);
    }
    static bool shown(const json& tree, const std::string& path) { return GameDriverClient::shown(tree, path); }
    int scene() { return game->advance(0)["scene"].get<int>(); }
};

TEST_F(ClassicGameTest, AutoDaubGameWonByWaitingAloneThenHome) {
    ASSERT_EQ(game->load(1)["scene"], 1);
    ASSERT_TRUE(game->advance(1.5)["ok"]);
    const int tickets = game->store()["ticket"].get<int>();

    // What the Classic entry leaves for the game, and the transition screen it opens.
    for (const auto& [key, value] : {std::pair{"classic", 1}, {"automatic", 1}, {"gamemode", 0},
                                     {"ticketnumebr", 1}, {"bg", 1}})
        ASSERT_TRUE(game->set(key, value)["ok"]) << key;
    ASSERT_EQ(game->load(3)["scene"], 3);
    ASSERT_TRUE(game->advance(4.2)["ok"]);
    ASSERT_EQ(scene(), 2);

    json t = game->tree();
    ASSERT_TRUE(shown(t, kCard));
    EXPECT_EQ(GameDriverClient::find(t, "Cards/Ticket1"), nullptr) << "no standard card in a classic game";
    EXPECT_TRUE(component(t, "TokenRow", "BingoBallsManager").empty()) << "the card draws its own balls";
    EXPECT_TRUE(component(t, kCard, "GameManager")["Automatic"].get<bool>());

    // The player does nothing: the card daubs every call it holds and claims its first line.
    bool won = false;
    for (int i = 0; i < 60 && !won; ++i) {
        ASSERT_TRUE(game->advance(5.0)["ok"]);
        won = component(game->tree(), "GameEvent", "GameEvent")["gameWon"].get<bool>();
    }
    ASSERT_TRUE(won) << "an automatic card wins before its draw runs out";
    t = game->tree();
    const json card = component(t, kCard, "GameManager");
    EXPECT_GE(card["winningPattern"].get<int>(), 2);
    EXPECT_LE(card["winningPattern"].get<int>(), 13);
    const json board = component(t, "CalledBoard", "CalledBoard");
    EXPECT_EQ(board["called"].size(), card["rand"].get<size_t>()) << "every call is on the board";

    ASSERT_TRUE(game->advance(5.0)["ok"]);
    ASSERT_TRUE(shown(game->tree(), "WinPanel"));
    ASSERT_EQ(game->press("WinPanel/Panel/HomeButton")["hit"], "WinPanel/Panel/HomeButton");
    for (int i = 0; i < 3 && scene() != 1; ++i) {
        ASSERT_TRUE(game->advance(0.2)["ok"]);
        if (shown(game->tree(), "AdService/Interstitial")) {
            ASSERT_TRUE(game->advance(3.5)["ok"]);
            game->press("AdService/Interstitial/Close");
        }
    }
    ASSERT_TRUE(game->advance(0.5)["ok"]);
    EXPECT_EQ(scene(), 1);
    const json s = game->store();
    EXPECT_EQ(s["ticket"].get<int>(), tickets + 4);
    EXPECT_EQ(s["gift"], 1);
}

}  // namespace
