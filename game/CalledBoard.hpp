#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Image;
class Object;
class Text;
}  // namespace platform

namespace game {

// The board of called numbers: a panel opened from the game's top bar with all 75 numbers in five
// B-I-N-G-O rows, the called ones marked and the latest one highlighted. Either ball draw tells it
// every number it calls; opening it does not pause the game.
// Its class and member names are the game's own and stay as they are.
class CalledBoard : public platform::Component {
public:
    BINGO_COMPONENT(CalledBoard)

    // The registered single instance, or nullptr.
    static CalledBoard* instance;

    // The numbers called in this game, in order.
    std::vector<int> called;
    // Set by the game scene: the panel that shows the board, hidden until the player opens it.
    platform::Object* panel = nullptr;
    // Set by the game scene: the 75 number cells; element n - 1 is the cell of ball n.
    std::vector<platform::Image*> cells;
    // Set by the game scene: the numbers' labels, in the same order.
    std::vector<platform::Text*> labels;
    // Colours of a cell and its label: not yet called, called, and the latest call.
    platform::Color openColor, calledColor, latestColor;
    platform::Color openInk, calledInk, latestInk;

    // Notes ball n (1 to 75) as called and marks it on the board as the latest.
    void Called(int n);
    // Opens the board when it is closed and closes it when it is open.
    void Toggle();
    // Opens (true) or closes (false) the board.
    void Show(bool on);
    // True while the board is open.
    bool shown() const;
    // The back key closes an open board.
    bool onBack() override;

    void awake() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    void paint(int n, const platform::Color& cell, const platform::Color& ink);
};

}  // namespace game
