#pragma once

#include <array>
#include <string>

#include "data/Keys.hpp"
#include "platform/core/Component.hpp"

namespace platform {
class Button;
class Object;
class Text;
}  // namespace platform

namespace game {

// One kind of power-up: the store key of the count the player holds, its name and its icon. The
// shop in the menu, the bar of a game and the balance simulator all take them from this table.
struct PowerUpKind {
    const char* key;
    const char* name;
    const char* icon;
    // What it does, in the shop's words.
    const char* effect;
};

// The kinds, in the order the shop and the bar show them; a kind's number is its index here.
enum PowerUpId { InstantDaubPower = 0, ExtraTimePower = 1, DoubleCoinsPower = 2, PowerUpKindCount = 3 };
inline constexpr std::array<PowerUpKind, PowerUpKindCount> kPowerUps{{
    {data::keys::powerdaub, "Instant daub", "ui/icon_daub", "Daubs a called number on your card"},
    {data::keys::powertime, "Extra time", "ui/icon_moretime", "Adds 15 seconds to the countdown"},
    {data::keys::powercoins, "Double coins", "ui/icon_double", "Every bingo of the game pays twice"},
}};

// The power-up bar of a game: spends one power-up the player holds and lets it act through the
// game itself. Instant daub daubs, through the card's own daub, the oldest called number still in
// the window that stands undaubed on a card in play; Extra time adds to the countdown; Double coins
// doubles the bingo coins of the game. At most maxUses uses a game, none once the game has ended,
// while it is paused or while an advert covers it; a use that cannot act spends nothing.
class PowerUps : public platform::Component {
public:
    BINGO_COMPONENT(PowerUps)

    // The registered single instance, or nullptr.
    static PowerUps* instance;

    // ---- Settings of the game scene.
    // Uses allowed in one game, all kinds together.
    int maxUses = 3;
    // Seconds an Extra time adds to the countdown.
    int extraSeconds = 15;
    // Set by the game scene: each kind's button and the label that shows how many the player holds;
    // each may be null.
    std::array<platform::Button*, PowerUpKindCount> buttons{};
    std::array<platform::Text*, PowerUpKindCount> counts{};
    // Set by the game scene: a short line that says why a press did nothing, shown for a moment;
    // may be null.
    platform::Text* note = nullptr;

    // ---- State of this game.
    // Power-ups used in this game so far.
    int used = 0;

    // Uses one power-up of the kind (a PowerUpId); true when it acted and was spent.
    bool Use(int kind);
    // The three buttons of the bar.
    void InstantDaub() { Use(InstantDaubPower); }
    void ExtraTime() { Use(ExtraTimePower); }
    void DoubleCoins() { Use(DoubleCoinsPower); }
    // How many of the kind the player holds (a stored count below zero reads as 0).
    static int held(int kind);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    // Why the kind cannot be used now, or "" when it can.
    std::string refusal(int kind) const;
    // Finds the oldest daubable called number on a card in play and, with apply, daubs it there
    // through the card's own daub; false when there is none.
    bool daubOne(bool apply);
    void refuse(const std::string& why);
    void showCounts();
};

}  // namespace game
