#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataCenter.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace menu {

// A card selector of the menu: the player picks how many cards to play and enters a free,
// challenge or island game, paying one ticket per card.
// Its class and member names are the game's own and stay as they are.
class SelectCards : public platform::Component {
public:
    BINGO_COMPONENT(SelectCards)

    // The card pictures; for a choice of n cards the first n are shown.
    std::vector<platform::Object*> Cards;
    // The card counter ("Cards : 2"), which also tells a refused entry.
    platform::Text* counterText = nullptr;
    // Counter colour after a refusal.
    platform::Color red;
    // Counter colour while choosing.
    platform::Color nomral;
    // Tickets held, as last read from the store.
    int cardOwned = 0;
    // This selector draws a random challenge when it starts.
    bool isChallenge = false;
    // This selector takes the player's island level from the level table when it starts.
    bool isisland = false;
    // The required patterns of the next game.
    std::vector<int32_t> challenges;
    // Template path of a pattern tile.
    std::string patern;
    // The container that receives the pattern tiles.
    platform::Object* parent = nullptr;
    // The record saved under "data" for the next game.
    data::DataCenter data;
    // Number of card pictures.
    int count = 0;
    // Number of cards chosen minus one.
    int currentActive = 0;
    // Shows the island level being played ("Level 3"); may be null.
    platform::Text* levelText = nullptr;

    // Changes the number of cards by x, kept between 1 and the number of card pictures.
    void AddCard(int x);
    // Enters a free game with the chosen cards.
    void FreeMode();
    // Saves the drawn challenge and enters a challenge game with the chosen cards.
    void EnterGame();
    // Enters an island game with the chosen cards and the level's patterns.
    void IslandEnter();
    // Enters a Classic game: one card for one ticket, played on the automatic card.
    void ClassicMode();

    // Reads the tickets, shows one card and draws the challenge or takes the island list.
    void start() override;
    void describe(platform::Describer& d) override;

private:
    void ChallengeSpawn();
    void islandLevel();
    void showCards();
    void refuse();
    bool sceneChanging() const;
    void enter(int bg, int gamemode, bool withPatterns, bool classic = false);
};

}  // namespace menu
