#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

namespace game_e2e {

// A test of the real program on a save of its own, in a fresh folder removed afterwards, started
// (and started again) at calendar moments of the test's choosing.
struct SavedGameTest : ::testing::Test {
    std::string dir = testing_support::makeTempDir("bingo-e2e");
    std::unique_ptr<GameDriverClient> game;

    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // Ends a running program, starts the program on the save with the virtual calendar clock at
    // clock, opens the menu and lets it run for settle seconds.
    void launch(long long clock, const std::string& seed, double settle) {
        game.reset();
        game = std::make_unique<GameDriverClient>(
            BINGO_EXE, std::vector<std::string>{"--data-dir", dir, "--seed", seed, "--clock", std::to_string(clock)});
        ASSERT_TRUE(game->ok());
        ASSERT_EQ(game->load(1)["scene"], 1);
        ASSERT_TRUE(game->advance(settle)["ok"]);
    }
    nlohmann::json object(const std::string& path) {
        const nlohmann::json t = game->tree();
        const nlohmann::json* o = GameDriverClient::find(t, path);
        return o ? *o : nlohmann::json::object();
    }
    bool shown(const std::string& path) { return object(path).value("shown", false); }
};

}  // namespace game_e2e
