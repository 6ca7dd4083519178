/*
 * Plays one bingo card that deals its own 25 numbers and draws its own balls. After a short wait
 * the columns are dealt, then draws and delays alternate: RandomBall picks and records a ball,
 * then starts the delay that leads to the next draw. A called ball reaches the card through
 * BrowCheck and a tap through ManualCheck; both end in StoreDate, where cells are marked after the
 * deal. The marks feed patternSearch, which passes each new line to the game controller. The
 * controller's StopPlaying flag in turn stops the draws.
 */
#include "game/GameManager.hpp"

#include <string>

#include "audio/AudioManager.hpp"
#include "flow/adsmanager.hpp"
#include "game/BallColumns.hpp"
#include "game/CalledBoard.hpp"
#include "game/GameEvent.hpp"
#include "game/Patterns.hpp"
#include "game/ballsArrane.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game {

namespace {

constexpr double kDealDelay = 0.1;
// The draw that ends the game: 72 calls are shown, the 73rd draw reports the loss.
constexpr int kLosingDraw = 73;
// The 72 calls out of 74 numbers leave two uncalled at the losing draw, so the scan in RandomBall
// still has something to find.
constexpr int kHighestBall = 74;
// Lines in the shared pattern table, by this card's report argument: rows 1-5, columns 6-10 and
// the two diagonals 11 and 12 (the card has no corners).
constexpr int kLines = 12;
constexpr float kWinningScale = 1.12f;

GameEvent* controller() { return GameEvent::instent; }
audio::AudioManager* sound() { return audio::AudioManager::instance; }

}  // namespace

void GameManager::awake() {
    bool cellsSet = true;
    for (size_t n = 0; n < 25; ++n) cellsSet = cellsSet && buttons[n] && texts[n];
    checkWiring("game", {{"buttons and texts", cellsSet ? this : nullptr}, {"BrowText", BrowText[0]},
                         {"IrowText", IrowText[0]}, {"NrowText", NrowText[0]}, {"GrowText", GrowText[0]},
                         {"OrowText", OrowText[0]}});
}

void GameManager::start() {
    ball_picked = false;
    balls_bool = {};
    myButtonsArray = {};
    myButtonsArray_bool = {};
    myButtonsText = {};
    vertical_patern = {};
    horizontal_patern = {};
    startRoutine(startDelay().named("startDelay"));
}

platform::Routine GameManager::startDelay() {
    co_await platform::seconds(kDealDelay);
    ResetAll();
    // As with the ball caller, the first ball waits until the player can see the card.
    co_await platform::until([] { return !flow::adsmanager::screenCovered(); });
    startRoutine(randomDelay().named("randomDelay"));
}

// Waits once and draws once; RandomBall starts it again, so the chain ends when a draw returns
// early. At the default of 2 seconds the 72nd call comes about 144 seconds after the first wait
// begins.
platform::Routine GameManager::randomDelay() {
    co_await platform::seconds(ballSpawnRate);
    RandomBall();
}

// ---------------------------------------------------------------- the deal

void GameManager::ResetAll() {
    BrowManager();
    IrowManager();
    NrowManager();
    GrowManager();
    OrowManager();
    ArrayArange();
    BallsCreation();
    // Copied once per deal: a later change of the controller's flag does not reach this card.
    // Without a controller the card is manual.
    Automatic = controller() && controller()->automatic;
    // In automatic mode the card daubs for the player: its cells take no taps and it has no claim.
    for (platform::Button* b : buttons)
        if (b) b->interactable = !Automatic;
    if (claim) claim->setActive(!Automatic);
}

void GameManager::BrowManager() { dealColumn(1, Brow, Brow_taken, Brow_text_Filled, BrowText); }
void GameManager::IrowManager() { dealColumn(16, Irow, Irow_taken, Irow_text_Filled, IrowText); }
void GameManager::NrowManager() { dealColumn(31, Nrow, Nrow_taken, Nrow_text_Filled, NrowText); }
void GameManager::GrowManager() { dealColumn(46, Grow, Grow_taken, Grow_text_Filled, GrowText); }
void GameManager::OrowManager() { dealColumn(61, Orow, Orow_taken, Orow_text_Filled, OrowText); }

// Gives each label of a column a different number. With first = 46 the range is 46 to 60, and
// taken keeps a number from being dealt twice. Even the fifth label has 11 free numbers to choose
// from.
void GameManager::dealColumn(int first, std::array<int, 15>& range, std::array<bool, 15>& taken,
                             Column<bool>& filled, const Column<platform::Text*>& labels) {
    for (size_t k = 0; k < range.size(); ++k) range[k] = first + static_cast<int>(k);
    taken = {};
    filled = {};
    for (size_t s = 0; s < labels.size(); ++s) {
        // Each scan takes a number with a chance of 1 in 6 at every step, so the low end of the
        // range comes out more often; a scan that takes nothing starts over.
        while (!filled[s]) {
            // For the first label the number at k = 0 is taken with chance 1/6, the next with
            // 5/36, and about 6.5 percent of scans take nothing.
            for (size_t k = 0; k < range.size(); ++k) {
                if (platform::Random::range(1, 6) == 2 && !taken[k]) {
                    taken[k] = true;
                    if (labels[s]) labels[s]->setText(std::to_string(range[k]));
                    filled[s] = true;
                    break;
                }
            }
        }
    }
}

void GameManager::ArrayArange() {
    for (size_t r = 0; r < 5; ++r) {
        for (size_t c = 0; c < 5; ++c) {
            const size_t n = 5 * r + c;
            myButtonsArray[r][c] = buttons[n];
            myButtonsText[r][c] = texts[n];
            // Only n = 12, the centre, starts as daubed. Its label gets a number from the N column
            // like the others, but a call of that number ends at StoreDate's early return, without
            // a bonus.
            myButtonsArray_bool[r][c] = r == 2 && c == 2;
        }
    }
}

void GameManager::BallsCreation() { balls_bool = {}; }

// ---------------------------------------------------------------- the draw

void GameManager::RandomBall() {
    ball_picked = false;
    if (rand > kLosingDraw || (controller() && controller()->StopPlaying)) return;

    // The scan runs from either end and takes an uncalled number with a chance of 1 in 19 at each
    // step, so the numbers near its start come out earlier; ball 75 is never considered.
    const bool down = platform::Random::range(0, 1) == 1;
    int n = 0;
    while (n == 0) {
        for (int i = 0; i < kHighestBall; ++i) {
            const int candidate = down ? kHighestBall - i : 1 + i;
            if (platform::Random::range(1, 19) == 8 && !balls_bool[static_cast<size_t>(candidate - 1)]) {
                n = candidate;
                break;
            }
        }
    }

    ballNumber = n;
    ball_picked = true;
    rand += 1;
    // The losing draw gives its number up: it stays in ballNumber but is not marked as called, not
    // put in the window and not announced, and no new delay starts.
    if (rand >= kLosingDraw) {
        if (controller()) controller()->Lose();
        return;
    }
    balls_bool[static_cast<size_t>(n - 1)] = true;
    treeBallsValus();
    if (ballsArrane::instance) ballsArrane::instance->spawnBalls(n);
    if (sound()) sound()->ballsCall(ballNumber);
    if (CalledBoard::instance) CalledBoard::instance->Called(n);
    if (Automatic) BrowCheck(n);
    // Started even when the daub above has just won the game; the draw it leads to then stops at
    // the StopPlaying test.
    startRoutine(randomDelay().named("randomDelay"));
}

void GameManager::treeBallsValus() {
    // Oldest slot first, or the newest number would be copied through all five. After the calls
    // 12, 40 and 7 the window reads b1 = 7, b2 = 40, b3 = 12.
    b5 = b4;
    b4 = b3;
    b3 = b2;
    b2 = b1;
    b1 = ballNumber;
}

// ---------------------------------------------------------------- daubs

void GameManager::BrowCheck(int x) {
    const int c = ballColumn(x);
    const Column<platform::Text*>* columns[] = {&BrowText, &IrowText, &NrowText, &GrowText, &OrowText};
    const std::string number = std::to_string(x);
    for (int s = 0; s < 5; ++s) {
        // The label's text is the only record of which cell holds which number, so other text
        // written to a label would hide its number from the card.
        const platform::Text* label = (*columns[c])[static_cast<size_t>(s)];
        if (label && label->text() == number) StoreDate(s, c);
    }
}

// x is the row and y the column. The early return for a marked cell keeps the bonus, sound and
// sparkle to one per cell.
void GameManager::StoreDate(int x, int y) {
    if (x < 0 || x > 4 || y < 0 || y > 4) return;
    const auto r = static_cast<size_t>(x);
    const auto c = static_cast<size_t>(y);
    if (myButtonsArray_bool[r][c]) return;
    platform::Button* button = myButtonsArray[r][c];
    if (button)
        if (auto* img = button->object().get<platform::Image>()) img->color = bingoColor;
    if (myButtonsText[r][c]) myButtonsText[r][c]->color = textColor;
    // Set before the search below, which has to see this daub to find the line it completes.
    myButtonsArray_bool[r][c] = true;
    if (button && !sparkle.empty())
        if (platform::Object* s =
                object().engine().instantiate(sparkle, button->object().worldPosition(), &button->object()))
            s->localScale = {1, 1, 1};  // the sparkle fits the cell whatever the card's size
    if (controller()) controller()->addTime(true);
    if (sound()) sound()->Nice();
    // The search after an automatic daub is the card's own doing: finding nothing costs nothing.
    if (Automatic) patternSearch(false);
}

void GameManager::ManualCheck(int x) {
    if (x < 1 || x > 25) return;
    const platform::Text* label = texts[static_cast<size_t>(x - 1)];
    const std::string shown = label ? label->text() : std::string();
    bool inWindow = false;
    for (int b : {b1, b2, b3, b4, b5})
        if (b != 0 && std::to_string(b) == shown) inWindow = true;
    if (!inWindow) {
        if (sound()) sound()->Wrong();
        if (controller()) controller()->addTime(false);
        return;
    }
    // Cell 14 gives 13 / 5 = 2 and 13 % 5 = 3, so row 2, column 3.
    StoreDate((x - 1) / 5, (x - 1) % 5);
}

// ---------------------------------------------------------------- patterns

void GameManager::winCondition() { patternSearch(true); }

// Returns a reference so the caller can both test and set the flag. x must be 1 to 12, as it
// becomes an index unchecked: 7 gives vertical_patern[1], and 12 falls through to the diagonal
// from the bottom left.
bool& GameManager::reportedFlag(int x) {
    if (x <= 5) return horizontal_patern[static_cast<size_t>(x - 1)];
    if (x <= 10) return vertical_patern[static_cast<size_t>(x - 6)];
    return x == 11 ? topX_patern : botX_patern;
}

// Does not stop at the first line found, so one daub can pay several. A daub in the top left
// corner that completes its row, column and diagonal reports 1, 6 and 11, in that order.
void GameManager::patternSearch(bool penalise) {
    checkWin = false;
    for (int x = 1; x <= kLines; ++x) {
        // The shared table's pattern x is the line this card reports as x (its own id is x + 1).
        const Pattern& line = *patternById(x);
        bool complete = true;
        for (int i = 0; i < line.cellCount; ++i) {
            // The table stores column before row, while this card's grid is indexed row first,
            // hence the swap.
            const auto [c, r] = line.cells[static_cast<size_t>(i)];
            complete = complete && myButtonsArray_bool[static_cast<size_t>(r)][static_cast<size_t>(c)];
        }
        bool& flag = reportedFlag(x);
        if (!complete || flag) continue;
        // Set before the report, so the line is not reported twice; claiming it again finds
        // nothing new and costs time.
        flag = true;
        report(x);
    }
    if (!checkWin && penalise) {
        if (controller()) controller()->addTime(false);
        if (sound()) sound()->Wrong();
    }
}

// Compares gameWon before and after Bingo to catch the line that wins the game. Further lines of
// the same search still go to Bingo but are not highlighted. checkWin is set first, so a line
// counts as found even without a controller.
void GameManager::report(int x) {
    checkWin = true;
    GameEvent* ge = controller();
    if (!ge) return;
    const bool wonBefore = ge->gameWon();
    ge->Bingo(x);
    if (!wonBefore && ge->gameWon()) highlight(x);
}

void GameManager::highlight(int x) {
    winningPattern = x + 1;
    if (winGlow.a <= 0) return;
    const Pattern& line = *patternById(x);
    for (int i = 0; i < line.cellCount; ++i) {
        const auto [c, r] = line.cells[static_cast<size_t>(i)];
        platform::Button* b = myButtonsArray[static_cast<size_t>(r)][static_cast<size_t>(c)];
        if (!b) continue;
        if (auto* img = b->object().get<platform::Image>()) img->color = winGlow;
        b->object().localScale = {kWinningScale, kWinningScale, 1};
    }
}

// ---------------------------------------------------------------- inspector

void GameManager::describe(platform::Describer& d) {
    d.field("Automatic", Automatic);
    d.field("ballSpawnRate", ballSpawnRate);
    auto paths = [](const auto& list) {
        // A null entry becomes an empty string instead of being dropped, so list positions still
        // match the cells.
        auto a = nlohmann::json::array();
        for (const auto* x : list) a.push_back(x ? x->object().path() : "");
        return a;
    };
    auto texts5 = [](const Column<platform::Text*>& list) {
        auto a = nlohmann::json::array();
        for (const auto* t : list) a.push_back(t ? t->text() : "");
        return a;
    };
    d.json("buttons", paths(buttons));
    d.json("texts", paths(texts));
    d.field("myButtonsArray_bool", myButtonsArray_bool);
    d.field("bingoColor", bingoColor);
    d.field("textColor", textColor);
    d.json("BrowText", texts5(BrowText));
    d.json("IrowText", texts5(IrowText));
    d.json("NrowText", texts5(NrowText));
    d.json("GrowText", texts5(GrowText));
    d.json("OrowText", texts5(OrowText));
    d.field("Brow", Brow);
    d.field("Irow", Irow);
    d.field("Nrow", Nrow);
    d.field("Grow", Grow);
    d.field("Orow", Orow);
    d.field("Brow_taken", Brow_taken);
    d.field("Irow_taken", Irow_taken);
    d.field("Nrow_taken", Nrow_taken);
    d.field("Grow_taken", Grow_taken);
    d.field("Orow_taken", Orow_taken);
    d.field("vertical_patern", vertical_patern);
    d.field("horizontal_patern", horizontal_patern);
    d.field("topX_patern", topX_patern);
    d.field("botX_patern", botX_patern);
    d.field("balls_bool", balls_bool);
    d.field("ball_picked", ball_picked);
    d.field("rand", rand);
    d.field("ballNumber", ballNumber);
    d.field("b1", b1);
    d.field("b2", b2);
    d.field("b3", b3);
    d.field("b4", b4);
    d.field("b5", b5);
    d.field("checkWin", checkWin);
    d.field("claim", claim);
    d.field("sparkle", sparkle);
    d.field("winGlow", winGlow);
    d.field("winningPattern", winningPattern);
    d.method("ManualCheck", [this](const platform::MethodArgs& a) { ManualCheck(a.i(0)); });
    d.method("winCondition", [this](const platform::MethodArgs&) { winCondition(); });
    // A draw made from here also starts its own delay, on top of one that may already be waiting.
    d.method("RandomBall", [this](const platform::MethodArgs&) { RandomBall(); });
}

}  // namespace game
