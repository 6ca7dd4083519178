#pragma once

#include <array>

#include "game/PowerUps.hpp"
#include "platform/core/Component.hpp"

namespace platform {
class Text;
}

namespace menu {

// The power-up shop of the menu: sells one power-up of a kind for its price in coins, the coins and
// the count in one store group, and refuses through the menu when the coins are short.
class PowerShop : public platform::Component {
public:
    BINGO_COMPONENT(PowerShop)

    // Coins one power-up of each kind costs, in the kinds' order; settings of the menu scene.
    std::array<int, game::PowerUpKindCount> prices{};
    // Set by the menu scene: each kind's "You have N" line; each may be null.
    std::array<platform::Text*, game::PowerUpKindCount> owned{};

    // Buys one power-up of the kind (a game::PowerUpId); true when it was bought and stored.
    bool Buy(int kind);

    // The owned lines are read again each time the shop opens (the daily bonus adds to them too).
    void onEnable() override;
    void describe(platform::Describer& d) override;

private:
    void showOwned();
};

}  // namespace menu
