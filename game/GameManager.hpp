#pragma once

#include <array>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Button;
class Object;
class Text;
}  // namespace platform

namespace game {

// The automatic card of the classic game: one card with a free centre that deals all its numbers at
// once and draws its own balls (sharing only the token row). In automatic mode it daubs every
// called number it holds at the moment of the call and looks for patterns after each daub; in
// manual mode the player daubs numbers among the last five calls and claims with the card's button.
// Its class and member names are the game's own and stay as they are.
class GameManager : public platform::Component {
public:
    BINGO_COMPONENT(GameManager)

    // A 5x5 grid indexed [row][column].
    template <class T>
    using Grid = std::array<std::array<T, 5>, 5>;
    template <class T>
    using Column = std::array<T, 5>;

    // Automatic mode; taken from the game controller at the deal.
    bool Automatic = false;
    // Seconds between two draws; a setting of the scene.
    float ballSpawnRate = 2.0f;
    // Set by the game scene: the 25 cells, row by row, B to O within a row.
    std::array<platform::Button*, 25> buttons{};
    // Set by the game scene: the cells' number labels in the same order.
    std::array<platform::Text*, 25> texts{};
    // The cell buttons.
    Grid<platform::Button*> myButtonsArray{};
    // True once the cell is daubed; the centre is from the deal.
    Grid<bool> myButtonsArray_bool{};
    // The number labels.
    Grid<platform::Text*> myButtonsText{};
    // Colour a daubed cell's picture takes.
    platform::Color bingoColor;
    // Colour a daubed cell's label takes.
    platform::Color textColor;
    // Set by the game scene: each column's labels from the top row down; the same labels as texts.
    Column<platform::Text*> BrowText{}, IrowText{}, NrowText{}, GrowText{}, OrowText{};
    // Each column's range in ascending order, which of its numbers are dealt, which labels hold one.
    std::array<int, 15> Brow{}, Irow{}, Nrow{}, Grow{}, Orow{};
    std::array<bool, 15> Brow_taken{}, Irow_taken{}, Nrow_taken{}, Grow_taken{}, Orow_taken{};
    Column<bool> Brow_text_Filled{}, Irow_text_Filled{}, Nrow_text_Filled{}, Grow_text_Filled{}, Orow_text_Filled{};
    // Element c: column c has been reported.
    std::array<bool, 5> vertical_patern{};
    // Element r: row r has been reported.
    std::array<bool, 5> horizontal_patern{};
    // The diagonal from the top left has been reported.
    bool topX_patern = false;
    // The diagonal from the bottom left has been reported.
    bool botX_patern = false;
    // Element n - 1: ball n has been called (ball 75 never is).
    std::array<bool, 75> balls_bool{};
    // The running draw has taken a ball.
    bool ball_picked = false;
    // Draws made so far, counting the one that ends the game.
    int rand = 0;
    // The number drawn last.
    int ballNumber = 0;
    // This card's window of the last five calls, b1 the newest; 0 before the first calls.
    int b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0;
    // True once the running pattern search has reported a pattern.
    bool checkWin = false;

    // Set by the game scene: the claim button, shown in manual mode only; may be null.
    platform::Object* claim = nullptr;
    // Set by the game scene: template path of the sparkle made where a daub lands; may be empty.
    std::string sparkle;
    // Set by the game scene: the colour the cells of the winning line glow in.
    platform::Color winGlow{0, 0, 0, 0};
    // The pattern id this card won the game with, 0 until then.
    int winningPattern = 0;

    // The deal: every column, the grids with the free centre, and the balls all uncalled.
    void ResetAll();
    // Deal one column each.
    void BrowManager();
    void IrowManager();
    void NrowManager();
    void GrowManager();
    void OrowManager();
    // One draw: a ball into the window, the token row and the voice, or the loss at the 73rd draw.
    void RandomBall();
    // The automatic daub of number x wherever the card holds it.
    void BrowCheck(int x);
    // Daubs the cell in row x, column y (once), with the time bonus and the daub sound.
    void StoreDate(int x, int y);
    // The player's daub of cell number x (1 to 25); refused with the penalty unless its number is
    // among the last five calls.
    void ManualCheck(int x);
    // The claim: reports every newly completed line, and costs time when there is none.
    void winCondition();

    void awake() override;
    void start() override;
    void describe(platform::Describer& d) override;

private:
    void ArrayArange();
    void BallsCreation();
    void dealColumn(int first, std::array<int, 15>& range, std::array<bool, 15>& taken, Column<bool>& filled,
                    const Column<platform::Text*>& labels);
    void treeBallsValus();
    // Looks for new lines; a search that finds none costs time only when penalise is set (a claim).
    void patternSearch(bool penalise);
    bool& reportedFlag(int x);
    void report(int x);
    void highlight(int x);
    platform::Routine startDelay();
    platform::Routine randomDelay();
};

}  // namespace game
