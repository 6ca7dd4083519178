// The statistics record: counts by mode and cards, win rate, best and median time to a win, the
// winning streaks, the last 20 games, and a stored record that is damaged or hand-edited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Statistics.hpp"

using data::Statistics;

namespace {

TEST(Statistics, CountsTimesStreaksAndTheLastGamesOfARunOfGames) {
    struct Game {
        int mode, cards;
        bool won;
        int seconds, bingos;
    };
    const std::vector<Game> games = {
        {Statistics::Free, 1, true, 90, 1},        {Statistics::Free, 2, true, 70, 1},
        {Statistics::Challenge, 4, false, 120, 2}, {Statistics::Island, 4, true, 110, 3},
        {Statistics::Classic, 1, true, 60, 1},     {Statistics::Free, 3, true, 80, 1},
        {Statistics::Free, 3, false, 40, 0},
    };
    Statistics s;
    for (const Game& g : games) s.add(g.mode, g.cards, g.won, g.seconds, g.bingos);
    EXPECT_EQ(s.gamesPlayed(), 7);
    EXPECT_EQ(s.gamesWon(), 5);
    EXPECT_EQ(s.winRate(), 71);
    EXPECT_EQ(s.playedInMode(Statistics::Free), 4);
    EXPECT_EQ(s.wonInMode(Statistics::Free), 3);
    EXPECT_EQ(s.wonInMode(Statistics::Challenge), 0);
    EXPECT_EQ(s.playedWithCards(4), 2);
    EXPECT_EQ(s.wonWithCards(3), 1);
    EXPECT_EQ(s.bingos, 9);
    EXPECT_EQ(s.bestWin(), 60);
    EXPECT_EQ(s.medianWin(), 80) << "wins of 60, 70, 80, 90, 110 s";
    EXPECT_EQ(s.bestStreak, 3) << "the three wins after the loss";
    EXPECT_EQ(s.streak, 0);

    // An even number of wins takes the mean of the two middle ones; the chart keeps the last 20.
    s.add(Statistics::Free, 1, true, 101, 1);
    EXPECT_EQ(s.medianWin(), 85);
    for (int i = 0; i < 30; ++i) s.add(Statistics::Free, 1, i % 2 == 0, 50 + i, 0);
    ASSERT_EQ(s.recent.size(), Statistics::kRecent);
    EXPECT_EQ(s.recent.back().seconds, 79);
    EXPECT_FALSE(s.recent.back().won);
    EXPECT_EQ(s.recent.front().seconds, 60);

    // Nothing is lost on the way through the save.
    const Statistics back = Statistics::fromJson(s.toJson());
    EXPECT_EQ(back.toJson(), s.toJson());
    EXPECT_EQ(back.medianWin(), s.medianWin());
}

TEST(Statistics, ARecordThatCannotBeReadStartsAfreshAndHandEditedCountsStayInRange) {
    const struct {
        const char* text;
        int played, won, bestStreak;
        size_t recent;
    } cases[] = {
        {"", 0, 0, 0, 0},
        {"not json", 0, 0, 0, 0},
        {"[1,2,3]", 0, 0, 0, 0},
        {R"({"played":"lots","won":[[1]],"bingos":-5})", 0, 0, 0, 0},
        {R"({"played":[[3,-2]],"won":[[9,1]],"streak":4,"bestStreak":2})", 3, 3, 4, 0},
        {R"({"winSeconds":{"x":2,"-4":1,"30":-1,"45":2},"recent":[[1,30],[2],"w",[0,1e99]]})", 0, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Statistics s = Statistics::fromJson(c.text);
        EXPECT_EQ(s.gamesPlayed(), c.played);
        EXPECT_EQ(s.gamesWon(), c.won) << "never more wins than games";
        EXPECT_EQ(s.bestStreak, c.bestStreak);
        EXPECT_EQ(s.recent.size(), c.recent);
        EXPECT_GE(s.bingos, 0);
        EXPECT_GE(s.winRate(), 0);
        EXPECT_LE(s.winRate(), 100);
    }
    EXPECT_EQ(Statistics::fromJson(R"({"winSeconds":{"x":2,"45":2}})").medianWin(), 45);
}

}  // namespace
