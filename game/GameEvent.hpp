#pragma once

#include <string>
#include <vector>

#include "data/DataCenter.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace game {

// The game controller: one game from the stored choices to its win or loss, with the countdown,
// time bonus and penalty, bingo payment and the results a won game stores.
// Its class and member names are the game's own and stay as they are.
class GameEvent : public platform::Component {
public:
    BINGO_COMPONENT(GameEvent)

    // The registered single instance, or nullptr.
    static GameEvent* instent;

    // ---- Set by the game scene before awake (checked there); pointers may only be null in tests.
    // Template path of the won-pattern tile; one copy is made per bingo.
    std::string patern;
    // The countdown display.
    platform::Text* timer = nullptr;
    // The coin counter display; flying coins head for it.
    platform::Text* gold_score = nullptr;
    // Seconds left on the countdown: read from the store at awake, then counted down by Timer.
    int time = 0;
    // The won-pattern strip that receives each bingo's tile.
    platform::Object* parent = nullptr;
    // The time popup that shows a bonus or penalty; showing it plays its appearance.
    platform::Object* timerAnimation = nullptr;
    // The text of the time popup.
    platform::Text* timeranimation_text = nullptr;
    // Colour of a bonus text in the time popup.
    platform::Color positive;
    // Colour of a penalty text in the time popup.
    platform::Color negative;
    // ---- State of the game in play, valid from awake to the end of the scene.
    // False while the game runs; true from the moment it is won or lost.
    bool StopPlaying = false;
    // The running score, kept under "score".
    int score = 0;
    // Bingos made in this game.
    int bingoCount = 0;
    // The panel shown when the game is won.
    platform::Object* winingPanel = nullptr;
    // The panel the pause and resume buttons show and hide.
    platform::Object* pause_panel = nullptr;
    // The panel shown when the game is lost.
    platform::Object* lose_panel = nullptr;
    // The patterns-to-win panel; its animator has the bool parameter "show".
    platform::Object* patternstowin = nullptr;
    // The card panels, in order; the first ticketnumebr are shown.
    std::vector<platform::Object*> ticket;
    // Template path of the flying coin (it carries a Gold).
    std::string golds;
    // Coins appear at this point and are placed under it.
    platform::Object* gold_spawn = nullptr;
    // ---- Read from the store at awake (what the menu's entry wrote), fixed for the game.
    // The stored level.
    int level = 0;
    // Automatic daubing, read by the automatic card.
    bool automatic = false;
    // The stored "automatic" value.
    int automatic_pref = 0;
    // The coins shown on the counter: read at awake, raised as each flying coin lands.
    int gold = 0;
    // The patterns this game requires, as pattern ids.
    std::vector<int> challenges;
    // The pattern id of every bingo made in this game, in the order made.
    std::vector<int> myChallengesWon;
    // The record of required patterns loaded at start.
    data::DataCenter data;
    // The game mode: 0 free game, 1 challenge game, 3 island game.
    int gameFree = 0;
    // Number of cards in this game.
    int ticketnumebr = 0;
    // Working count of the win test.
    int counter = 0;

    // Set by the game scene: a clear layer over the cards, shown once the game ends, so no tap
    // reaches a card behind the end panels; may be null.
    platform::Object* end_blocker = nullptr;
    // Set by the game scene: the win panel's lines for the tickets and coins won, and the strip
    // that receives a tile for every pattern made; each may be null.
    platform::Text* win_tickets_text = nullptr;
    platform::Text* win_coins_text = nullptr;
    platform::Object* win_patterns = nullptr;
    // Set by the game scene: the lose panel's line that says why the game was lost; may be null.
    platform::Text* lose_reason_text = nullptr;
    // Set by the game scene for challenge and island games: the lose panel's line that names the
    // patterns still missing and the strip that receives their tiles; each may be null.
    platform::Text* lose_missing_text = nullptr;
    platform::Object* lose_patterns = nullptr;
    // Seconds the winning line shows on the card before the win panel opens; a scene setting.
    float winPanelDelay = 0;
    // True once a Double coins power-up is on for this game: every bingo of the game pays its
    // coins twice, those paid before it was switched on included.
    bool doubleCoins = false;
    // Set by the game scene: the question Home on the pause panel asks before the game is left
    // (its tickets are spent); may be null, and then Home leaves at once.
    platform::Object* leave_panel = nullptr;

    // Time bonus (+6) or penalty (-4); a penalty to zero loses the game.
    void addTime(bool add);
    // Adds seconds to the countdown with the bonus popup ("+ 15"), as an Extra time power-up does.
    void bonusTime(int seconds);
    // Switches Double coins on for the rest of this game and flies in the second half of every
    // bingo already paid; false (and nothing changes) once the game has ended or it is already on.
    bool DoubleCoins();
    // Pays one newly completed pattern (id x + 1) and runs the win test.
    void Bingo(int x);
    // Ends the game as lost, once, because the balls ran out (the ball caller's report).
    void Lose();
    // Shows (true) or hides (false) the pause panel.
    void Pause(bool x);
    // Asks for an interstitial, then starts the same kind of game again.
    void PlayAgain();
    // Asks for an interstitial, then goes back to the menu.
    void Home();
    // Home on the pause panel: asks whether to leave the game before going home.
    void AskLeave();
    // The question's No: the pause panel stays.
    void LeaveNo();
    // Shows the patterns-to-win panel and pops it in.
    void openPatternsButton();
    // Shrinks the patterns-to-win panel away.
    void ClosePatternsButton();
    // Takes the stored automatic-daubing choice again.
    void GameSetup();
    // True once a bingo of the pattern with that id has been made in this game.
    bool made(int id) const;
    // Entries of the required list met so far; a pattern the list names twice meets two at once.
    int challengesMet() const;
    // The required patterns not made yet, each once, in the order the list first names them.
    std::vector<int> missingPatterns() const;
    // True once this game has been won (StopPlaying says only that it has ended).
    bool gameWon() const { return won_; }
    // Pauses (true) or resumes (false) the whole game: the pause panel and game time, as the pause
    // and resume buttons do.
    void holdGame(bool hold);
    // The back key: closes the patterns panel, resumes from the pause panel, goes home from an end
    // panel, and otherwise pauses the game.
    bool onBack() override;
    // A game that loses the screen pauses, and stays paused when the screen comes back.
    void onApplicationPause(bool paused) override;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    void CreatChalenges();
    void ticketManager();
    void BingoAnnouncements();
    void winCondition(int unused);
    void win();
    void scoreSubmit();
    void showGold();
    // Why a game was lost, for the lose panel.
    enum class LossReason { Time, Balls };
    void loseBecause(LossReason why);
    // Writes the coin counter as it stands, so coins that have landed are kept however the game ends.
    void storeLandedCoins();
    void showEndPanel(platform::Object* panel);
    void showMissing();
    // A pattern tile for each id, into an end panel's strip.
    void tilesInto(platform::Object* strip, const std::vector<int>& ids);
    platform::Routine openWinPanel();

    platform::Routine ClosePatterns();
    platform::Routine Timer();
    platform::Routine GoldAnimation(int value);
    platform::Routine goldWinSpawnAnimaiton(int ss, int value);
    // The bonus popup over the countdown with its text and colour, its appearance played anew.
    void timePopup(const std::string& text, platform::Color color);

    // Coins paid by bingos but not yet released into the counter; a won game stores them too, so
    // the coins the player sees fly in are the coins the player keeps.
    int coinsOwed_ = 0;
    // Coins this game's bingos have paid, landed or still flying.
    int coinsPaid_ = 0;
    bool won_ = false;
    // The statistics' game in play: open from awake until the game ends or is left.
    bool statsOpen_ = false;
    // Game time at which play began (the cards in view), for the seconds of play.
    double startedAt_ = 0;
    platform::Routine playClock();
    int playSeconds() const;
    // Closes the statistics' game in play as won or lost, once.
    void endStats(bool gameWon);
};

}  // namespace game
