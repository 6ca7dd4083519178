// A monkey in the real program, from a first boot on: seeded random presses on whatever shown
// object can be pressed, with waits between them, through every scene. Now and then it plays a
// card well (daubs a called number, claims a complete line) so that games are won as well as
// lost. It checks that no count goes below zero, that the screen never sticks (something to press
// or a scene change within 60 s of game time), and that every win is paid. A short run belongs to
// the suite; BINGO_MONKEY_ACTIONS and BINGO_MONKEY_SEED make a long one (see the README).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "e2e/GameDriverClient.hpp"
#include "support/TestSupport.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

// The texts that show a count, by scene.
const char* kCounterTexts[] = {"TicketCounter/TicketText", "CoinText", "LevelText", "TopBar/CoinCounter/Coins",
                               "TreasurePanel/TrophyCount"};
const char* kCounts[] = {"coin", "ticket", "trophy", "level", "score"};

// A game's countdown for the monkey: the 75 balls take 300 seconds to call.
constexpr int kGameSeconds = 300;

const json* findObject(const json& tree, const std::string& path) { return GameDriverClient::find(tree, path); }

bool shown(const json& tree, const std::string& path) {
    const json* o = findObject(tree, path);
    return o && o->value("shown", false);
}

// The cells of every shown card whose numbers are in the called-ball window and not yet daubed,
// then the claim buttons of cards with a complete line.
std::vector<std::string> goodMoves(const json& tree) {
    std::vector<std::string> moves;
    const json* caller = findObject(tree, "TokenRow");
    if (!caller || !(*caller)["components"].contains("BingoBallsManager")) return moves;
    const auto& balls = (*caller)["components"]["BingoBallsManager"];
    std::set<int> window;
    for (const char* k : {"b1", "b2", "b3", "b4", "b5", "b6", "b7"})
        if (balls.contains(k) && balls[k].is_number_integer() && balls[k].get<int>() > 0)
            window.insert(balls[k].get<int>());
    const std::string letters = "BINGO";
    for (const auto& o : tree) {
        if (!o.value("shown", false) || !o["components"].contains("NewGametest")) continue;
        const auto& card = o["components"]["NewGametest"];
        const std::string path = o.value("path", "");
        // Any pattern a free game is won by: a row, a column, a diagonal or the four corners.
        auto taken = [&card](int c, int r) { return card["myButtonTaken"][c][r].get<bool>(); };
        bool line = taken(0, 0) && taken(0, 4) && taken(4, 0) && taken(4, 4);
        bool down = true, up = true;
        for (int i = 0; i < 5; ++i) {
            bool row = true, col = true;
            for (int j = 0; j < 5; ++j) {
                row = row && taken(j, i);
                col = col && taken(i, j);
            }
            line = line || row || col;
            down = down && taken(i, i);
            up = up && taken(i, 4 - i);
        }
        line = line || down || up;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                if (!card["myButtonTaken"][c][r].get<bool>() && window.count(card["mybuttonInt"][c][r].get<int>()))
                    moves.push_back(path + "/" + letters[static_cast<size_t>(c)] + std::to_string(r + 1));
        if (line) moves.push_back(path + "/Claim");
    }
    return moves;
}

TEST(MonkeyTest, RandomPressesInEverySceneNeverStickLoseCountsOrLeaveAWinUnpaid) {
    const long actions = testing_support::envCount("BINGO_MONKEY_ACTIONS", 200);
    const uint64_t seed = static_cast<uint64_t>(testing_support::envCount("BINGO_MONKEY_SEED", 7));
    const std::string dir = testing_support::makeTempDir("bingo-monkey");
    std::mt19937_64 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };

    long done = 0, presses = 0, wins = 0, losses = 0, games = 0;
    double gameTime = 0, timeInGames = 0;
    std::set<int> scenesSeen;
    {
        GameDriverClient game(BINGO_EXE, {"--data-dir", dir, "--seed", std::to_string(seed)});
        ASSERT_TRUE(game.ok());
        game.send({{"op", "events"}});

        int scene = 0;
        bool longerGames = false;
        double lastProgress = 0;  // game time of the last scene change or pressable object seen
        int ticketsAtGameStart = -1;
        bool winShown = false, loseShown = false;
        while (done < actions) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", action " + std::to_string(done));
            // One look at the screen, then a few actions on what it showed.
            const json tree = game.tree();
            ASSERT_TRUE(game.ok()) << "the game ended";
            const json store = game.store();
            const json events = game.send({{"op", "events"}})["events"];
            scenesSeen.insert(scene);

            // Counts in the store and on screen never go below zero.
            for (const char* key : kCounts) {
                if (store.contains(key) && store[key].is_number_integer()) {
                    ASSERT_GE(store[key].get<int64_t>(), 0) << key;
                }
            }
            for (const char* path : kCounterTexts) {
                const json* o = findObject(tree, path);
                if (o && o->value("shown", false)) {
                    ASSERT_NE(o->value("text", "").rfind('-', 0), 0u) << path;
                }
            }

            // A game scene loaded (entered or played again) starts a new game to pay.
            bool sceneChanged = false;
            for (const auto& e : events)
                if (e.value("kind", "") == "scene") {
                    sceneChanged = true;
                    if (e.value("index", -1) == 2) {
                        ++games;
                        ticketsAtGameStart = store.value("ticket", 0);
                        winShown = loseShown = false;
                    }
                }
            if (scene == 2 && shown(tree, "WinPanel") && !winShown) {
                winShown = true;
                ++wins;
                EXPECT_EQ(store.value("ticket", -1), ticketsAtGameStart + 4) << "a win pays 4 tickets";
                EXPECT_EQ(store.value("gift", 0), 1) << "a win opens the prize wheel";
            }
            if (scene == 2 && shown(tree, "LosePanel") && !loseShown) {
                loseShown = true;
                ++losses;
            }
            // Once the first run has seeded the save, a game's countdown lasts about as long as its
            // balls, so that a player who keeps up can win and one who slips loses.
            if (!longerGames && scene == 1 && store.contains("time"))
                longerGames = game.set("time", kGameSeconds)["ok"].get<bool>();

            std::vector<std::string> pressable;
            for (const auto& o : tree)
                if (o.value("shown", false) && o.value("pressable", false)) pressable.push_back(o.value("path", ""));
            if (sceneChanged || !pressable.empty()) lastProgress = gameTime;
            ASSERT_LT(gameTime - lastProgress, 60.0) << "nothing to press and no scene change for 60 s";

            // While a game runs the monkey plays it; over its end or pause panel it presses around.
            const bool playing =
                scene == 2 && !shown(tree, "WinPanel") && !shown(tree, "LosePanel") && !shown(tree, "PausePanel");
            std::vector<std::string> moves = playing ? goodMoves(tree) : std::vector<std::string>{};
            // Presses one of the paths at random; a covered one is struck off and another tried, as a
            // finger finds what it can reach. False when all it tried were covered.
            auto pressOneOf = [&](std::vector<std::string>& paths) {
                for (int tries = 0; tries < 8 && !paths.empty(); ++tries) {
                    const auto i = static_cast<long>(pick(static_cast<int>(paths.size())));
                    const json answer = game.press(paths[static_cast<size_t>(i)]);
                    paths.erase(paths.begin() + i);
                    if (answer.value("ok", false) && !answer.value("covered", false)) return true;
                }
                return false;
            };
            for (int n = 1 + pick(3); n > 0 && done < actions; --n, ++done) {
                // In a game the monkey plays the called numbers it sees and waits for balls now and
                // then, so that games come to an end; everywhere it mostly presses at random.
                const int roll = pick(100);
                double wait = 0.05;
                if (!moves.empty() && roll < 90) {
                    // A move under a panel is no move: the panel is what can be pressed now.
                    if (pressOneOf(moves)) ++presses;
                    else moves.clear();
                } else if (!pressable.empty() && roll < (playing ? 4 : 75)) {
                    if (pressOneOf(pressable)) ++presses;
                } else {
                    wait = playing ? 2.0 + pick(30) / 10.0 : 0.1 + pick(20) / 10.0;
                }
                // Every press is followed by a frame, as a finger's tap is; waits run in longer frames.
                const json answer = game.advance(wait, wait > 0.05 ? 0.1 : 0.05);
                ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
                gameTime += wait;
                if (scene == 2) timeInGames += wait;
                scene = answer["scene"].get<int>();
            }
        }
        EXPECT_EQ(game.quit(), 0) << "the game did not exit cleanly";
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(scenesSeen, (std::set<int>{0, 1, 2, 3})) << "the monkey did not go through every scene";
    std::printf("monkey: seed %llu, %ld actions (%ld presses), %.0f s of game time, %ld games (%.0f s) with %ld wins "
                "and %ld losses, 0 crashes\n",
                static_cast<unsigned long long>(seed), done, presses, gameTime, games, timeInGames, wins, losses);
}

}  // namespace
