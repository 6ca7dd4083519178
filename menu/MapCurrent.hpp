#pragma once

#include "platform/core/Component.hpp"

namespace menu {

// The game background: shows the picture of the game mode that game entry chose under "bg".
// Its class and member names are the game's own and stay as they are.
class MapCurrent : public platform::Component {
public:
    BINGO_COMPONENT(MapCurrent)

    // The background number read from "bg" (1 free, 2 challenge, 3 island game).
    int mapId = 0;

    // Sets the object's own image to "background/bg" and the stored number.
    void start() override;
    void describe(platform::Describer& d) override;
};

}  // namespace menu
