#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/DataCenter.hpp"
#include "menu/PatternTiles.hpp"
#include "platform/core/Component.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace menu {

// The required-pattern display of the game scene: one pattern tile per pattern the game requires,
// each ticked the moment the game makes it, with the count of the list met so far.
// Its class and member names are the game's own and stay as they are.
class winCondition : public platform::Component {
public:
    BINGO_COMPONENT(winCondition)

    // The record read back from "data".
    data::DataCenter data;
    // Its pattern list.
    std::vector<int> challenges;
    // Template path of a pattern tile. A tile may hold a child "Done" (shown once its pattern is
    // made) and a child "Times" with a text (shown as "x2" for a pattern the list names twice).
    std::string patern;
    // The container that receives the tiles.
    platform::Object* parent = nullptr;
    // Set by the game scene: the count of the list met so far ("2 of 3"); may be null.
    platform::Text* progress = nullptr;

    // Reads the stored list and lays out its tiles, once.
    void start() override;
    // Ticks the tiles of the patterns made since the last frame.
    void update() override;
    void describe(platform::Describer& d) override;

private:
    void challSpawnFromsave();
    void markMade();

    // One tile per pattern the list names, in the order first named.
    std::vector<PatternTile> goals_;
    // Bingos of the game already looked at.
    size_t seen_ = 0;
};

}  // namespace menu
