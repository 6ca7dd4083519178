/*
 * Keeps lifetime game statistics as one JSON record and tracks the game in play in a second,
 * smaller entry. A start settles any entry left over and writes a new one, a bingo updates its
 * count and seconds, and an end adds the game to the record and clears the entry. An empty object
 * from openGame means no game is open, and bingos and ends are then ignored. Reading is tolerant:
 * malformed values become zero or are skipped, and mode and card numbers are clamped before they
 * index the grids.
 */
#include "data/Statistics.hpp"

#include <algorithm>
#include <numeric>

#include <nlohmann/json.hpp>

#include "data/Keys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"
#include "platform/store/Store.hpp"

namespace data {

namespace {

using nlohmann::json;

// A count read from the record: a whole number of 0 or more, anything else 0.
int count(const json& j) {
    if (!j.is_number_integer()) return 0;
    const auto v = j.get<int64_t>();
    // Clamped while still 64 bits wide, so the cast cannot wrap: 5000000000 becomes 2147483647 and
    // -3 becomes 0.
    return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
}

int count(const json& j, const char* member) {
    return j.is_object() && j.contains(member) ? count(j[member]) : 0;
}

// Copies only the cells that both the stored arrays and the grid have. Missing or malformed rows
// keep the grid's own values, and surplus ones are ignored, so a record of another size still
// loads.
template <class Grid>
void readGrid(const json& j, Grid& grid) {
    if (!j.is_array()) return;
    for (size_t m = 0; m < grid.size() && m < j.size(); ++m)
        if (j[m].is_array())
            for (size_t c = 0; c < grid[m].size() && c < j[m].size(); ++c) grid[m][c] = count(j[m][c]);
}

// The game in play as its JSON text, or an empty object when none is open.
json openGame(const platform::Store& store) {
    const std::string text = store.getString(keys::statsgame);
    if (text.empty()) return json::object();
    json j = json::parse(text, nullptr, false);
    return j.is_object() ? j : json::object();
}

int clampMode(int mode) {
    return std::clamp(mode, 0, Statistics::kModes - 1);
}
// Cards count from 1 while columns count from 0, so callers subtract 1 after clamping; a missing
// count, read as 0, lands in the column for one card.
int clampCards(int cards) {
    return std::clamp(cards, 1, Statistics::kCards);
}

}  // namespace

int Statistics::gamesPlayed() const {
    int n = 0;
    for (int m = 0; m < kModes; ++m) n = platform::addClamped(n, playedInMode(m));
    return n;
}

int Statistics::gamesWon() const {
    int n = 0;
    for (int m = 0; m < kModes; ++m) n = platform::addClamped(n, wonInMode(m));
    return n;
}

int Statistics::playedInMode(int mode) const {
    const auto& row = played[static_cast<size_t>(clampMode(mode))];
    return std::accumulate(row.begin(), row.end(), 0, platform::addClamped);
}

int Statistics::wonInMode(int mode) const {
    const auto& row = won[static_cast<size_t>(clampMode(mode))];
    return std::accumulate(row.begin(), row.end(), 0, platform::addClamped);
}

int Statistics::playedWithCards(int cards) const {
    int n = 0;
    for (const auto& row : played) n = platform::addClamped(n, row[static_cast<size_t>(clampCards(cards) - 1)]);
    return n;
}

int Statistics::wonWithCards(int cards) const {
    int n = 0;
    for (const auto& row : won) n = platform::addClamped(n, row[static_cast<size_t>(clampCards(cards) - 1)]);
    return n;
}

int Statistics::winRate() const {
    const int p = gamesPlayed();
    if (p <= 0) return 0;
    // Adding half the divisor rounds to the nearest percent: 2 wins in 3 games give (200 + 1) / 3
    // = 67. The product is 64 bits wide because a large win count times 100 would overflow int.
    return static_cast<int>((static_cast<int64_t>(gamesWon()) * 100 + p / 2) / p);
}

int Statistics::bestWin() const {
    // The map is ordered by seconds, so its first key is the fastest win.
    return winSeconds.empty() ? 0 : winSeconds.begin()->first;
}

int Statistics::medianWin() const {
    int64_t total = 0;
    // Summed in 64 bits, since the counts of many entries together can exceed an int.
    for (const auto& [s, n] : winSeconds) total += n;
    if (total == 0) return 0;
    // The middle win, or the mean of the two middle wins of an even count, rounded.
    const int64_t lowRank = (total - 1) / 2, highRank = total / 2;
    // Walks the counts as if the wins were laid out in order, with ranks from 0. For one win at 30
    // seconds, one at 40 and two at 51, the ranks are 1 and 2: low becomes 40, then 51 covers rank
    // 2 and the result is (40 + 51 + 1) / 2 = 46. With an odd count both ranks fall on the same
    // entry, which is returned unchanged.
    int64_t seen = 0;
    int low = -1;
    for (const auto& [s, n] : winSeconds) {
        const int64_t next = seen + n;
        if (low < 0 && lowRank < next) low = s;
        if (highRank < next) return static_cast<int>((static_cast<int64_t>(low) + s + 1) / 2);
        seen = next;
    }
    return low;
}

// Updates every total from one finished game. Seconds reach winSeconds only for a win, but go into
// the recent list either way; a loss ends the streak and leaves bestStreak alone.
void Statistics::add(int mode, int cards, bool gameWon, int seconds, int bingosMade) {
    const auto m = static_cast<size_t>(clampMode(mode));
    const auto c = static_cast<size_t>(clampCards(cards) - 1);
    seconds = std::max(0, seconds);
    played[m][c] = platform::addClamped(played[m][c], 1);
    bingos = platform::addClamped(bingos, std::max(0, bingosMade));
    if (gameWon) {
        won[m][c] = platform::addClamped(won[m][c], 1);
        winSeconds[seconds] = platform::addClamped(winSeconds[seconds], 1);
        streak = platform::addClamped(streak, 1);
        bestStreak = std::max(bestStreak, streak);
    } else {
        streak = 0;
    }
    recent.push_back({gameWon, seconds});
    if (recent.size() > kRecent) recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(kRecent));
}

std::string Statistics::toJson() const {
    json times = json::object();
    // JSON object keys are text, so 45 seconds is stored under "45"; fromJson turns the keys back
    // into numbers.
    for (const auto& [s, n] : winSeconds) times[std::to_string(s)] = n;
    json last = json::array();
    for (const Game& g : recent) last.push_back(json::array({g.won ? 1 : 0, g.seconds}));
    const json j = {{"played", played},    {"won", won},       {"bingos", bingos},
                    {"winSeconds", times}, {"streak", streak}, {"bestStreak", bestStreak},
                    {"recent", last}};
    return j.dump();
}

Statistics Statistics::fromJson(const std::string& text) {
    Statistics s;
    if (text.empty()) return s;
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        platform::warn("data", "statistics: the stored record cannot be read; they start again");
        return s;
    }
    if (j.contains("played")) readGrid(j["played"], s.played);
    if (j.contains("won")) readGrid(j["won"], s.won);
    // A game cannot have been won more often than played.
    for (int m = 0; m < kModes; ++m)
        for (int c = 0; c < kCards; ++c) s.won[m][c] = std::min(s.won[m][c], s.played[m][c]);
    s.bingos = count(j, "bingos");
    if (j.contains("winSeconds") && j["winSeconds"].is_object())
        for (const auto& [key, value] : j["winSeconds"].items()) {
            char* end = nullptr;
            const long seconds = std::strtol(key.c_str(), &end, 10);
            const int n = count(value);
            // The whole key must be a number: "45s" stops at the s and is skipped. An empty key
            // needs its own test, because strtol leaves end on the terminator there too.
            if (*end == '\0' && !key.empty() && seconds >= 0 && seconds <= std::numeric_limits<int>::max() && n > 0)
                s.winSeconds[static_cast<int>(seconds)] = n;
        }
    s.streak = count(j, "streak");
    // Keeps the rule that the best streak is never below the current one, even if the stored
    // values disagree.
    s.bestStreak = std::max(count(j, "bestStreak"), s.streak);
    if (j.contains("recent") && j["recent"].is_array())
        for (const json& g : j["recent"])
            if (g.is_array() && g.size() == 2) s.recent.push_back({count(g[0]) != 0, count(g[1])});
    if (s.recent.size() > kRecent)
        s.recent.erase(s.recent.begin(), s.recent.end() - static_cast<std::ptrdiff_t>(kRecent));
    return s;
}

Statistics Statistics::load() {
    return fromJson(platform::prefs().getString(keys::stats));
}

void Statistics::gameStarted(int mode, int cards) {
    platform::Store& store = platform::prefs();
    platform::StoreGroup group(store);
    // Must run before the new entry is written, which would otherwise overwrite the unfinished
    // game and lose it from the count.
    settleOpenGame();
    const json game = {{"mode", clampMode(mode)}, {"cards", clampCards(cards)}, {"bingos", 0}, {"seconds", 0}};
    store.setString(keys::statsgame, game.dump());
    group.commit();
}

void Statistics::bingoMade(int seconds) {
    platform::Store& store = platform::prefs();
    json game = openGame(store);
    // Without an open game there is nothing to credit, and writing here would create an entry that
    // the next start counts as a lost game.
    if (game.empty()) return;
    game["bingos"] = platform::addClamped(count(game, "bingos"), 1);
    game["seconds"] = std::max(0, seconds);
    store.setString(keys::statsgame, game.dump());
}

void Statistics::gameEnded(bool gameWon, int seconds) {
    platform::Store& store = platform::prefs();
    const json game = openGame(store);
    if (game.empty()) return;
    Statistics s = load();
    s.add(count(game, "mode"), count(game, "cards"), gameWon, seconds, count(game, "bingos"));
    // The count and the end of the game in play land together: a game is counted once.
    platform::StoreGroup group(store);
    store.setString(keys::stats, s.toJson());
    store.setString(keys::statsgame, "");
    group.commit();
}

void Statistics::settleOpenGame() {
    const json game = openGame(platform::prefs());
    if (game.empty()) return;
    platform::info("data", "statistics: a game the program did not see end counts as lost");
    // The seconds are those of the last bingo, since bingoMade is what updates them during play; a
    // game without a bingo is recorded with 0.
    gameEnded(false, count(game, "seconds"));
}

}  // namespace data
