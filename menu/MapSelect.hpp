#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Image;
class Object;
class Text;
}  // namespace platform

namespace menu {

// The map shop: two arrows browse the background maps, the action button buys the map in view for
// coins or applies an owned one. The applied map is the menu's background on every visit.
// Its class and member names are the game's own and stay as they are.
class MapSelect : public platform::Component {
public:
    BINGO_COMPONENT(MapSelect)

    // Price of map N in coins: N times this.
    static constexpr int kPricePerMap = 28;

    // The map preview on the panel.
    platform::Image* map = nullptr;
    // The number of the last map; maps 1 to maxMaps can be browsed. Set by the scene from the maps baked.
    int maxMaps = 0;
    // The menu's background, which shows the map in view while the panel is open.
    platform::Image* mapBg = nullptr;
    // The lock over a map not owned (the price stands on it).
    platform::Object* lock_png = nullptr;
    // The unlock animation, shown for 1 second after a purchase.
    platform::Object* lock_animation = nullptr;
    // The price of the map in view.
    platform::Text* cost = nullptr;
    // The caption of the action button: "Default", "default", "apply" or "buy".
    platform::Text* apply = nullptr;
    // The mark shown when the map in view is the applied one.
    platform::Object* checks = nullptr;
    // Number of the map in view.
    int mapId = 0;
    // The price of the map in view when it is not owned.
    int costCoin = 0;

    // Steps to the next map (right) or the previous one, and shows it.
    void select(bool right);
    // Buys the map in view, or applies it when it is owned.
    void BuyThis();
    // Hides the unlock animation one second after a purchase.
    platform::Routine animationEnd();

    void awake() override;
    void start() override;
    // Puts the applied map back behind the menu once the panel has closed.
    void update() override;
    void describe(platform::Describer& d) override;

private:
    void showMap();
    bool owned(int id) const;
    int applied() const;
    uint64_t animation_ = 0;
    bool panelShown_ = false;
};

}  // namespace menu
