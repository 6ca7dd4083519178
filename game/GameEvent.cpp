#include "game/GameEvent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "audio/AudioManager.hpp"
#include "data/Keys.hpp"
#include "data/Statistics.hpp"
#include "data/Wallet.hpp"
#include "flow/adsmanager.hpp"
#include "game/Patterns.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "game/Bingowin.hpp"
#include "game/Gold.hpp"

namespace game {

using platform::addClamped;

GameEvent* GameEvent::instent = nullptr;

namespace {

constexpr int kTimeBonus = 6;
constexpr int kTimePenalty = 4;
constexpr double kPatternsShownFor = 3.0;
constexpr int kScorePerBingo = 10;
constexpr int kBannerCap = 5;
constexpr double kFirstCoinDelay = 1.0;
constexpr int kCoinsPerBingo = 14;
constexpr double kCoinInterval = 0.15;
constexpr int kCoinValue = 2;
constexpr int kTicketsPerWin = 4;
constexpr float kLevelProgressStep = 0.2f;
constexpr int kHighestLevel = 30;
constexpr int kPatternCount = static_cast<int>(kPatterns.size());

constexpr int kFreeGame = 0;
constexpr int kIslandGame = 3;

void show(platform::Object* o, bool on) {
    if (o) o->setActive(on);
}

platform::Animator* animatorOf(platform::Object* o) { return o ? o->get<platform::Animator>() : nullptr; }

// "+4 tickets", "+56 coins": what the win panel says was won.
std::string gained(int n, const char* what) {
    std::string s(1, '+');
    s += std::to_string(n);
    s += what;
    return s;
}

}  // namespace

// ---------------------------------------------------------------- start-up

void GameEvent::awake() {
    if (instent && instent != this) {
        platform::warn("game", "GameEvent: a game controller is already running; this one removes itself");
        destroySelf();
        return;
    }
    instent = this;
    checkWiring("game", {{"timer", timer}, {"gold_score", gold_score}, {"parent", parent},
                         {"timerAnimation", timerAnimation}, {"timeranimation_text", timeranimation_text},
                         {"winingPanel", winingPanel}, {"pause_panel", pause_panel}, {"lose_panel", lose_panel},
                         {"patternstowin", patternstowin}, {"gold_spawn", gold_spawn}, {"end_blocker", end_blocker}});

    show(winingPanel, false);
    show(timerAnimation, false);
    StopPlaying = false;

    platform::Store& store = platform::prefs();
    level = store.getCount(data::keys::level);
    time = store.getInt(data::keys::time);
    gold = store.getCount(data::keys::coin);
    score = store.getInt(data::keys::score);
    automatic_pref = store.getInt(data::keys::automatic);
    gameFree = store.getInt(data::keys::gamemode);
    ticketnumebr = store.getInt(data::keys::ticketnumebr);
    // Games started, which the ad network's cap reads so a new player's first game has no advert.
    store.setInt(data::keys::gamesplayed, addClamped(store.getInt(data::keys::gamesplayed), 1));

    showGold();
    automatic = automatic_pref != 0;
    CreatChalenges();
    ticketManager();

    // The player's statistics count this game from now on; a game left open by a killed program
    // is counted as lost first.
    const int statsMode = store.getInt(data::keys::classic) == 1 ? data::Statistics::Classic
                          : gameFree == 1                         ? data::Statistics::Challenge
                          : gameFree == kIslandGame               ? data::Statistics::Island
                                                                  : data::Statistics::Free;
    data::Statistics::gameStarted(statsMode, std::clamp(ticketnumebr, 1, data::Statistics::kCards));
    statsOpen_ = true;
    startedAt_ = object().engine().time();
    startRoutine(playClock().named("playClock"));

    if (gameFree == kFreeGame) {
        startRoutine(Timer().named("Timer"));
    } else {
        show(patternstowin, true);
        startRoutine(ClosePatterns().named("ClosePatterns"));
    }
}

void GameEvent::start() {
    if (auto* ads = flow::adsmanager::instance) ads->HideBanner();
}

void GameEvent::onDestroy() {
    // A game left before its end (home or play again from the pause panel, the program closing)
    // counts as played and lost.
    endStats(false);
    if (instent == this) instent = nullptr;
}

platform::Routine GameEvent::playClock() {
    // The time of play starts when the player can see the cards, after any advert.
    co_await platform::until([] { return !flow::adsmanager::screenCovered(); });
    startedAt_ = object().engine().time();
}

int GameEvent::playSeconds() const {
    return static_cast<int>(std::lround(std::max(0.0, object().engine().time() - startedAt_)));
}

void GameEvent::endStats(bool gameWon) {
    if (!statsOpen_) return;
    statsOpen_ = false;
    data::Statistics::gameEnded(gameWon, playSeconds());
}

void GameEvent::CreatChalenges() {
    myChallengesWon.clear();
    data = data::DataCenter::LoadData();
    challenges = data.chal.value_or(std::vector<int32_t>{});
}

void GameEvent::ticketManager() {
    // A count outside the panels the scene holds (a direct start, a hand-edited save) still shows
    // at least one card and never reaches past the last panel.
    const int panels = static_cast<int>(ticket.size());
    const int shown = std::clamp(ticketnumebr, std::min(1, panels), panels);
    if (shown != ticketnumebr) platform::warn("game", "GameEvent: ticketnumebr " + std::to_string(ticketnumebr) +
                                             " is outside 1.." + std::to_string(panels) + ", showing " +
                                             std::to_string(shown));
    for (int i = 0; i < shown; ++i) show(ticket[static_cast<size_t>(i)], true);
}

// ---------------------------------------------------------------- timed sequences

platform::Routine GameEvent::ClosePatterns() {
    // The patterns are shown for their full time once the player can see them.
    co_await platform::until([] { return !flow::adsmanager::screenCovered(); });
    co_await platform::seconds(kPatternsShownFor);
    if (auto* a = animatorOf(patternstowin)) a->setBool("show", false);
    // The countdown runs inside this sequence, so the tree shows "ClosePatterns > Timer".
    co_await Timer().named("Timer");
}

platform::Routine GameEvent::Timer() {
    if (time <= 0 || StopPlaying) co_return;
    co_await platform::until([] { return !flow::adsmanager::screenCovered(); });
    for (;;) {
        co_await platform::seconds(1.0);
        // A game that has ended keeps the countdown where it stopped.
        if (StopPlaying) co_return;
        time = addClamped(time, -1);
        if (timer) timer->setText(std::to_string(time));
        if (time <= 0) {
            loseBecause(LossReason::Time);
            stopAllRoutines();
        }
        if (time <= 0 || StopPlaying) co_return;
    }
}

platform::Routine GameEvent::GoldAnimation(int value) {
    co_await platform::seconds(kFirstCoinDelay);
    startRoutine(goldWinSpawnAnimaiton(kCoinsPerBingo, value).named("goldWinSpawnAnimaiton"));
}

// Each coin is worth value: 2, or 4 while Double coins is on.
platform::Routine GameEvent::goldWinSpawnAnimaiton(int ss, int value) {
    for (int i = 0; i < ss; ++i) {
        co_await platform::seconds(kCoinInterval);
        platform::Object* coin = nullptr;
        if (gold_spawn) coin = object().engine().instantiate(golds, gold_spawn->worldPosition(), gold_spawn);
        gold = addClamped(gold, value);
        coinsOwed_ = std::max(0, coinsOwed_ - value);
        if (coin)
            if (auto* g = coin->get<Gold>()) g->Move(gold_score ? &gold_score->object() : nullptr);
        showGold();
        if (auto* a = audio::AudioManager::instance) a->coinSound();
    }
    // The bingo's coins have all landed: they are the player's, however the game ends (a won game
    // stored them with the win already).
    if (!won_) storeLandedCoins();
}

void GameEvent::storeLandedCoins() { data::wallet::receiveUpTo(platform::prefs(), gold); }

// ---------------------------------------------------------------- operations

void GameEvent::timePopup(const std::string& text, platform::Color color) {
    if (timerAnimation) {
        timerAnimation->setActive(false);
        timerAnimation->setActive(true);
    }
    if (timeranimation_text) {
        timeranimation_text->setText(text);
        timeranimation_text->color = color;
    }
}

void GameEvent::addTime(bool add) {
    if (add) {
        bonusTime(kTimeBonus);
        return;
    }
    timePopup("- " + std::to_string(kTimePenalty), negative);
    time = addClamped(time, -kTimePenalty);
    if (time <= 0) {
        loseBecause(LossReason::Time);
        stopAllRoutines();
    }
}

void GameEvent::bonusTime(int seconds) {
    timePopup("+ " + std::to_string(seconds), positive);
    time = addClamped(time, seconds);
}

bool GameEvent::DoubleCoins() {
    if (StopPlaying || doubleCoins) return false;
    doubleCoins = true;
    // The bingos already paid get their second half now, through the same coin flight.
    const int bonus = coinsPaid_;
    if (bonus > 0) {
        coinsOwed_ = addClamped(coinsOwed_, bonus);
        coinsPaid_ = addClamped(coinsPaid_, bonus);
        startRoutine(goldWinSpawnAnimaiton(bonus / kCoinValue, kCoinValue).named("goldWinSpawnAnimaiton"));
    }
    return true;
}

void GameEvent::Bingo(int x) {
    if (x < 0 || x >= kPatternCount) {
        platform::warn("game", "GameEvent: no pattern for Bingo(" + std::to_string(x) + "), ignored");
        return;
    }
    const int id = x + 1;
    // Once the game has ended nothing more is paid: the end panels stay on top and the coins the
    // counter shows are the coins stored.
    if (StopPlaying) {
        platform::info("game", "GameEvent: a bingo after the end of the game is not paid");
        return;
    }

    bingoCount = addClamped(bingoCount, 1);
    BingoAnnouncements();

    score = addClamped(score, kScorePerBingo);
    platform::prefs().setInt(data::keys::score, score);

    if (platform::Object* tile = object().engine().instantiate(patern, {0, 0, 0}, parent)) {
        if (auto* img = tile->get<platform::Image>()) img->setSprite(game::patternTile(id));
        tile->localScale = {1, 1, 1};
    }
    myChallengesWon.push_back(id);
    if (statsOpen_) data::Statistics::bingoMade(playSeconds());

    const int value = doubleCoins ? 2 * kCoinValue : kCoinValue;
    coinsOwed_ = addClamped(coinsOwed_, kCoinsPerBingo * value);
    coinsPaid_ = addClamped(coinsPaid_, kCoinsPerBingo * value);
    startRoutine(GoldAnimation(value).named("GoldAnimation"));

    if (auto* a = audio::AudioManager::instance) {
        a->Bingo();
        a->Win();
    }
    winCondition(0);
}

void GameEvent::BingoAnnouncements() {
    if (auto* banner = Bingowin::instant) banner->Win(std::min(bingoCount, kBannerCap));
}

void GameEvent::winCondition(int) {
    counter = 0;
    if (gameFree == kFreeGame) {
        win();
        return;
    }
    counter = challengesMet();
    if (counter >= static_cast<int>(challenges.size())) win();
}

bool GameEvent::made(int id) const {
    return std::find(myChallengesWon.begin(), myChallengesWon.end(), id) != myChallengesWon.end();
}

int GameEvent::challengesMet() const {
    int met = 0;
    for (int wanted : challenges)
        if (made(wanted)) ++met;
    return met;
}

std::vector<int> GameEvent::missingPatterns() const {
    std::vector<int> out;
    for (int wanted : challenges)
        if (!made(wanted) && std::find(out.begin(), out.end(), wanted) == out.end()) out.push_back(wanted);
    return out;
}

void GameEvent::win() {
    if (StopPlaying) return;
    {
        // The results and the prize-wheel flag land together, so a game killed halfway through
        // storing them leaves either the whole win or none of it. A disk that refuses them does
        // not take the win away: the store keeps them, tells the player and writes them later.
        platform::StoreGroup group(platform::prefs());
        scoreSubmit();
        platform::prefs().setInt(data::keys::gift, 1);
        endStats(true);
        group.commit();
    }
    StopPlaying = true;
    won_ = true;
    show(end_blocker, true);
    if (auto* a = audio::AudioManager::instance) a->Win();
    // The winning line shows on the card for a moment before the panel covers it.
    if (winPanelDelay > 0)
        startRoutine(openWinPanel().named("openWinPanel"));
    else
        showEndPanel(winingPanel);
}

platform::Routine GameEvent::openWinPanel() {
    co_await platform::seconds(winPanelDelay);
    showEndPanel(winingPanel);
}

void GameEvent::showEndPanel(platform::Object* panel) {
    if (panel == winingPanel) {
        if (win_tickets_text) win_tickets_text->setText(gained(kTicketsPerWin, " tickets"));
        if (win_coins_text) win_coins_text->setText(gained(coinsPaid_, " coins"));
        tilesInto(win_patterns, myChallengesWon);
    }
    show(panel, true);
}

void GameEvent::showMissing() {
    // "Still missing: Row 2, Column N and Four corners", over a tile of each.
    const std::vector<int> missing = missingPatterns();
    std::string names;
    for (size_t i = 0; i < missing.size(); ++i) {
        if (i > 0) names += i + 1 == missing.size() ? " and " : ", ";
        if (const Pattern* p = patternById(missing[i])) names += p->name;
    }
    if (lose_missing_text) lose_missing_text->setText(missing.empty() ? "" : "Still missing: " + names);
    tilesInto(lose_patterns, missing);
}

void GameEvent::tilesInto(platform::Object* strip, const std::vector<int>& ids) {
    if (!strip || patern.empty()) return;
    for (int id : ids)
        if (platform::Object* tile = object().engine().instantiate(patern, {0, 0, 0}, strip))
            if (auto* img = tile->get<platform::Image>()) img->setSprite(game::patternTile(id));
}

void GameEvent::scoreSubmit() {
    platform::Store& store = platform::prefs();
    if (gameFree == kIslandGame) {
        float progress = store.getFloat(data::keys::levelProgress) + kLevelProgressStep;
        if (progress > 1.0f) progress = 0.0f;
        store.setFloat(data::keys::levelProgress, progress);
        if (level < kHighestLevel) {
            store.setInt(data::keys::level, level + 1);
            store.setInt(data::keys::island, std::max(1, level / 5));
        } else {
            store.setInt(data::keys::level, 1);
            store.setInt(data::keys::island, 1);
        }
    }
    store.setInt(data::keys::ticket, addClamped(store.getCount(data::keys::ticket), kTicketsPerWin));
    data::wallet::receiveUpTo(store, addClamped(gold, coinsOwed_));
}

void GameEvent::Lose() { loseBecause(LossReason::Balls); }

void GameEvent::loseBecause(LossReason why) {
    if (StopPlaying) return;
    StopPlaying = true;
    {
        // The coins that landed and the lost game in the statistics land together.
        platform::StoreGroup group(platform::prefs());
        storeLandedCoins();
        endStats(false);
        group.commit();
    }
    if (lose_reason_text)
        lose_reason_text->setText(why == LossReason::Time ? "Time ran out" : "The balls ran out");
    if (gameFree != kFreeGame) showMissing();
    show(end_blocker, true);
    showEndPanel(lose_panel);
    if (auto* a = audio::AudioManager::instance) a->Over();
    // No advert here: the lose panel takes taps, and an advert opening under the player's thumb
    // would take the press meant for Home or Play again. The advert waits for the player to leave.
}

void GameEvent::Pause(bool x) {
    show(pause_panel, x);
    // The pause panel opens on its own buttons, never on a question left from an earlier pause.
    show(leave_panel, false);
}

void GameEvent::holdGame(bool hold) {
    Pause(hold);
    object().engine().setTimeScale(hold ? 0.0f : 1.0f);
}

bool GameEvent::onBack() {
    if (patternstowin && patternstowin->activeInHierarchy())
        if (auto* a = animatorOf(patternstowin); a && a->getBool("show")) {
            ClosePatternsButton();
            return true;
        }
    if (leave_panel && leave_panel->activeInHierarchy()) {
        LeaveNo();
        return true;
    }
    if (pause_panel && pause_panel->activeSelf()) {
        holdGame(false);
        return true;
    }
    if (StopPlaying) {
        // From an end panel the key goes home; while the winning line still shows it waits.
        if ((winingPanel && winingPanel->activeSelf()) || (lose_panel && lose_panel->activeSelf())) Home();
        return true;
    }
    holdGame(true);
    return true;
}

void GameEvent::onApplicationPause(bool paused) {
    if (paused && !StopPlaying && !(pause_panel && pause_panel->activeSelf())) holdGame(true);
}

void GameEvent::PlayAgain() {
    if (auto* ads = flow::adsmanager::instance) ads->ShowInterstitial();
    platform::loadScene(2);
}

void GameEvent::Home() {
    if (auto* ads = flow::adsmanager::instance) ads->ShowInterstitial();
    platform::loadScene(1);
}

void GameEvent::AskLeave() {
    if (!leave_panel) {
        Home();
        return;
    }
    show(leave_panel, true);
}

void GameEvent::LeaveNo() { show(leave_panel, false); }

void GameEvent::openPatternsButton() {
    show(patternstowin, true);
    if (auto* a = animatorOf(patternstowin)) a->setBool("show", true);
}

void GameEvent::ClosePatternsButton() {
    if (auto* a = animatorOf(patternstowin)) a->setBool("show", false);
}

void GameEvent::GameSetup() { automatic = automatic_pref != 0; }

void GameEvent::showGold() {
    if (gold_score) gold_score->setText(std::to_string(gold));
}

void GameEvent::describe(platform::Describer& d) {
    d.field("patern", patern);
    d.field("timer", timer);
    d.field("gold_score", gold_score);
    d.field("time", time);
    d.field("parent", parent);
    d.field("timerAnimation", timerAnimation);
    d.field("timeranimation_text", timeranimation_text);
    d.field("positive", positive);
    d.field("negative", negative);
    d.field("StopPlaying", StopPlaying);
    d.field("score", score);
    d.field("bingoCount", bingoCount);
    d.field("winingPanel", winingPanel);
    d.field("pause_panel", pause_panel);
    d.field("lose_panel", lose_panel);
    d.field("patternstowin", patternstowin);
    d.field("ticket", ticket);
    d.field("golds", golds);
    d.field("gold_spawn", gold_spawn);
    d.field("level", level);
    d.field("automatic", automatic);
    d.field("automatic_pref", automatic_pref);
    d.field("gold", gold);
    d.field("challenges", challenges);
    d.field("myChallengesWon", myChallengesWon);
    d.json("data", {{"chal", data.chal.value_or(std::vector<int32_t>{})}});
    d.field("gameFree", gameFree);
    d.field("ticketnumebr", ticketnumebr);
    d.field("counter", counter);
    d.field("end_blocker", end_blocker);
    d.field("win_tickets_text", win_tickets_text);
    d.field("win_coins_text", win_coins_text);
    d.field("win_patterns", win_patterns);
    d.field("lose_reason_text", lose_reason_text);
    d.field("lose_missing_text", lose_missing_text);
    d.field("lose_patterns", lose_patterns);
    d.field("winPanelDelay", winPanelDelay);
    d.field("leave_panel", leave_panel);
    d.field("gameWon", won_);
    d.field("doubleCoins", doubleCoins);

    d.method("addTime", [this](const platform::MethodArgs& a) { addTime(a.b(0)); });
    d.method("Bingo", [this](const platform::MethodArgs& a) { Bingo(a.i(0)); });
    d.method("Lose", [this](const platform::MethodArgs&) { Lose(); });
    d.method("bonusTime", [this](const platform::MethodArgs& a) { bonusTime(a.i(0)); });
    d.method("DoubleCoins", [this](const platform::MethodArgs&) { DoubleCoins(); });
    d.method("Pause", [this](const platform::MethodArgs& a) { Pause(a.b(0)); });
    d.method("PlayAgain", [this](const platform::MethodArgs&) { PlayAgain(); });
    d.method("Home", [this](const platform::MethodArgs&) { Home(); });
    d.method("AskLeave", [this](const platform::MethodArgs&) { AskLeave(); });
    d.method("LeaveNo", [this](const platform::MethodArgs&) { LeaveNo(); });
    d.method("openPatternsButton", [this](const platform::MethodArgs&) { openPatternsButton(); });
    d.method("ClosePatternsButton", [this](const platform::MethodArgs&) { ClosePatternsButton(); });
    d.method("GameSetup", [this](const platform::MethodArgs&) { GameSetup(); });
}

}  // namespace game
