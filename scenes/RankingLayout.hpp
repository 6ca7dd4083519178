#pragma once

#include <vector>

#include "platform/core/Component.hpp"

namespace platform {
class Object;
}
namespace menu {
class leaderPlayer;
}

namespace scenes {

// Spreads the ranking's five slots over the height beside the cards: on a taller screen the column
// grows with the card area (less the safe bands) and its slots move apart, and whenever the canvas
// changes the rows go to where their slots stand now.
class RankingLayout : public platform::Component {
public:
    BINGO_COMPONENT(RankingLayout)

    // Set by the game scene: the ranking, the rank numbers and the rows' avatars in slot order, the
    // column's back and its caption.
    menu::leaderPlayer* ranking = nullptr;
    std::vector<platform::Object*> ranks;
    std::vector<platform::Object*> rows;
    platform::Object* back = nullptr;
    platform::Object* caption = nullptr;
    // The column on the design canvas: its height, and the slots' distance apart.
    float height = 700;
    float slotStep = 124;
    // The furthest apart the slots go, so the rows still read as one list.
    float widestStep = 200;

    void start() override { arrange(); }
    void onCanvasChanged() override { arrange(); }
    void describe(platform::Describer& d) override;

    // Places the column and its slots for the canvas the engine has now.
    void arrange();

private:
    float step_ = 0;
    float backHeight_ = 0;
    float backY_ = 0;
    bool backTaken_ = false;
};

}  // namespace scenes
