// The real program turned mid-game through the driver: a 4-card game resized to a tall phone with
// a notch while its balls glide, played on to a bingo with every press going through the hit test,
// then turned to a landscape window and paused and resumed there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

struct ResizeTest : ::testing::Test {
    std::string dir = testing_support::makeTempDir("bingo-resize-e2e");
    // Screenshots go beside the save, never into its folder (the driver refuses that).
    std::string shots = testing_support::makeTempDir("bingo-resize-shots");
    std::unique_ptr<GameDriverClient> game;

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        game =
            std::make_unique<GameDriverClient>(BINGO_EXE, std::vector<std::string>{"--data-dir", dir, "--seed", "7"});
        ASSERT_TRUE(game->ok());
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(shots);
    }
    static float y(const json& tree, const std::string& path) {
        const json* o = GameDriverClient::find(tree, path);
        return o ? (*o)["position"][1].get<float>() : NAN;
    }
    // The width and height a PNG file says it has.
    static std::pair<uint32_t, uint32_t> pngSize(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        unsigned char head[24] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        auto word = [&](int at) {
            return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
                   head[at + 3];
        };
        return {word(16), word(20)};
    }
};

TEST_F(ResizeTest, AGameTurnedMidGameIsPlayedOnWherePressesLandOnWhatTheScreenShows) {
    for (const auto& [key, value] : {std::pair{"time", 0}, {"ticketnumebr", 4}, {"gamemode", 0}, {"ticket", 10}})
        ASSERT_TRUE(game->set(key, value)["ok"]);
    ASSERT_EQ(game->load(2)["scene"], 2);
    // Three calls in, the tokens are sliding to their places when the window changes.
    ASSERT_TRUE(game->advance(2.2 * 3 + 0.3)["ok"]);
    const json before = game->tree();

    const json turned =
        game->send({{"op", "resize"}, {"width", 450}, {"height", 975}, {"safeTop", 40}, {"safeBottom", 30}});
    ASSERT_TRUE(turned["ok"]) << turned.dump();
    EXPECT_EQ(turned["canvas"], json::array({720, 1560}));
    EXPECT_FLOAT_EQ(turned["safeTop"].get<float>(), 64) << "window pixels become canvas units";
    const json after = game->tree();
    EXPECT_FLOAT_EQ(y(after, "TopBar"), 780 - 64 - 60) << "the top bar sits under the notch";
    EXPECT_FLOAT_EQ(y(after, "WonPatterns"), -780 + 48 + 60) << "the strip stands on the gesture bar";
    EXPECT_GT(y(after, "Cards/Ticket1") - y(after, "Cards/Ticket3"),
              y(before, "Cards/Ticket1") - y(before, "Cards/Ticket3"))
        << "the rows of cards spread over the taller screen";

    // The glide ends where the places stand now, not where they stood.
    ASSERT_TRUE(game->advance(1.6)["ok"]);
    const json settled = game->tree();
    const json arranger = GameDriverClient::component(settled, "TokenRow", "ballsArrane");
    int checked = 0;
    for (const auto& tokenPath : arranger["tokenRing"]) {
        if (tokenPath.get<std::string>().empty()) continue;
        const json token = GameDriverClient::component(settled, tokenPath, "ballsID");
        const std::string place = "TokenRow/Place" + std::to_string(token["Id"].get<int>());
        EXPECT_NEAR(y(settled, tokenPath), y(settled, place), 1.0f) << tokenPath;
        ++checked;
    }
    EXPECT_GE(checked, 3);

    // The ranking's slots spread over the taller column, and every row stands on one of them.
    const json ranking = GameDriverClient::component(settled, "Ranking", "leaderPlayer");
    const json& slots = ranking["positions"];
    EXPECT_GT(slots[0][1].get<float>() - slots[4][1].get<float>(), 4 * 124.0f + 40);
    for (int k = 1; k <= 5; ++k) {
        const float row = y(settled, "Ranking/Player" + std::to_string(k));
        bool onSlot = false;
        for (const auto& slot : slots) onSlot = onSlot || std::fabs(slot[1].get<float>() - row) < 1;
        EXPECT_TRUE(onSlot) << "row " << k << " at " << row;
    }

    const std::string shot = shots + "/turned.png";
    ASSERT_TRUE(game->send({{"op", "screenshot"}, {"file", shot}})["ok"]);
    EXPECT_EQ(pngSize(shot), (std::pair<uint32_t, uint32_t>{720, 1560})) << "the headless screen has the new shape";

    // Daubs and the claim, every one pressed where the tree (and so the screen) shows it.
    ASSERT_TRUE(game->playToFirstClaim("Cards/Ticket1/Card0"));
    const json won = game->tree();
    EXPECT_NE(GameDriverClient::component(won, "Cards/Ticket1/Card0", "NewGametest")["winningPattern"], 0);

    // Turned on its side: the game stays portrait in the middle, and its buttons still answer.
    ASSERT_TRUE(game->send({{"op", "resize"}, {"width", 800}, {"height", 600}})["ok"]);
    ASSERT_TRUE(game->advance(6)["ok"]);
    ASSERT_TRUE(GameDriverClient::shown(game->tree(), "WinPanel"));
    EXPECT_EQ(game->press("WinPanel/Panel/HomeButton")["hit"], "WinPanel/Panel/HomeButton");
    ASSERT_TRUE(game->advance(0.5)["ok"]);
    EXPECT_EQ(game->send({{"op", "tree"}})["ok"], true);
    EXPECT_EQ(game->quit(), 0);
}

TEST_F(ResizeTest, AResizeOutsideItsLimitsIsRefusedAndChangesNothing) {
    ASSERT_EQ(game->load(1)["scene"], 1);
    for (const json& bad :
         {json{{"op", "resize"}, {"width", 100}, {"height", 800}}, json{{"op", "resize"}, {"width", 450}},
          json{{"op", "resize"}, {"width", 450}, {"height", 800}, {"safeTop", -1}},
          json{{"op", "resize"}, {"width", 450.5}, {"height", 800}}})
        EXPECT_FALSE(game->send(bad)["ok"]) << bad.dump();
    const json same = game->send({{"op", "resize"}, {"width", 450}, {"height", 800}});
    EXPECT_EQ(same["canvas"], json::array({720, 1280}));
}

}  // namespace
