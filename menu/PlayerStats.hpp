#pragma once

#include <array>
#include <string>

#include "data/Statistics.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace menu {

// The statistics panel: the player's games as numbers (played, won, win rate, bingos, best and
// median time to a win, the longest winning streak, coins earned and spent, games by mode and by
// number of cards) and a bar chart of the last 20 games, each bar as tall as the game was long, in
// the colour of a win or a loss. It reads the save each time the panel is shown.
class PlayerStats : public platform::Component {
public:
    BINGO_COMPONENT(PlayerStats)

    // Set by the scene: the texts of the figures; each may be null.
    platform::Text* played = nullptr;
    platform::Text* won = nullptr;
    platform::Text* winRate = nullptr;
    platform::Text* bingos = nullptr;
    platform::Text* bestStreak = nullptr;
    platform::Text* bestTime = nullptr;
    platform::Text* medianTime = nullptr;
    platform::Text* coinsEarned = nullptr;
    platform::Text* coinsSpent = nullptr;
    // Played and won by mode (free, challenge, island, classic) and by cards (1 to 4).
    std::array<platform::Text*, data::Statistics::kModes> modePlayed{}, modeWon{};
    std::array<platform::Text*, data::Statistics::kCards> cardsPlayed{}, cardsWon{};

    // Set by the scene: the chart's bars, oldest game first, standing on the line baseline (local
    // y of their parent) and at most chartHeight tall; the text for the longest time charted and
    // the one shown while no game has been played.
    std::array<platform::Image*, data::Statistics::kRecent> bars{};
    float baseline = 0;
    float chartHeight = 100;
    platform::Color wonColor{0.3f, 0.85f, 0.5f, 1};
    platform::Color lostColor{1, 0.36f, 0.36f, 1};
    platform::Text* chartTop = nullptr;
    platform::Text* chartEmpty = nullptr;
    // Seconds the chart is at least scaled to, so a few short games do not fill it; a scene setting.
    int chartSeconds = 120;

    // Shows the statistics as the save holds them now.
    void Refresh();
    // "1:23" for 83 seconds, "-" for none.
    static std::string clock(int seconds);

    void onEnable() override;
    void describe(platform::Describer& d) override;
};

}  // namespace menu
