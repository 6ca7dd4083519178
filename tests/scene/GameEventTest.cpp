// The game controller on a small board: start-up from the stored choices, the countdown with its
// bonus and penalty, bingo payment, the win test per game mode, what a won or lost game stores,
// and the end-of-game panels.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/Keys.hpp"
#include "game/Bingowin.hpp"
#include "game/GameEvent.hpp"
#include "game/Gold.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using platform::Object;

namespace {

using StoreValue = std::variant<int, float, std::string>;

// The controller with every object it drives, built as the game scene wires them but without
// cards or ball caller, so only the test reports bingos and daubs.
struct GameEventTest : ::testing::Test {
    testing_support::EngineFixture f;
    // These pointers, down to popupText, point into the scene the engine owns and are filled in by
    // scene(). Each build() loads a new scene and sets them again, so a test that builds twice
    // must not keep copies from the first load.
    game::GameEvent* ge = nullptr;
    game::Bingowin* banner = nullptr;
    Object* strip = nullptr;
    Object* spawn = nullptr;
    Object* patterns = nullptr;
    platform::Text* timer = nullptr;
    platform::Text* coins = nullptr;
    platform::Text* popupText = nullptr;

    // The choices are written before the load because the controller reads them as it starts. The
    // store is not emptied first: a key set by an earlier build() in the same test stays unless it
    // is overwritten or the test swaps the store.
    void build(const std::map<std::string, StoreValue>& values) {
        for (const auto& [key, v] : values) {
            // The type held by the variant picks the setter, so a value has to be given in the
            // type it is read back as: level_progress needs 0.8f, and a whole number would be
            // stored as an int.
            if (auto* i = std::get_if<int>(&v)) platform::prefs().setInt(key, *i);
            if (auto* x = std::get_if<float>(&v)) platform::prefs().setFloat(key, *x);
            if (auto* s = std::get_if<std::string>(&v)) platform::prefs().setString(key, *s);
        }
        scenes::registerGameTemplates(*f.engine);
        f.engine->registerScene(2, [this](platform::Engine& e) { scene(e); });
        f.engine->loadSceneNow(2);
    }

    // Objects are created before the controller that points to them, so the controller's part
    // comes last. All of it runs inside loadSceneNow, and the pointers are ready when build()
    // returns.
    void scene(platform::Engine& e) {
        auto panel = [&](const std::string& name, bool shown) {
            Object& o = e.createObject(name);
            o.setActive(shown);
            return &o;
        };
        auto text = [&](const std::string& name, Object* parent, const std::string& value) {
            auto& t = e.createObject(name, parent).add<platform::Text>();
            t.setText(value);
            return &t;
        };
        Object& top = e.createObject("Top");
        top.localPosition = {-200, 580, 0};
        // The word "start" is a marker no tick would write. While the label still shows it, the
        // countdown has not ticked yet, which several tests rely on.
        timer = text("Timer", nullptr, "start");
        coins = text("Coins", &top, "");
        // The popup is created visible so that the start-up test can see the controller hide it.
        Object* popup = panel("Popup", true);
        popupText = text("PopupText", popup, "");
        strip = panel("Strip", true);
        spawn = panel("Spawn", true);
        spawn->localPosition = {0, -580, 0};
        patterns = panel("Patterns", false);
        // Setting "show" to false shrinks the panel to zero width and height, and hideWhenFalse
        // then deactivates it. Closing and closed are thus two separate states: the bool turns
        // false first, and activeSelf() follows once the shrinking is done.
        auto& anim = patterns->add<platform::Animator>();
        platform::Animator::BoolMotion m;
        m.whenFalse.scale = {0, 0, 1};
        m.hideWhenFalse = true;
        anim.addBool("show", m, true);

        Object& bannerObj = e.createObject("Banner");
        banner = &bannerObj.add<game::Bingowin>();
        // The holder is a child so that the picture can be switched on and off while the banner's
        // own object stays active.
        banner->holder = &e.createObject("Holder", &bannerObj);
        banner->bingodbl = &banner->holder->add<platform::Image>();

        Object& c = e.createObject("Controller");
        // The component is added first and its fields are filled in afterwards. This works because
        // start-up is held back until the scene has been built; if it ran inside add(), the
        // controller would find its panels and labels unset.
        ge = &c.add<game::GameEvent>();
        ge->patern = "game/patern";
        ge->golds = "game/gold";
        ge->timer = timer;
        ge->gold_score = coins;
        ge->parent = strip;
        ge->gold_spawn = spawn;
        ge->timerAnimation = popup;
        ge->timeranimation_text = popupText;
        ge->positive = platform::rgb(0, 255, 0);
        ge->negative = platform::rgb(255, 0, 0);
        ge->winingPanel = panel("Win", true);  // the controller hides it at start
        ge->lose_panel = panel("Lose", false);
        ge->pause_panel = panel("Pause", false);
        ge->patternstowin = patterns;
        for (int i = 0; i < 4; ++i) ge->ticket.push_back(panel("Ticket" + std::to_string(i), false));
    }

    // Reads whichever store is current, so it also follows a store swapped in by a test. A missing
    // key reads as 0, which is why the tests use hasKey where "not written" must be told apart
    // from a stored zero.
    int storedInt(const std::string& k) const { return platform::prefs().getInt(k); }
    // Lists the strip's tiles in child order, which is the order the bingos were made. A tile
    // without an image or sprite gives an empty string rather than being skipped, so it shows up
    // as a mismatch in the comparison.
    std::vector<std::string> tileSprites() const {
        std::vector<std::string> out;
        for (const auto& t : strip->children()) {
            const auto* img = t->get<platform::Image>();
            out.push_back(img && img->sprite ? img->sprite->path : "");
        }
        return out;
    }
    std::string bannerSprite() const { return banner->bingodbl->sprite ? banner->bingodbl->sprite->path : ""; }
    // Counts on flying coins being children of the spawn object and leaving it when they remove
    // themselves.
    size_t coinsInFlight() const { return spawn->children().size(); }
};

TEST_F(GameEventTest, StartsFromTheStoredChoices) {
    build({{"time", 90}, {"coin", 250}, {"gamemode", 0}, {"ticketnumebr", 3}, {"level", 7}});
    EXPECT_EQ(ge, game::GameEvent::instent);
    EXPECT_EQ(ge->time, 90);
    EXPECT_EQ(ge->level, 7);
    EXPECT_EQ(coins->text(), "250");
    EXPECT_EQ(timer->text(), "start") << "the display is written by the first tick only";
    EXPECT_FALSE(ge->winingPanel->activeSelf());
    EXPECT_FALSE(ge->timerAnimation->activeSelf());
    EXPECT_EQ(ge->challenges, (std::vector<int>{1, 2, 3})) << "no stored list means patterns 1, 2, 3";
    // With 3 cards chosen, the first three ticket panels are on and the fourth is off.
    std::vector<bool> shown;
    for (auto* t : ge->ticket) shown.push_back(t->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(patterns->activeSelf()) << "a free game leaves the patterns panel as the scene made it";

    f.advance(1.0);
    EXPECT_EQ(timer->text(), "89");
}

TEST_F(GameEventTest, CardCountOutsideThePanelsIsKeptInRange) {
    // The count is clamped to 1 through 4, the number of ticket panels: 9 becomes 4, while 0 and
    // -3 become 1.
    for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{9, 4}, {0, 1}, {-3, 1}}) {
        SCOPED_TRACE(stored);
        build({{"ticketnumebr", stored}});
        int shown = 0;
        for (auto* t : ge->ticket) shown += t->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(GameEventTest, FreeGameIsWonByTheFirstBingoAndItsCoinsStillFly) {
    // The starting values are all non-zero so that the win has to add to them, not replace them:
    // score 20 + 10 = 30, tickets 7 + 4 = 11, and coins 50 + 28 = 78, from 14 coins worth 2 each.
    build({{"time", 120}, {"coin", 50}, {"ticket", 7}, {"score", 20}, {"gamemode", 0}, {"ticketnumebr", 1}});
    f.frames(1);
    // The argument counts from zero while pattern numbers count from one, so index 4 is recorded
    // as pattern 5 and shows tile br5.
    ge->Bingo(4);

    EXPECT_TRUE(banner->holder->activeSelf());
    EXPECT_EQ(bannerSprite(), "effects/bingo1");
    EXPECT_EQ(tileSprites(), (std::vector<std::string>{"paterns/br5"}));
    EXPECT_EQ(ge->myChallengesWon, (std::vector<int>{5}));
    EXPECT_TRUE(ge->StopPlaying);
    EXPECT_TRUE(ge->winingPanel->activeSelf());
    EXPECT_FALSE(ge->lose_panel->activeSelf());
    EXPECT_EQ(storedInt("score"), 30);
    EXPECT_EQ(storedInt("ticket"), 11);
    EXPECT_EQ(storedInt("gift"), 1);
    EXPECT_EQ(storedInt("coin"), 78) << "the winning bingo's coins, still to fly in, are kept with the win";
    EXPECT_FALSE(platform::prefs().hasKey(data::keys::level)) << "only an island game moves the level";

    // The win has already stored 78, but the counter still shows 50 here: the save runs ahead of
    // the display until the coins have come in.
    f.advance(1.1);
    EXPECT_EQ(coins->text(), "50");
    f.advance(0.1);
    EXPECT_EQ(coins->text(), "52") << "the first coin is released 1.15 s after the bingo";
    EXPECT_GE(coinsInFlight(), 1u);
    f.advance(2.0);
    EXPECT_EQ(ge->gold, 78);
    EXPECT_EQ(coins->text(), "78");
    f.advance(1.5);
    EXPECT_EQ(coinsInFlight(), 0u) << "every coin reached the counter and removed itself";
    EXPECT_EQ(storedInt("coin"), 78) << "the counter and the save agree once the coins have landed";

    // A bingo after the end is not paid: no banner over the end panels, no coins the save would not keep.
    banner->holder->setActive(false);
    ge->Bingo(0);
    EXPECT_FALSE(banner->holder->activeSelf());
    EXPECT_EQ(storedInt("score"), 30);
    EXPECT_EQ(storedInt("ticket"), 11);
    EXPECT_EQ(tileSprites().size(), 1u);
}

struct WinCase {
    const char* name;
    const char* data;  // nullptr: nothing stored under "data"
    std::vector<int> bingos;  // Bingo arguments, in order
    int wonAfter;             // number of bingos after which the game is won, 0: never
};

TEST_F(GameEventTest, ChallengeIsWonWhenEveryRequiredPatternIsMade) {
    // Read the bingos one higher than written. In the first case 7 and 2 make patterns 8 and 3,
    // and the 3 listed twice needs making just once. In the second, 8, 8 and 1 leave 3 open. In
    // the third, the repeated 2 adds nothing, so the win comes with the fourth bingo. An empty
    // list asks for no pattern, so any first bingo wins.
    const std::vector<WinCase> cases = {
        {"3,3,8 needs 3 and 8", R"({"chal":[3,3,8]})", {7, 2}, 2},
        {"8 alone is not enough", R"({"chal":[3,3,8]})", {7, 7, 0}, 0},
        {"stored default 1,2,3", nullptr, {0, 1, 1, 2}, 4},
        {"empty list: first bingo", R"({"chal":[]})", {9}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty store. Otherwise the "data" of an earlier case would still be
        // there for the case that tests the default list, and gift would carry over from one win
        // to the next.
        f.store = platform::makeMemoryStore();
        platform::setPrefs(f.store.get());
        std::map<std::string, StoreValue> values{{"gamemode", 1}, {"time", 300}};
        if (c.data) values["data"] = std::string(c.data);
        build(values);
        int wonAt = 0;
        for (size_t i = 0; i < c.bingos.size(); ++i) {
            ge->Bingo(c.bingos[i]);
            // Keeps the first bingo at which play stopped, counted from one, so that 0 is left to
            // mean the game was not won.
            if (ge->StopPlaying && wonAt == 0) wonAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(wonAt, c.wonAfter);
        EXPECT_EQ(ge->winingPanel->activeSelf(), c.wonAfter != 0);
        EXPECT_EQ(storedInt("gift"), c.wonAfter != 0 ? 1 : 0);
    }
}

TEST_F(GameEventTest, ChallengeShowsItsPatternsBeforeTheCountdown) {
    build({{"gamemode", 1}, {"time", 60}});
    EXPECT_TRUE(patterns->activeSelf());
    // The checks sit either side of the three-second mark: at 2.9 s the panel is open, at 3.1 s it
    // is closing, at 3.6 s it is hidden. The first tick comes a second after closing, at about 4
    // s, so 59 is on display by 4.2 s.
    f.advance(2.9);
    EXPECT_TRUE(patterns->get<platform::Animator>()->getBool("show"));
    f.advance(0.2);
    EXPECT_FALSE(patterns->get<platform::Animator>()->getBool("show"));
    f.advance(0.5);
    EXPECT_FALSE(patterns->activeSelf()) << "the panel shrinks away and hides";
    EXPECT_EQ(timer->text(), "start") << "the countdown starts only once the panel closes";
    f.advance(0.6);
    EXPECT_EQ(timer->text(), "59");

    // The panel can be reopened by hand once the countdown is running, and closing it goes through
    // the same shrink, hence the half second before it counts as hidden.
    ge->openPatternsButton();
    EXPECT_TRUE(patterns->activeSelf());
    EXPECT_TRUE(patterns->get<platform::Animator>()->getBool("show"));
    ge->ClosePatternsButton();
    f.advance(0.5);
    EXPECT_FALSE(patterns->activeSelf());
}

TEST_F(GameEventTest, ThreeWrongDaubsLoseAtOnceAndStopTheCountdown) {
    build({{"gamemode", 1}, {"data", std::string(R"({"chal":[5,6]})")}, {"time", 12}, {"coin", 40}, {"ticket", 9},
           {"level", 3}});
    f.advance(5.05);  // three seconds of patterns, then two ticks
    ASSERT_EQ(timer->text(), "10");
    // Pattern 1 is not in the list 5, 6. Its coins are not due for another second or so, so they
    // are still pending when the penalties below end the game.
    ge->Bingo(0);  // a bingo that does not win
    ASSERT_FALSE(ge->StopPlaying);

    // Each wrong daub takes 4 seconds from the 10 left: 6, then 2, then -2. The third brings the
    // time to zero or below and loses the game at once, without waiting for a tick, and the time
    // is left negative instead of being raised to 0.
    ge->addTime(false);
    EXPECT_TRUE(ge->timerAnimation->activeSelf());
    EXPECT_EQ(popupText->text(), "- 4");
    EXPECT_EQ(popupText->color, platform::rgb(255, 0, 0));
    ge->addTime(false);
    EXPECT_FALSE(ge->StopPlaying);
    ge->addTime(false);
    EXPECT_EQ(ge->time, -2);
    EXPECT_TRUE(ge->StopPlaying);
    EXPECT_TRUE(ge->lose_panel->activeSelf());
    EXPECT_FALSE(ge->winingPanel->activeSelf());

    f.advance(4.0);
    // The label still reads 10 while the time is -2, because a penalty changes the time and the
    // popup, and the timer label is rewritten by a tick.
    EXPECT_EQ(timer->text(), "10") << "no tick after the loss";
    EXPECT_EQ(ge->time, -2);
    EXPECT_EQ(coins->text(), "40") << "the losing penalty also stopped the pending coins";

    // A lost game writes nothing but the score of its bingos.
    EXPECT_EQ(storedInt("score"), 10);
    EXPECT_EQ(storedInt("coin"), 40);
    EXPECT_EQ(storedInt("ticket"), 9);
    EXPECT_EQ(storedInt("level"), 3);
    EXPECT_FALSE(platform::prefs().hasKey(data::keys::gift));

    // A second loss leaves the panel up.
    ge->Lose();
    EXPECT_TRUE(ge->lose_panel->activeSelf());
}

TEST_F(GameEventTest, CoinsThatHaveLandedAreKeptWhenTheGameIsLost) {
    build({{"gamemode", 1}, {"data", std::string(R"({"chal":[5,6]})")}, {"time", 60}, {"coin", 40}});
    f.frames(1);
    ge->Bingo(0);  // does not win
    f.advance(3.2);
    ASSERT_EQ(coins->text(), "68");
    EXPECT_EQ(storedInt("coin"), 68) << "a bingo's coins are stored once they have all landed";

    // A second bingo whose coins are still coming in when the balls run out: the ones that landed
    // are stored with the loss, and the rest when they have landed too.
    ge->Bingo(1);
    // Coins start coming in about 1.15 s after a bingo and are all in by 3.2 s, so at 1.5 s some
    // have been counted and some have not. The two bounds below make sure the test really is in
    // that state.
    f.advance(1.5);
    const int shown = std::stoi(coins->text());
    ASSERT_GT(shown, 68);
    ASSERT_LT(shown, 96);
    // Calling Lose() directly ends the game but lets the coins in flight carry on, unlike a loss
    // through addTime, which is tried further down.
    ge->Lose();
    EXPECT_EQ(storedInt("coin"), shown);
    f.advance(3.0);
    EXPECT_EQ(coins->text(), "96");
    EXPECT_EQ(storedInt("coin"), 96) << "the counter and the save agree, nothing counted twice";

    // Lost on time, the countdown stops the coins still to come: the counter is what is stored.
    build({{"gamemode", 1}, {"data", std::string(R"({"chal":[5,6]})")}, {"time", 60}, {"coin", 40}});
    f.frames(1);
    ge->Bingo(0);
    f.advance(1.5);
    // One second less the penalty of 4 gives -3, so this single wrong daub loses the game while
    // the coins are partly in.
    ge->time = 1;
    ge->addTime(false);
    ASSERT_TRUE(ge->StopPlaying);
    const int landed = std::stoi(coins->text());
    f.advance(3.0);
    EXPECT_EQ(coins->text(), std::to_string(landed));
    EXPECT_EQ(storedInt("coin"), landed);
}

TEST_F(GameEventTest, TheCountdownStopsWhereItWasWhenTheGameIsWon) {
    build({{"time", 30}, {"gamemode", 0}});
    // The extra 0.05 s puts the check clearly past the second tick, so rounding in the summed
    // frame times cannot decide whether it has happened.
    f.advance(2.05);
    ASSERT_EQ(timer->text(), "28");
    ge->Bingo(3);
    ASSERT_TRUE(ge->StopPlaying);
    f.advance(3.0);
    EXPECT_EQ(timer->text(), "28");
    EXPECT_EQ(ge->time, 28);
}

TEST_F(GameEventTest, BonusAtTheLastSecondKeepsTheGameGoing) {
    build({{"time", 2}});
    f.advance(1.05);
    ASSERT_EQ(timer->text(), "1");
    // The bonus of 6 is added to the 1 second left, giving 7, and the next tick shows 6. Six more
    // ticks reach 0, which is the moment the game is lost.
    ge->addTime(true);
    EXPECT_EQ(popupText->text(), "+ 6");
    EXPECT_EQ(popupText->color, platform::rgb(0, 255, 0));
    f.advance(1.0);
    EXPECT_EQ(timer->text(), "6");
    EXPECT_FALSE(ge->StopPlaying);

    f.advance(6.0);
    EXPECT_EQ(timer->text(), "0");
    EXPECT_TRUE(ge->StopPlaying);
    EXPECT_TRUE(ge->lose_panel->activeSelf());
}

TEST_F(GameEventTest, NoTimeLimitWhenTheStoredTimeIsNotPositive) {
    // A stored time of zero or less switches the countdown off rather than losing the game at
    // once: no tick runs, and the value stays as it was stored.
    for (int stored : {0, -5}) {
        SCOPED_TRACE(stored);
        build({{"time", stored}});
        f.advance(3.0);
        EXPECT_EQ(timer->text(), "start");
        EXPECT_EQ(ge->time, stored);
        EXPECT_FALSE(ge->StopPlaying);
    }
}

TEST_F(GameEventTest, EveryBingoShowsItsBannerNumberCappedAtFive) {
    // The one required pattern, 13, would be index 12, which is not among the bingos below, so the
    // game stays open for all of them.
    build({{"gamemode", 1}, {"data", std::string(R"({"chal":[13]})")}, {"time", 300}});
    f.frames(1);  // the banner registers at its first frame
    std::vector<std::string> banners;
    for (int i = 0; i < 6; ++i) {
        ge->Bingo(i);
        banners.push_back(bannerSprite());
    }
    // The banner number follows how many bingos were made and stops at 5, while the tile number
    // follows the pattern, so the sixth bingo repeats bingo5 but gets tile br6.
    EXPECT_EQ(banners, (std::vector<std::string>{"effects/bingo1", "effects/bingo2", "effects/bingo3",
                                                 "effects/bingo4", "effects/bingo5", "effects/bingo5"}));
    EXPECT_EQ(tileSprites(), (std::vector<std::string>{"paterns/br1", "paterns/br2", "paterns/br3", "paterns/br4",
                                                       "paterns/br5", "paterns/br6"}));
    EXPECT_EQ(storedInt("score"), 60);
    f.advance(3.2);
    EXPECT_EQ(ge->gold, 6 * 28) << "each bingo flies its own 14 coins";
    EXPECT_FALSE(ge->StopPlaying);

    // An index outside the patterns, above or below, is ignored and does not raise the bingo
    // count.
    ge->Bingo(13);  // no such pattern
    ge->Bingo(-1);
    EXPECT_EQ(ge->bingoCount, 6);
}

struct IslandCase {
    int level;
    float progress;
    int newLevel;
    int island;
    float newProgress;
};

TEST_F(GameEventTest, IslandWinAdvancesLevelIslandAndProgress) {
    // Each win adds one level and 0.2 progress, and the two wrap separately. Level 30 goes back to
    // 1 while its progress moves on from 0.4 to 0.6; a full bar of 1.0 starts again at 0.0 while
    // level 0 goes to 1. The island follows from the new level: 13 is on island 2, 16 on 3 and 30
    // on 5.
    const std::vector<IslandCase> cases = {
        {12, 0.8f, 13, 2, 1.0f}, {30, 0.4f, 1, 1, 0.6f}, {0, 1.0f, 1, 1, 0.0f},
        {4, 0.2f, 5, 1, 0.4f},   {29, 0.0f, 30, 5, 0.2f}, {15, 0.6f, 16, 3, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        f.store = platform::makeMemoryStore();
        platform::setPrefs(f.store.get());
        build({{"gamemode", 3},
               {"data", std::string(R"({"chal":[2]})")},
               {"level", c.level},
               {"level_progress", c.progress},
               {"ticket", 1},
               {"coin", 5}});
        ge->Bingo(1);
        ASSERT_TRUE(ge->StopPlaying);
        EXPECT_EQ(storedInt("level"), c.newLevel);
        EXPECT_EQ(storedInt("island"), c.island);
        // Compared with a tolerance because steps of 0.2 are not exact in a float.
        EXPECT_FLOAT_EQ(platform::prefs().getFloat(data::keys::levelProgress), c.newProgress);
        EXPECT_EQ(storedInt("ticket"), 5);
        EXPECT_EQ(storedInt("coin"), 5 + 28);
    }
}

TEST_F(GameEventTest, WonResultsLandAsOneGroup) {
    testing_support::RecordingStore rec;
    platform::setPrefs(&rec);
    build({{"gamemode", 3}, {"data", std::string(R"({"chal":[1]})")}, {"level", 5}});
    // Drops what build() and the start-up wrote, so the log holds just what the bingo causes. Each
    // entry is one group of keys stored together; a key written by itself forms its own entry.
    rec.log.clear();
    ge->Bingo(0);
    // The bingo's score and the statistics' game in play, then the win: its results, the coins
    // counted as earned and the game counted in the statistics, together.
    EXPECT_EQ(rec.log, (std::vector<std::string>{
                           "score", "statsgame",
                           "coin coinsearned gift island level level_progress stats statsgame ticket"}));
    // The recording store is local to this test, so prefs must point back to the fixture's store
    // before it goes away.
    platform::setPrefs(f.store.get());
}

TEST_F(GameEventTest, PauseOnlyShowsThePanelAndTheButtonsLeaveTheScene) {
    build({{"time", 30}});
    ge->Pause(true);
    EXPECT_TRUE(ge->pause_panel->activeSelf());
    f.advance(2.0);
    EXPECT_EQ(timer->text(), "28") << "the panel alone does not stop the countdown";
    ge->Pause(false);
    EXPECT_FALSE(ge->pause_panel->activeSelf());

    // Both buttons only ask for a scene change. No frame runs between them, so the scene is still
    // loaded, the controller is still valid, and the later request replaces the earlier one.
    ge->PlayAgain();
    EXPECT_EQ(f.engine->pendingScene(), 2);
    ge->Home();
    EXPECT_EQ(f.engine->pendingScene(), 1);
}

TEST_F(GameEventTest, ASecondControllerRemovesItself) {
    build({{"time", 30}});
    // A Ref turns empty when its component is destroyed, so the test can ask whether it still
    // exists; a raw pointer would be left dangling. flushAwake runs the new controller's start-up,
    // and the frame after it gives the removal time to take effect.
    platform::Ref<game::GameEvent> second(&f.engine->createObject("Second").add<game::GameEvent>());
    f.engine->flushAwake();
    f.frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(game::GameEvent::instent, ge);
}

}  // namespace
