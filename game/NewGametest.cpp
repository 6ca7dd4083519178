/*
 * Plays one bingo card whose cells are found by tag and whose numbers appear one after another,
 * while a separate component calls the balls. At start the cells are sorted into grids indexed
 * [column][row], and five routines then fill the columns side by side. ButtonCheck marks a cell if
 * its number is in the caller's window of seven. Marking does not look for patterns; the claim,
 * Bingo, does that and passes each new one to the game controller. A number outside the window and
 * a claim without a new pattern both cost time.
 */
#include "game/NewGametest.hpp"

#include <string>

#include "audio/AudioManager.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/ButtonClick.hpp"
#include "game/GameEvent.hpp"
#include "game/Patterns.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Text.hpp"

namespace game {

namespace {
constexpr double kDealStep = 0.05;
}  // namespace

void NewGametest::start() {
    ButtonsGO = object().engine().findWithTag(ButtonsTagName);
    // Another count only warns: with fewer cells the grids keep null entries, which later code
    // tests for, and cells beyond 25 stay out of the grids.
    if (ButtonsGO.size() != 25)
        platform::warn("game", "card " + ButtonsTagName + ": found " + std::to_string(ButtonsGO.size()) + " cells, not 25");
    DeclaringVariables();
    CreatButtonsAndTextArray();
    CreatTwoDArray();
    BrowManager();
    IrowManager();
    NrowManager();
    GrowManager();
    OrowManager();
}

void NewGametest::DeclaringVariables() {
    myButtonTwoD = {};
    mybuttonInt = {};
    myButtonText = {};
    myButtonTaken = {};
    VerticalPattern = {};
    HorizontalPattern = {};
    brow.clear();
    irow.clear();
    nrow.clear();
    grow.clear();
    orow.clear();
}

void NewGametest::CreatButtonsAndTextArray() {
    buttons.clear();
    texts.clear();
    for (platform::Object* cell : ButtonsGO) {
        buttons.push_back(cell->get<platform::Button>());
        texts.push_back(cell->getInChildren<platform::Text>());
    }
}

void NewGametest::CreatTwoDArray() {
    for (size_t r = 0; r < 5; ++r) {
        for (size_t c = 0; c < 5; ++c) {
            const size_t n = 5 * r + c;
            if (n >= buttons.size()) continue;
            // Cells are expected row by row, and the grids put the column first: n = 7 is row 1,
            // column 2, stored at [2][1].
            myButtonTwoD[c][r] = buttons[n];
            myButtonText[c][r] = texts[n];
            if (texts[n]) texts[n]->color = disabledFont;
            myButtonTaken[c][r] = false;
        }
    }
}

void NewGametest::fillColumn(std::vector<int>& list, int first) {
    list.clear();
    for (int n = first; n < first + 15; ++n) list.push_back(n);
}

// The list must be full before the routine starts, since the routine picks from it by index.
void NewGametest::BrowManager() {
    fillColumn(brow, 1);
    startRoutine(browEun().named("browEun"));
}
void NewGametest::IrowManager() {
    fillColumn(irow, 16);
    startRoutine(irowEun().named("irowEun"));
}
void NewGametest::NrowManager() {
    fillColumn(nrow, 31);
    startRoutine(nrowEun().named("nrowEun"));
}
void NewGametest::GrowManager() {
    fillColumn(grow, 46);
    startRoutine(growEun().named("growEun"));
}
void NewGametest::OrowManager() {
    fillColumn(orow, 61);
    startRoutine(orowEun().named("orowEun"));
}

// Each of these hands over a member list by reference; the list has to outlive the routine, which
// comes back to it after its waits.
platform::Routine NewGametest::browEun() { return fillSequence(0, brow); }
platform::Routine NewGametest::irowEun() { return fillSequence(1, irow); }
platform::Routine NewGametest::nrowEun() { return fillSequence(2, nrow); }
platform::Routine NewGametest::growEun() { return fillSequence(3, grow); }
platform::Routine NewGametest::orowEun() { return fillSequence(4, orow); }

// Deals five numbers, erasing each from the list so that none comes twice. The list shrinks from
// 15 entries to 10, and the highest index allowed falls from 13 for the first row to 9 for the
// last. With one step before each number, the column is complete after about 0.25 seconds.
platform::Routine NewGametest::fillSequence(int column, std::vector<int>& list) {
    const auto c = static_cast<size_t>(column);
    co_await platform::seconds(kDealStep);
    for (size_t r = 0; r < 5; ++r) {
        // The bound stops one short of the last entry: a column's top number is never dealt.
        const int index = platform::Random::range(0, static_cast<int>(list.size()) - 2);
        const int number = list[static_cast<size_t>(index)];
        mybuttonInt[c][r] = number;
        if (myButtonText[c][r]) myButtonText[c][r]->setText(std::to_string(number));
        if (myButtonTwoD[c][r])
            if (auto* cell = myButtonTwoD[c][r]->object().get<ButtonClick>())
                cell->place(column, static_cast<int>(r));
        list.erase(list.begin() + index);
        if (r < 4) co_await platform::seconds(kDealStep);
    }
}

// Without a ball caller no number counts as called, so a tap on a dealt, unmarked cell is refused
// and costs time.
bool NewGametest::inWindow(int number) const {
    const BingoBallsManager* caller = BingoBallsManager::instant;
    if (!caller) return false;
    for (int b : {caller->b1, caller->b2, caller->b3, caller->b4, caller->b5, caller->b6, caller->b7})
        if (b == number) return true;
    return false;
}

void NewGametest::falseClaim() {
    if (GameEvent::instent) GameEvent::instent->addTime(false);
    if (audio::AudioManager::instance) audio::AudioManager::instance->Wrong();
}

void NewGametest::ButtonCheck(platform::Button* /*x*/, std::pair<int, int> cord) {
    if (cord.first < 0 || cord.first > 4 || cord.second < 0 || cord.second > 4) return;
    const auto c = static_cast<size_t>(cord.first);
    const auto r = static_cast<size_t>(cord.second);
    // Tested before the window, so a repeated tap costs nothing even when the number has since
    // left the window.
    if (myButtonTaken[c][r]) return;
    // A cell still waiting for its number would match the window's empty slots.
    if (mybuttonInt[c][r] == 0) return;
    if (!inWindow(mybuttonInt[c][r])) {
        falseClaim();
        return;
    }

    platform::Button* button = myButtonTwoD[c][r];
    if (button) button->interactable = false;
    myButtonTaken[c][r] = true;
    if (myButtonText[c][r]) myButtonText[c][r]->color = enabledFont;
    if (button) {
        platform::Object& cell = button->object();
        inst = object().engine().instantiate(ttbb, {0, 0, 0}, &cell);
        if (inst) {
            // Made at the origin, the marker is centred on its cell through its local position.
            inst->localPosition = {0, 0, 0};
            inst->localScale = {1, 1, 1};  // the marker fits the cell whatever the card's size
        }
        inst = nullptr;
        if (!sparkle.empty())
            if (platform::Object* s = object().engine().instantiate(sparkle, cell.worldPosition(), &cell))
                s->localScale = {1, 1, 1};  // the sparkle fits the cell whatever the card's size
        if (auto* click = cell.get<ButtonClick>()) click->BingFound();
    }
    if (audio::AudioManager::instance) audio::AudioManager::instance->check();
}

void NewGametest::Bingo() { PatternCheck(); }

bool NewGametest::reported(int id) const { return id >= 1 && id <= 13 && flagOf(*this, id); }

// Unlike reported, this has no range test, so the id must be 1 to 13; PatternCheck takes it from
// its fixed list.
bool& NewGametest::reportedFlag(int id) { return flagOf(*this, id); }

// x is the pattern id less one, as Bingo expects. gameWon is read before and after the call, so
// only the pattern that wins the game is highlighted, not others paid in the same claim.
void NewGametest::report(int x) {
    checkWin = true;
    GameEvent* ge = GameEvent::instent;
    if (!ge) return;
    const bool wonBefore = ge->gameWon();
    ge->Bingo(x);
    if (!wonBefore && ge->gameWon()) highlight(x + 1);
}

void NewGametest::highlight(int patternId) {
    const Pattern* p = patternById(patternId);
    if (!p) return;
    // Kept even when winGlow is fully transparent and nothing on the card changes.
    winningPattern = patternId;
    if (winGlow.a <= 0) return;
    for (int i = 0; i < p->cellCount; ++i) {
        const auto [c, r] = p->cells[static_cast<size_t>(i)];
        platform::Button* b = myButtonTwoD[static_cast<size_t>(c)][static_cast<size_t>(r)];
        if (!b) continue;
        if (auto* click = b->object().get<ButtonClick>(); click && click->img) {
            if (auto* glow = click->img->get<platform::Image>()) glow->color = winGlow;
            click->img->setActive(true);
        }
        b->object().localScale = {1.12f, 1.12f, 1};
    }
}

void NewGametest::PatternCheck() {
    // Columns first, then rows, the diagonals and the corners: the order the patterns are paid in.
    static constexpr int kClaimOrder[] = {6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 11, 12, 13};
    checkWin = false;
    for (int id : kClaimOrder) {
        const Pattern* p = patternById(id);
        if (!p || reported(id) || !patternComplete(*p, myButtonTaken)) continue;
        // Flagged before it is paid, so a later claim skips it. One claim pays all new patterns:
        // with the first row and the corners both complete, it reports 0 and then 12.
        reportedFlag(id) = true;
        report(id - 1);
    }
    // checkWin is still false when the complete patterns were all paid by earlier claims, so
    // claiming again without a new one costs time.
    if (!checkWin) falseClaim();
}

void NewGametest::describe(platform::Describer& d) {
    d.field("disabledFont", disabledFont);
    d.field("enabledFont", enabledFont);
    d.field("ButtonsTagName", ButtonsTagName);
    d.field("ttbb", ttbb);
    d.field("inst", inst);
    d.field("ButtonsGO", ButtonsGO);
    auto paths = [](const auto& list) {
        auto a = nlohmann::json::array();
        for (const auto* c : list) a.push_back(c ? c->object().path() : "");
        return a;
    };
    d.json("buttons", paths(buttons));
    d.json("texts", paths(texts));
    auto grid = nlohmann::json::array();
    auto textGrid = nlohmann::json::array();
    for (size_t c = 0; c < 5; ++c) {
        // The outer index is the column, as in the grids themselves.
        grid.push_back(paths(myButtonTwoD[c]));
        textGrid.push_back(paths(myButtonText[c]));
    }
    d.json("myButtonTwoD", grid);
    d.field("mybuttonInt", mybuttonInt);
    d.json("myButtonText", textGrid);
    d.field("myButtonTaken", myButtonTaken);
    d.field("brow", brow);
    d.field("irow", irow);
    d.field("nrow", nrow);
    d.field("grow", grow);
    d.field("orow", orow);
    d.field("VerticalPattern", VerticalPattern);
    d.field("HorizontalPattern", HorizontalPattern);
    d.field("TopCross", TopCross);
    d.field("BotCross", BotCross);
    d.field("checkWin", checkWin);
    d.field("corner", corner);
    d.field("winGlow", winGlow);
    d.field("winningPattern", winningPattern);
    d.field("sparkle", sparkle);
    // ButtonCheck ignores its button argument, so null will do; the two numbers are column, then
    // row.
    d.method("ButtonCheck", [this](const platform::MethodArgs& a) { ButtonCheck(nullptr, {a.i(0), a.i(1)}); });
    d.method("Bingo", [this](const platform::MethodArgs&) { Bingo(); });
}

}  // namespace game
