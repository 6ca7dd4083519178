#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Store;
}

namespace data {

// The player's own statistics, kept in the save as one JSON record ("stats"): games played and won
// by mode and by number of cards, bingos, times to a win, winning streaks and the last 20 games.
// The game in play is written when it starts ("statsgame") and folded into the record when it
// ends; a game the program never saw end (killed, closed) is folded in as lost by the next start,
// once, since the fold and the clearing of the game in play land in one store group.
struct Statistics {
    // The kinds of game, as the statistics count them.
    enum Mode { Free = 0, Challenge = 1, Island = 2, Classic = 3 };
    static constexpr int kModes = 4;
    static constexpr int kCards = 4;
    // Games the bar chart of the statistics panel shows.
    static constexpr size_t kRecent = 20;

    // One of the last games: won or lost, and its seconds of play (to the win, or to its end).
    struct Game {
        bool won = false;
        int seconds = 0;
    };

    // Games played and won, [mode][cards - 1].
    std::array<std::array<int, kCards>, kModes> played{};
    std::array<std::array<int, kCards>, kModes> won{};
    // Patterns completed and paid, in every game.
    int bingos = 0;
    // How many won games took each number of seconds; best and median come from it.
    std::map<int, int> winSeconds;
    // Games won in a row now, and the longest such run.
    int streak = 0;
    int bestStreak = 0;
    // The last games, oldest first, at most kRecent.
    std::vector<Game> recent;

    int gamesPlayed() const;
    int gamesWon() const;
    int playedInMode(int mode) const;
    int wonInMode(int mode) const;
    int playedWithCards(int cards) const;
    int wonWithCards(int cards) const;
    // Won games in percent of those played, rounded; 0 before the first game.
    int winRate() const;
    // Seconds of the fastest win and the median win; 0 before the first win.
    int bestWin() const;
    int medianWin() const;

    // Counts one game that has ended.
    void add(int mode, int cards, bool won, int seconds, int bingos);

    // The record in the save; a fresh one when there is none or it cannot be read.
    static Statistics load();
    // The record as the JSON text stored under "stats".
    std::string toJson() const;
    static Statistics fromJson(const std::string& text);

    // ---- The game in play, written by the game controller.
    // A game of mode with cards cards has started; a game left open before it is counted first.
    static void gameStarted(int mode, int cards);
    // The game in play made a bingo, seconds into it.
    static void bingoMade(int seconds);
    // The game in play ended, won or lost, seconds into it; in the caller's store group when one
    // is open. Nothing happens when no game is open, so a game is never counted twice.
    static void gameEnded(bool won, int seconds);
    // A game left open by a program that was killed or closed during it counts as played and lost.
    static void settleOpenGame();
};

}  // namespace data
