// The real program killed (SIGKILL) at the moments that matter to the player's save: right after
// the daily bonus is tapped, and in the middle of a game. A claim killed at any moment has either
// paid its day and moved the streak on, or done neither and is still due; a game killed mid-way is
// counted as played and lost by the next start, once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "e2e/SavedGameTest.hpp"

using game_e2e::GameDriverClient;
using nlohmann::json;

namespace {

constexpr long long kDay = 86400;
constexpr long long kNoon = 20500 * kDay + kDay / 2;

struct KillTest : game_e2e::SavedGameTest {
    void start(long long clock) { launch(clock, "9", 0.2); }
    json calendar() { return GameDriverClient::component(game->tree(), "DailyPanel", "DailyBonus"); }
    // What the player holds that a daily reward can raise, as the sums the rewards are written in.
    static json held(const json& s) {
        return {{"coins", s.value("coin", 0)},
                {"tickets", s.value("ticket", 0)},
                {"instantDaub", s.value("powerdaub", 0)},
                {"extraTime", s.value("powertime", 0)},
                {"doubleCoins", s.value("powercoins", 0)}};
    }
    static json gained(const json& from, const json& to) {
        json d;
        for (const auto& [k, v] : from.items()) d[k] = to[k].get<int>() - v.get<int>();
        return d;
    }
};

TEST_F(KillTest, ADailyClaimKilledAtAnyMomentHasPaidOnceOrIsStillDue) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> waitUs(0, 1000);
    int paidBeforeTheKill = 0, dueAfterTheKill = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const long long clock = kNoon + round * kDay;
        const int day = round % 7 + 1;
        start(clock);
        ASSERT_TRUE(shown("DailyPanel")) << "the day's bonus is due";
        const json reward = calendar()["rewards"][day - 1];
        const json before = held(game->store());

        // The tap, and the kill a moment later: before, during or after the claim's write.
        ASSERT_TRUE(game->post({{"op", "press"}, {"path", "DailyPanel/Claim"}}));
        usleep(static_cast<useconds_t>(waitUs(random)));
        game->killNow();

        start(clock);
        json s = game->store();
        json got = gained(before, held(s));
        got["coins"] = got["coins"].get<int>() - 100;  // the return bonus of this start
        if (s.value("dailydate", 0) == clock / kDay) {
            ++paidBeforeTheKill;
            EXPECT_EQ(s["dailyday"], day);
            EXPECT_EQ(got, reward) << "paid once";
            EXPECT_FALSE(shown("DailyPanel"));
        } else {
            ++dueAfterTheKill;
            EXPECT_EQ(got,
                      json({{"coins", 0}, {"tickets", 0}, {"instantDaub", 0}, {"extraTime", 0}, {"doubleCoins", 0}}))
                << "nothing paid";
            ASSERT_TRUE(shown("DailyPanel")) << "still due, and offered again";
            EXPECT_EQ(calendar()["next"], day) << "the streak is where it was";
            ASSERT_EQ(game->press("DailyPanel/Claim")["hit"], "DailyPanel/Claim");
        }
        // Another tap, whatever happened, pays nothing more.
        game->send({{"op", "call"}, {"path", "MenuManager"}, {"component", "MenuManager"}, {"method", "DailyPanel"}});
        game->press("DailyPanel/Claim");
        game->advance(0.1);
        s = game->store();
        got = gained(before, held(s));
        got["coins"] = got["coins"].get<int>() - 100;
        EXPECT_EQ(got, reward);
        EXPECT_EQ(s["dailyday"], day);
        game->quit();
    }
    std::printf("daily bonus kills: %d claims had landed before the kill, %d were still due\n", paidBeforeTheKill,
                dueAfterTheKill);
}

TEST_F(KillTest, AGameKilledMidWayCountsAsPlayedAndLostOnce) {
    start(kNoon);
    if (shown("DailyPanel")) game->press("DailyPanel/Close");
    ASSERT_TRUE(game->set("time", 100000)["ok"]);
    ASSERT_TRUE(game->set("gamemode", 0)["ok"]);
    ASSERT_TRUE(game->set("ticketnumebr", 2)["ok"]);
    ASSERT_EQ(game->load(2)["scene"], 2);
    ASSERT_TRUE(game->advance(15)["ok"]);
    ASSERT_NE(game->store().value("statsgame", ""), "");
    game->killNow();

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE("start " + std::to_string(restart + 1) + " after the kill");
        start(kNoon);
        const json s = game->store();
        EXPECT_EQ(s.value("statsgame", "?"), "");
        const json stats = json::parse(s.value("stats", "{}"));
        EXPECT_EQ(stats["played"][0][1], 1) << "one free game with two cards";
        EXPECT_EQ(stats["won"][0][1], 0);
        EXPECT_EQ(stats["recent"].size(), 1u);
        EXPECT_EQ(stats["recent"][0][0], 0) << "lost";
        game->quit();
    }
}

}  // namespace
