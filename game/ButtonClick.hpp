#pragma once

#include <utility>

#include "platform/core/Component.hpp"

namespace platform {
class Button;
class Object;
}  // namespace platform

namespace game {

// One cell of a card: passes its place on the card to the card when pressed, and shows its
// highlight once daubed.
// Its class and member names are the game's own and stay as they are.
class ButtonClick : public platform::Component {
public:
    BINGO_COMPONENT(ButtonClick)

    // The cell's place on its card: first = column (0 = B), second = row (0 = top).
    std::pair<int, int> cord{0, 0};
    // The cell's first child object, shown when the cell is daubed.
    platform::Object* img = nullptr;
    // The cell's own button.
    platform::Button* button = nullptr;

    // Hands this cell's place to the card that holds it.
    void dothis();
    // Shows the daubed highlight.
    void BingFound();
    // Gives the cell its place on the card once the deal has written its number.
    void place(int column, int row);

    void awake() override;
    void describe(platform::Describer& d) override;

private:
    bool dealt_ = false;
};

}  // namespace game
