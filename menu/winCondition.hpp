#pragma once

#include <string>
#include <vector>

#include "data/DataCenter.hpp"
#include "platform/core/Component.hpp"

namespace platform {
class Object;
}

namespace menu {

// The required-pattern display of the game scene: one pattern tile per pattern the game requires.
// Its class and member names are the game's own and stay as they are.
class winCondition : public platform::Component {
public:
    BINGO_COMPONENT(winCondition)

    // The record read back from "data".
    data::DataCenter data;
    // Its pattern list.
    std::vector<int> challenges;
    // Template path of a pattern tile.
    std::string patern;
    // The container that receives the tiles.
    platform::Object* parent = nullptr;

    // Reads the stored list and lays out its tiles, once.
    void start() override;
    void describe(platform::Describer& d) override;

private:
    void challSpawnFromsave();
};

}  // namespace menu
