/*
 * Lets the player choose a number of cards and turns that choice into a stored game entry paid in
 * tickets. On start the selector resets its state and, by its flags, draws a random challenge or
 * takes the island level's list. Each entry method ignores a press while a scene change is
 * pending, reads the tickets again, and either refuses or calls enter. That writes the whole entry
 * in one store group and loads the next scene only once the group is committed.
 */
#include "menu/SelectCards.hpp"

#include "data/Keys.hpp"
#include "platform/core/Math.hpp"

#include <algorithm>
#include <string>

#include "data/GameREquirements.hpp"
#include "menu/MenuManager.hpp"
#include "menu/PatternTiles.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

namespace {

// The same scene follows an entry in each mode; the mode itself travels in the store.
constexpr int kTransitionScene = 3;

std::string cardsCaption(int n) {
    return "Cards : " + std::to_string(n);
}

}  // namespace

void SelectCards::start() {
    checkWiring("menu", {{"counterText", counterText}});
    count = static_cast<int>(Cards.size());
    currentActive = 0;
    challenges.clear();
    cardOwned = platform::prefs().getCount(data::keys::ticket);
    if (counterText) counterText->setText(cardsCaption(1));
    // Must come before the draw and the island list, which fill chal; resetting later would lose
    // them.
    data = data::DataCenter{};
    showCards();
    if (isChallenge) ChallengeSpawn();
    if (isisland) islandLevel();
}

void SelectCards::ChallengeSpawn() {
    const int n = platform::Random::range(1, 5);
    for (int i = 0; i < n; ++i) {
        // Draws are independent, so a pattern may come up twice; it then shows as one tile marked
        // "x2".
        const int32_t id = platform::Random::range(1, 12);
        challenges.push_back(id);
    }
    data.chal = challenges;
    spawnPatternTiles(object(), patern, parent, challenges);
}

void SelectCards::islandLevel() {
    const int level = platform::prefs().getInt(data::keys::level);
    const auto* table = object().get<data::GameREquirements>();
    // Without a table the island step leaves chal as it was, and with none set enter does not
    // write over the stored record.
    if (!table) {
        platform::warn("menu",
                       "island selector: no level table on " + object().path() + "; the island list is not saved");
        return;
    }
    // Levels past the table's end keep playing its last entry, so the final island stays a real challenge.
    const int entry = level >= data::GameREquirements::kLevelCount - 1 ? data::GameREquirements::kLevelCount - 1
                                                                       : std::max(level + 1, 0);
    // A stored level of 0 takes entry 1, and -1 or less takes entry 0. The upper bound is tested
    // before 1 is added, so a huge stored level cannot overflow.
    challenges = table->ThisList(entry);
    data.chal = challenges;
    data::DataCenter::saveData(data);
    spawnPatternTiles(object(), patern, parent, challenges);
    if (levelText) levelText->setText("Level " + std::to_string(data::GameREquirements::shownLevel(level)));
}

void SelectCards::AddCard(int x) {
    // Widened so that no step, however large, can overflow before it is clamped.
    const long long next = static_cast<long long>(currentActive) + x;
    // With 4 pictures and currentActive 2, a step of 3 gives 5, clamped to 3, which is 4 cards.
    // The inner max keeps the upper bound from falling below 0 when there are no pictures, as
    // clamp needs ordered bounds.
    currentActive = static_cast<int>(std::clamp<long long>(next, 0, std::max(count - 1, 0)));
    showCards();
    if (counterText) {
        counterText->color = nomral;
        counterText->setText(cardsCaption(currentActive + 1));
    }
    platform::log(std::to_string(currentActive));
}

void SelectCards::showCards() {
    for (size_t i = 0; i < Cards.size(); ++i)
        if (Cards[i]) Cards[i]->setActive(static_cast<int>(i) <= currentActive);
}

void SelectCards::FreeMode() {
    if (sceneChanging()) return;
    cardOwned = platform::prefs().getCount(data::keys::ticket);
    // currentActive is one less than the cards chosen: at 2, three tickets are needed.
    if (cardOwned < currentActive + 1) return refuse();
    enter(1, 0, false);
}

void SelectCards::EnterGame() {
    if (sceneChanging()) return;
    cardOwned = platform::prefs().getCount(data::keys::ticket);
    // Saved ahead of the ticket check, so even a refused press leaves this draw in the stored
    // record.
    data::DataCenter::saveData(data);
    if (cardOwned < currentActive + 1) return refuse();
    enter(2, 1, true);
}

void SelectCards::IslandEnter() {
    if (sceneChanging()) return;
    // The tickets held now count, bought in this visit or not.
    cardOwned = platform::prefs().getCount(data::keys::ticket);
    if (cardOwned < currentActive + 1) return refuse();
    // The level's own list goes with the entry: a challenge refused since this selector started
    // has saved its draw over it.
    enter(3, 3, true);
}

void SelectCards::ClassicMode() {
    if (sceneChanging()) return;
    cardOwned = platform::prefs().getCount(data::keys::ticket);
    // Set before enter, which takes the card count and the charge from currentActive; a choice of
    // 3 cards would otherwise cost 3 tickets.
    currentActive = 0;
    if (cardOwned < 1) return refuse();
    enter(1, 0, false, true);
}

// Called first in each entry method, before anything is saved, charged or refused.
bool SelectCards::sceneChanging() const {
    // An entry already accepted in this frame has charged its tickets; a second press must not.
    if (object().engine().pendingScene() < 0) return false;
    platform::log("card selector: the scene is already changing, the press is ignored");
    return true;
}

void SelectCards::enter(int bg, int gamemode, bool withPatterns, bool classic) {
    platform::Store& store = platform::prefs();
    const int n = currentActive + 1;
    // The callers have checked that at least n tickets are held, so this does not go below zero: 5
    // held and 3 cards leave 2.
    const int tickets = platform::addClamped(store.getCount(data::keys::ticket), -n);
    // An entry the disk refuses is not given: no tickets spent, no game.
    platform::StoreGroup group(store, platform::Unsaved::drop);
    // Written inside the group so the list goes with the entry. Free and Classic games pass false
    // and leave the stored record alone.
    if (withPatterns && data.chal) data::DataCenter::saveData(data);
    store.setInt(data::keys::bg, bg);
    store.setInt(data::keys::ticketnumebr, n);
    store.setInt(data::keys::ticket, tickets);
    store.setInt(data::keys::gamemode, gamemode);
    // Classic shares bg 1 and gamemode 0 with the free game, so this key alone tells them apart.
    // It is written as 0 for the other modes to clear what an earlier Classic game left.
    store.setInt(data::keys::classic, classic ? 1 : 0);
    // The scene is loaded only after a successful commit; on failure the selector stays usable for
    // another press.
    if (!group.commit()) {
        platform::warn("menu", "card selector: the game entry could not be stored, staying in the menu");
        return;
    }
    platform::log(std::to_string(tickets));
    platform::loadScene(kTransitionScene);
}

// The red message stays until AddCard puts back the caption and its colour.
void SelectCards::refuse() {
    if (MenuManager::menuManager) MenuManager::menuManager->noCoin();
    if (counterText) {
        counterText->color = red;
        counterText->setText("not enough tickets");
    }
}

void SelectCards::describe(platform::Describer& d) {
    d.field("Cards", Cards);
    d.field("counterText", counterText);
    d.field("red", red);
    d.field("nomral", nomral);
    d.field("cardOwned", cardOwned);
    d.field("isChallenge", isChallenge);
    d.field("isisland", isisland);
    d.field("challenges", challenges);
    d.field("patern", patern);
    d.field("parent", parent);
    // A record with no list is reported as an empty one, so the two look the same here.
    d.json("data", {{"chal", data.chal.value_or(std::vector<int32_t>{})}});
    d.field("count", count);
    d.field("currentActive", currentActive);
    d.field("levelText", levelText);
    d.method("AddCard", [this](const platform::MethodArgs& a) { AddCard(a.i(0)); });
    d.method("FreeMode", [this](const platform::MethodArgs&) { FreeMode(); });
    d.method("EnterGame", [this](const platform::MethodArgs&) { EnterGame(); });
    d.method("IslandEnter", [this](const platform::MethodArgs&) { IslandEnter(); });
    d.method("ClassicMode", [this](const platform::MethodArgs&) { ClassicMode(); });
}

}  // namespace menu
