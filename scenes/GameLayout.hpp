#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Object;
}

namespace scenes {

// Arranges the shown card panels of the game scene in the card area: one card large and centred,
// two side by side (or stacked when that is larger), three or four in a two-by-two grid. The area
// lies between the top-anchored tray and the bottom-anchored strip, so on a taller canvas it grows
// by what the canvas grew (less the safe bands): the cards take it as a larger scale, or as more
// room between their rows, and are placed again whenever the canvas changes.
class GameLayout : public platform::Component {
public:
    BINGO_COMPONENT(GameLayout)

    // The card panels, in order; only the shown ones are placed.
    std::vector<platform::Object*> panels;
    // The card area on the design canvas, centred on this object.
    platform::Vec2 area{704, 900};
    // The unscaled size of one panel (card and claim button).
    platform::Vec2 panelSize{340, 500};
    // Room left between neighbouring panels, in canvas units.
    float gap = 12;
    // The largest scale a panel is given, so a single card does not fill the screen edge to edge.
    float maxScale = 1.6f;

    // Places the panels again when the number shown changes.
    void update() override;
    void start() override;
    void describe(platform::Describer& d) override;
    // The canvas changed shape: the panels are placed again in the area it leaves them.
    void onCanvasChanged() override { arrange(); }

    // Places the shown panels now.
    void arrange();

private:
    int arranged_ = -1;
};

}  // namespace scenes
