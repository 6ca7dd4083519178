#pragma once

#include "platform/core/Component.hpp"

namespace menu {

// The ticket shop: turns coins into tickets, 3 tickets for a price of exactly 30 and 9 for any other.
// Its class and member names are the game's own and stay as they are.
class shopManager : public platform::Component {
public:
    BINGO_COMPONENT(shopManager)

    // Buys the pack priced x coins, or refuses through the menu when the coins are short.
    void TicketBuy(int x);

    void describe(platform::Describer& d) override;
};

}  // namespace menu
