#pragma once

#include <vector>

#include "data/DataCenter.hpp"
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace game {

// The game controller: one game from the stored choices to its win or loss, with the countdown,
// time bonus and penalty, bingo payment and the results a won game stores.
class GameEvent : public platform::Component {
public:
    BINGO_COMPONENT(GameEvent)

    // The registered single instance, or nullptr.
    static GameEvent* instent;

    // False while the game runs; true from the moment it is won or lost.
    bool StopPlaying = false;
    // Automatic daubing, read by the automatic card.
    bool automatic = false;

    // Time bonus (+6) or penalty (-4); a penalty to zero loses the game.
    void addTime(bool add);
    // Pays one newly completed pattern (id x + 1) and runs the win test.
    void Bingo(int x);
    // Ends the game as lost, once.
    void Lose();
    void Pause(bool x);
    void PlayAgain();
    void Home();
    void openPatternsButton();
    void ClosePatternsButton();
    void GameSetup();
};

}  // namespace game
