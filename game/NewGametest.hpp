#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Button;
class Object;
class Text;
}  // namespace platform

namespace game {

// One 5x5 bingo card: deals its numbers at start, takes daubs of numbers in the called-ball
// window, and reports each newly completed pattern when the player claims.
// Its class and member names are the game's own and stay as they are.
class NewGametest : public platform::Component {
public:
    BINGO_COMPONENT(NewGametest)

    // A 5x5 grid indexed [column][row].
    template <class T>
    using Grid = std::array<std::array<T, 5>, 5>;

    // Number colour of a cell not yet daubed.
    platform::Color disabledFont;
    // Number colour of a daubed cell.
    platform::Color enabledFont;
    // The tag that marks this card's 25 cells and no others.
    std::string ButtonsTagName;
    // Template path of the daub marker put on a daubed cell.
    std::string ttbb;
    // The daub marker just created; empty again once it is placed.
    platform::Object* inst = nullptr;
    // The cells, as found by tag.
    std::vector<platform::Object*> ButtonsGO;
    // The button of each found cell, in the same order.
    std::vector<platform::Button*> buttons;
    // The number label of each found cell, in the same order.
    std::vector<platform::Text*> texts;
    // The cell buttons.
    Grid<platform::Button*> myButtonTwoD{};
    // The card's numbers; 0 until dealt.
    Grid<int> mybuttonInt{};
    // The number labels.
    Grid<platform::Text*> myButtonText{};
    // True once the cell is daubed.
    Grid<bool> myButtonTaken{};
    // The numbers of each column not yet dealt.
    std::vector<int> brow, irow, nrow, grow, orow;
    // Element r: row r has been reported.
    std::array<bool, 5> VerticalPattern{};
    // Element c: column c has been reported.
    std::array<bool, 5> HorizontalPattern{};
    // The diagonal from the B column's top cell has been reported.
    bool TopCross = false;
    // The diagonal from the O column's top cell has been reported.
    bool BotCross = false;
    // True once the current claim has reported a pattern.
    bool checkWin = false;
    // The four corners have been reported.
    bool corner = false;

    // Daubs the cell at cord (column, row) if its number is in the called-ball window.
    // Set by the game scene: the colour the cells of the winning line glow in; clear leaves them.
    platform::Color winGlow{0, 0, 0, 0};
    // The pattern id this card won the game with, 0 until then.
    int winningPattern = 0;
    // Set by the game scene: template path of the sparkle made where a daub lands; may be empty.
    std::string sparkle;

    void ButtonCheck(platform::Button* x, std::pair<int, int> cord);
    // The player's claim: reports every newly completed pattern of this card.
    void Bingo();
    // True once this card has reported the pattern with that id (1 to 13).
    bool reported(int id) const;

    void start() override;
    void describe(platform::Describer& d) override;

private:
    void DeclaringVariables();
    void CreatButtonsAndTextArray();
    void CreatTwoDArray();
    void PatternCheck();
    // The flag that records the pattern with that id (1 to 13) as reported: rows 1-5, columns 6-10,
    // the diagonals 11 and 12, the corners 13.
    bool& reportedFlag(int id);
    template <class Self>
    static auto& flagOf(Self& self, int id) {
        if (id >= 1 && id <= 5) return self.VerticalPattern[static_cast<size_t>(id - 1)];
        if (id >= 6 && id <= 10) return self.HorizontalPattern[static_cast<size_t>(id - 6)];
        if (id == 11) return self.TopCross;
        if (id == 12) return self.BotCross;
        return self.corner;
    }
    void falseClaim();
    bool inWindow(int number) const;
    void report(int x);
    void highlight(int patternId);

    void BrowManager();
    void IrowManager();
    void NrowManager();
    void GrowManager();
    void OrowManager();
    void fillColumn(std::vector<int>& list, int first);
    platform::Routine browEun();
    platform::Routine irowEun();
    platform::Routine nrowEun();
    platform::Routine growEun();
    platform::Routine orowEun();
    platform::Routine fillSequence(int column, std::vector<int>& list);
};

}  // namespace game
