/*
 * Spends a power-up the player holds and applies its effect to the running game. Use is the path
 * for every kind: it checks the kind, asks refusal for a reason to say no, stores the lowered
 * count and only then acts, so no effect runs without a stored payment. For an instant daub it
 * calls daubOne twice, first as a dry run before the count is lowered, then to daub. daubOne
 * matches the called-ball window against the active cards, and missingAfter ranks the cells that
 * compete for one number.
 */
#include "game/PowerUps.hpp"

#include <algorithm>
#include <climits>
#include <vector>

#include "audio/AudioManager.hpp"
#include "flow/adsmanager.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "game/GameManager.hpp"
#include "game/NewGametest.hpp"
#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace game {

PowerUps* PowerUps::instance = nullptr;

namespace {

// Guards the indexing of kPowerUps: 0 to 2 pass, while -1 and 3 do not.
bool validKind(int kind) {
    return kind >= 0 && kind < PowerUpKindCount;
}

// Cells of the card's best open pattern still to daub once cell (c, r) is daubed: the card where
// an instant daub brings a bingo nearest is the one it lands on. In a game with required patterns
// only those the game still needs count.
int missingAfter(const NewGametest& card, size_t c, size_t r, const GameEvent* ge) {
    // The daub is tried on a copy, so ranking a cell leaves the card itself unchanged.
    NewGametest::Grid<bool> taken = card.myButtonTaken;
    taken[c][r] = true;
    int best = INT_MAX;
    for (const Pattern& p : kPatterns) {
        if (card.reported(p.id)) continue;
        if (ge && ge->gameFree != 0 && !ge->challenges.empty()) {
            const auto& want = ge->challenges;
            const auto& won = ge->myChallengesWon;
            if (std::find(want.begin(), want.end(), p.id) == want.end() ||
                std::find(won.begin(), won.end(), p.id) != won.end())
                continue;
        }
        // With three cells of row 1 daubed and the fourth tried, row 1 counts 1 missing; a result
        // of 0 means the daub completes a pattern.
        int missing = 0;
        for (int i = 0; i < p.cellCount; ++i) {
            const auto [pc, pr] = p.cells[static_cast<size_t>(i)];
            if (!taken[static_cast<size_t>(pc)][static_cast<size_t>(pr)]) ++missing;
        }
        best = std::min(best, missing);
    }
    // Stays INT_MAX when no pattern counts, which ranks the cell last but does not rule it out.
    return best;
}

}  // namespace

void PowerUps::awake() {
    if (instance && instance != this) {
        platform::warn("game", "PowerUps: a power-up bar is already running; this one removes itself");
        destroySelf();
        return;
    }
    instance = this;
}

void PowerUps::start() {
    showCounts();
}

void PowerUps::onDestroy() {
    // A duplicate that removed itself in awake also ends here, and must not clear the registration
    // of the first bar.
    if (instance == this) instance = nullptr;
}

int PowerUps::held(int kind) {
    return validKind(kind) ? platform::prefs().getCount(kPowerUps[static_cast<size_t>(kind)].key) : 0;
}

// The first reason that applies is the one shown. The kind must already be valid, because the name
// lookup below indexes the table unchecked.
std::string PowerUps::refusal(int kind) const {
    const GameEvent* ge = GameEvent::instent;
    if (!ge || ge->StopPlaying) return "The game is over";
    // A paused game or one under an advert takes no power-up: its time stands still.
    if ((ge->pause_panel && ge->pause_panel->activeSelf()) || object().engine().timeScale() <= 0 ||
        flow::adsmanager::screenCovered())
        return "The game is paused";
    // With maxUses at 3 the fourth use is refused; at 0 every use is.
    if (used >= maxUses) return std::to_string(maxUses) + " power-ups per game";
    if (held(kind) <= 0) return std::string("No ") + kPowerUps[static_cast<size_t>(kind)].name + " left";
    if (kind == DoubleCoinsPower && ge->doubleCoins) return "Double coins is on";
    return "";
}

bool PowerUps::Use(int kind) {
    if (!validKind(kind)) return false;
    // An empty reason also guarantees a running GameEvent and a held count of at least 1, and the
    // steps below rely on both.
    if (const std::string why = refusal(kind); !why.empty()) {
        refuse(why);
        return false;
    }
    // Nothing to daub spends nothing; this is looked at before the count is touched.
    if (kind == InstantDaubPower && !daubOne(false)) {
        refuse("No called number to daub");
        return false;
    }
    platform::Store& store = platform::prefs();
    const PowerUpKind& k = kPowerUps[static_cast<size_t>(kind)];
    const int before = store.getCount(k.key);
    {
        // The count goes down only with a use the disk keeps; a refused write spends nothing.
        platform::StoreGroup group(store, platform::Unsaved::drop);
        store.setInt(k.key, before - 1);
        if (!group.commit()) {
            platform::warn("game", std::string("PowerUps: the use of ") + k.name + " could not be stored");
            return false;
        }
    }
    // Not null here, since refusal turns a use away when there is no GameEvent.
    GameEvent* ge = GameEvent::instent;
    switch (kind) {
        case InstantDaubPower:
            // Searches again by the same rules as the dry run, so it daubs the cell that run
            // found.
            daubOne(true);
            break;
        case ExtraTimePower:
            ge->bonusTime(extraSeconds);
            break;
        case DoubleCoinsPower:
            ge->DoubleCoins();
            break;
        default:
            break;
    }
    // Raised only after the effect, so refused uses and failed writes do not count towards
    // maxUses.
    used = used + 1;
    if (auto* a = audio::AudioManager::instance) a->Rewad();
    showCounts();
    return true;
}

// The dry run and the real daub share one search; apply decides only whether the cell found is
// daubed. Only cards on active panels take part.
bool PowerUps::daubOne(bool apply) {
    GameEvent* ge = GameEvent::instent;
    if (!ge) return false;
    std::vector<NewGametest*> cards;
    GameManager* classic = nullptr;
    for (platform::Object* panel : ge->ticket) {
        if (!panel || !panel->activeSelf()) continue;
        if (auto* card = panel->getInChildren<NewGametest>()) cards.push_back(card);
        if (auto* autoCard = panel->getInChildren<GameManager>()) classic = autoCard;
    }

    // When an automatic card is in play the search ends in this branch, and the cards gathered
    // above are not looked at.
    if (classic) {
        // The automatic card keeps its own window of five calls and its numbers on its labels.
        for (int b : {classic->b5, classic->b4, classic->b3, classic->b2, classic->b1}) {
            // A 0 marks a window slot without a call.
            if (b == 0) continue;
            for (int i = 0; i < 25; ++i) {
                const platform::Text* label = classic->texts[static_cast<size_t>(i)];
                if (!label || label->text() != std::to_string(b)) continue;
                // The labels are a flat list, the daub flags are in groups of five, and
                // ManualCheck is given a number from 1: label 7 is flag [1][1] and cell 8.
                if (classic->myButtonsArray_bool[static_cast<size_t>(i / 5)][static_cast<size_t>(i % 5)]) continue;
                if (apply) classic->ManualCheck(i + 1);
                return true;
            }
        }
        return false;
    }

    const BingoBallsManager* caller = BingoBallsManager::instant;
    if (!caller) return false;
    // Oldest first: the number about to leave the window is the one a player would lose.
    for (int b : {caller->b7, caller->b6, caller->b5, caller->b4, caller->b3, caller->b2, caller->b1}) {
        if (b == 0) continue;
        NewGametest* best = nullptr;
        std::pair<int, int> at{};
        int bestMissing = INT_MAX;
        for (NewGametest* card : cards)
            for (size_t c = 0; c < 5; ++c)
                for (size_t r = 0; r < 5; ++r) {
                    if (card->mybuttonInt[c][r] != b || card->myButtonTaken[c][r]) continue;
                    const int missing = missingAfter(*card, c, r, ge);
                    // The test for no best yet lets in a first cell ranked INT_MAX. The strict
                    // comparison keeps the earlier card, column and row on a tie.
                    if (!best || missing < bestMissing) {
                        best = card;
                        at = {static_cast<int>(c), static_cast<int>(r)};
                        bestMissing = missing;
                    }
                }
        // Age outranks usefulness: an older number that leaves four cells missing is taken before
        // a newer one that would complete a pattern. missingAfter only chooses between cells
        // holding the same number.
        if (best) {
            // No button was pressed, so the cell is named by its (column, row) pair alone.
            if (apply) best->ButtonCheck(nullptr, at);
            return true;
        }
    }
    return false;
}

void PowerUps::refuse(const std::string& why) {
    if (note) {
        note->setText(why);
        // Shown anew, so its moment on screen starts again.
        note->object().setActive(false);
        note->object().setActive(true);
    }
    if (auto* a = audio::AudioManager::instance) a->Wrong();
}

void PowerUps::showCounts() {
    for (int k = 0; k < PowerUpKindCount; ++k)
        if (platform::Text* t = counts[static_cast<size_t>(k)]) t->setText(std::to_string(held(k)));
}

void PowerUps::describe(platform::Describer& d) {
    d.field("maxUses", maxUses);
    d.field("extraSeconds", extraSeconds);
    d.field("used", used);
    auto held_ = nlohmann::json::object();
    for (int k = 0; k < PowerUpKindCount; ++k) held_[kPowerUps[static_cast<size_t>(k)].key] = held(k);
    d.json("held", held_);
    auto paths = nlohmann::json::array();
    // A missing button gives an empty path, so each position in the list still matches its kind.
    for (const platform::Button* b : buttons) paths.push_back(b ? b->object().path() : "");
    d.json("buttons", paths);
    d.field("note", note);
    d.method("Use", [this](const platform::MethodArgs& a) { Use(a.i(0)); });
    d.method("InstantDaub", [this](const platform::MethodArgs&) { InstantDaub(); });
    d.method("ExtraTime", [this](const platform::MethodArgs&) { ExtraTime(); });
    d.method("DoubleCoins", [this](const platform::MethodArgs&) { DoubleCoins(); });
}

}  // namespace game
