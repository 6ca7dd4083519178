/*
 * Loads the saved statistics and writes them into the panel's texts and chart bars in one pass,
 * run when the component is enabled or when Refresh is called. No figure is kept between passes,
 * so the panel shows what the save held at the last one. A text or bar the scene left out is
 * skipped. The description loads its own copy, so it reports the save and not what the texts last
 * showed.
 */
#include "menu/PlayerStats.hpp"

#include <algorithm>
#include <cstdio>

#include "data/Keys.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

namespace {

void set(platform::Text* t, const std::string& s) {
    if (t) t->setText(s);
}

void set(platform::Text* t, int n) {
    set(t, std::to_string(n));
}

constexpr float kShortestBar = 6;

}  // namespace

// Minutes are not carried into hours: 3700 seconds gives "61:40".
std::string PlayerStats::clock(int seconds) {
    if (seconds <= 0) return "-";
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
    return buf;
}

void PlayerStats::onEnable() {
    Refresh();
}

void PlayerStats::Refresh() {
    const data::Statistics s = data::Statistics::load();
    const platform::Store& p = platform::prefs();
    set(played, s.gamesPlayed());
    set(won, s.gamesWon());
    set(winRate, std::to_string(s.winRate()) + "%");
    set(bingos, s.bingos);
    set(bestStreak, s.bestStreak);
    set(bestTime, clock(s.bestWin()));
    set(medianTime, clock(s.medianWin()));
    set(coinsEarned, p.getCount(data::keys::coinsearned));
    set(coinsSpent, p.getCount(data::keys::coinsspent));
    for (int m = 0; m < data::Statistics::kModes; ++m) {
        set(modePlayed[static_cast<size_t>(m)], s.playedInMode(m));
        set(modeWon[static_cast<size_t>(m)], s.wonInMode(m));
    }
    // Card numbers start at 1 and the arrays at 0, so games with one card go to slot 0.
    for (int c = 1; c <= data::Statistics::kCards; ++c) {
        set(cardsPlayed[static_cast<size_t>(c - 1)], s.playedWithCards(c));
        set(cardsWon[static_cast<size_t>(c - 1)], s.wonWithCards(c));
    }

    // The floor of 1 keeps the division below valid even with chartSeconds at 0. With chartSeconds
    // 120, a longest game of 240 seconds and chartHeight 100, a 60 second game gets a bar 25 high.
    int longest = std::max(1, chartSeconds);
    for (const auto& g : s.recent) longest = std::max(longest, g.seconds);
    for (size_t i = 0; i < bars.size(); ++i) {
        platform::Image* bar = bars[i];
        if (!bar) continue;
        const bool hasGame = i < s.recent.size();
        bar->object().setActive(hasGame);
        if (!hasGame) continue;
        const auto& g = s.recent[i];
        const float h =
            std::max(kShortestBar, chartHeight * static_cast<float>(g.seconds) / static_cast<float>(longest));
        bar->object().size.y = h;
        // The position is the bar's middle, so half its height is added to keep its foot on the
        // baseline.
        bar->object().localPosition.y = baseline + h * 0.5f;
        bar->color = g.won ? wonColor : lostColor;
    }
    set(chartTop, clock(longest));
    if (chartEmpty) chartEmpty->object().setActive(s.recent.empty());
}

void PlayerStats::describe(platform::Describer& d) {
    const data::Statistics s = data::Statistics::load();
    d.field("gamesPlayed", s.gamesPlayed());
    d.field("gamesWon", s.gamesWon());
    d.field("winRate", s.winRate());
    d.field("bingos", s.bingos);
    d.field("bestStreak", s.bestStreak);
    d.field("bestWin", s.bestWin());
    d.field("medianWin", s.medianWin());
    d.field("recent", static_cast<int>(s.recent.size()));
    d.field("chartSeconds", chartSeconds);
    d.method("Refresh", [this](const platform::MethodArgs&) { Refresh(); });
}

}  // namespace menu
