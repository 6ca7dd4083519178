// Power-ups: the bar of the real game scene (an instant daub that lands and the pattern it
// completes, extra time on the countdown, double coins paid exactly once, the limits of a game) and
// the power-up shop of the real menu (prices, the refusal short of coins, one store group).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/Keys.hpp"
#include "flow/adsmanager.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "game/GameManager.hpp"
#include "game/NewGametest.hpp"
#include "game/PowerUps.hpp"
#include "menu/MenuManager.hpp"
#include "menu/PowerShop.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/AdService.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using game::GameEvent;
using game::PowerUps;
using platform::Object;

namespace {

// Power-ups are numbered in this order throughout: 0 is the instant daub, 1 the extra time, 2 the
// double coins. The number k appears in the paths PowerBar/Power<k> and PowerPanel/Power<k>Buy,
// and each key here stores how many of that kind are held.
constexpr const char* kDaub = data::keys::powerdaub;
constexpr const char* kTime = data::keys::powertime;
constexpr const char* kCoins = data::keys::powercoins;

// Presses what a finger would press at the object's centre, then lets a frame run.
void tap(testing_support::EngineFixture& f, const std::string& path) {
    // The ASSERT leaves only this helper, so after a failed tap the calling test still runs on to
    // its own checks.
    ASSERT_EQ(f.tapPath(path), "");
}

// Every test starts from five of each power-up, 500 coins, 120 seconds and one card; a test that
// needs other values writes them before the scene loads. The helpers window and daub go through
// the static caller, so play must have run first.
struct PowerBarTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        platform::Store& s = platform::prefs();
        s.setInt(data::keys::time, 120);
        s.setInt(data::keys::coin, 500);
        s.setInt(data::keys::ticketnumebr, 1);
        s.setInt(kDaub, 5);
        s.setInt(kTime, 5);
        s.setInt(kCoins, 5);
    }
    // Starts a game and holds the caller, so the test sets the called-ball window itself.
    game::NewGametest& play(int mode, const std::string& record = "") {
        platform::prefs().setInt(data::keys::gamemode, mode);
        // With no record given, whatever is stored under the data key stays as it was.
        if (!record.empty()) platform::prefs().setString(data::keys::data, record);
        f.engine->loadSceneNow(2);
        f.advance(0.5);
        // A caller left running could put its own balls into the window between the test's steps.
        game::BingoBallsManager::instant->PauseAllCouretin();
        Object* card = f.engine->findPath("Cards/Ticket1/Card0");
        // EXPECT rather than ASSERT, because gtest's fatal checks cannot stand in a function that
        // returns a value.
        EXPECT_NE(card, nullptr);
        return *card->get<game::NewGametest>();
    }
    // Index 0 goes to b1, the newest ball, and index 6 to b7, the oldest. A shorter list is filled
    // up with 0, which stands for no ball: {other, 0, 0, rowEnd} leaves b5 to b7 at 0 and makes
    // rowEnd the oldest number. The list is taken by value because it is resized here.
    static void window(std::vector<int> newestFirst) {
        newestFirst.resize(7, 0);
        auto* c = game::BingoBallsManager::instant;
        c->b1 = newestFirst[0], c->b2 = newestFirst[1], c->b3 = newestFirst[2], c->b4 = newestFirst[3];
        c->b5 = newestFirst[4], c->b6 = newestFirst[5], c->b7 = newestFirst[6];
    }
    // Daubs the cells by hand with each number in the window as it is daubed.
    static void daub(game::NewGametest& card, const std::vector<std::pair<int, int>>& cells) {
        // Cells are {column, row}. Each round replaces the whole window, so afterwards it holds
        // just the last cell's number; a test sets its own window after daubing, not before.
        for (auto [c, r] : cells) {
            window({card.mybuttonInt[static_cast<size_t>(c)][static_cast<size_t>(r)]});
            card.ButtonCheck(nullptr, {c, r});
        }
    }
    static bool taken(const game::NewGametest& card, int c, int r) {
        return card.myButtonTaken[static_cast<size_t>(c)][static_cast<size_t>(r)];
    }
    // A missing badge gives "(none)", so the comparison fails with a readable value instead of a
    // null dereference.
    std::string count(int kind) {
        Object* o = f.engine->findPath("PowerBar/Power" + std::to_string(kind) + "/Badge/Count");
        return o ? o->get<platform::Text>()->text() : "(none)";
    }
    int stored(const char* key) { return platform::prefs().getInt(key); }
};

TEST_F(PowerBarTest, InstantDaubDaubsTheOldestCalledNumberThroughTheCardAndItsLineIsClaimed) {
    game::NewGametest& card = play(0);
    EXPECT_EQ(count(game::InstantDaubPower), "5") << "the bar shows the count held";
    // Four of the top row's five cells, which leaves column 4 as the one that completes it.
    daub(card, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // The row's last number was called before a number of another row: the older one is daubed.
    const int rowEnd = card.mybuttonInt[4][0];
    const int other = card.mybuttonInt[0][3];
    // The newer number sits in b1 and the row's last in b4, so a pick that began with the newest
    // ball would daub cell {0, 3} and fail below.
    window({other, 0, 0, rowEnd});

    tap(f, "PowerBar/Power0");
    EXPECT_TRUE(taken(card, 4, 0)) << "the oldest daubable number is daubed";
    bool sparkle = false;
    for (const auto& child : card.myButtonTwoD[4][0]->object().children())
        sparkle = sparkle || child->name == "Sparkle";
    EXPECT_TRUE(sparkle) << "the card's own daub sparkles where it lands";
    EXPECT_FALSE(taken(card, 0, 3));
    EXPECT_EQ(stored(kDaub), 4);
    EXPECT_EQ(count(game::InstantDaubPower), "4");
    EXPECT_EQ(PowerUps::instance->used, 1);
    EXPECT_FALSE(GameEvent::instent->StopPlaying) << "the daub claims nothing by itself";

    tap(f, "Cards/Ticket1/Card0/Claim");
    // Pattern 1 is the top row, row index 0 in the cells above.
    EXPECT_TRUE(card.reported(1)) << "the row the instant daub finished pays when claimed";
    EXPECT_TRUE(GameEvent::instent->gameWon());
}

TEST_F(PowerBarTest, InstantDaubPicksTheCardItBringsNearestABingoAndSpendsNothingWithNothingToDaub) {
    // Written before play, since the second card must be there when the scene has loaded.
    platform::prefs().setInt(data::keys::ticketnumebr, 2);
    game::NewGametest& first = play(0);
    game::NewGametest& second = *f.engine->findPath("Cards/Ticket2/Card1")->get<game::NewGametest>();
    // Both cards hold the called number; the second has the rest of its row but one daubed.
    daub(second, {{1, 2}, {2, 2}, {3, 2}});
    // Copying the number into the first card makes both cards able to take it. The first card has
    // nothing daubed, so stopping at the first card that matches would daub the wrong one; the
    // three daubed cells have to decide.
    const int shared = second.mybuttonInt[0][2];
    first.mybuttonInt[0][0] = shared;
    window({shared});
    tap(f, "PowerBar/Power0");
    EXPECT_TRUE(taken(second, 0, 2)) << "the card with three of the row takes the daub";
    EXPECT_FALSE(taken(first, 0, 0)) << "one number on one card";
    EXPECT_EQ(stored(kDaub), 4);

    // An empty list becomes seven zeros, a window with no called number.
    window({});
    tap(f, "PowerBar/Power0");
    EXPECT_EQ(stored(kDaub), 4) << "with no called number on a card nothing is spent";
    EXPECT_EQ(PowerUps::instance->used, 1);
    EXPECT_EQ(f.engine->findPath("PowerNote")->get<platform::Text>()->text(), "No called number to daub");
}

// This card is a GameManager with its own b1 to b5, so the window helper, which writes to the ball
// caller, does not serve here. The scene is loaded directly because play looks for
// Cards/Ticket1/Card0.
TEST_F(PowerBarTest, InstantDaubInTheClassicGameDaubsThroughTheAutomaticCardsOwnDaub) {
    platform::prefs().setInt(data::keys::classic, 1);
    platform::prefs().setInt(data::keys::automatic, 0);
    platform::prefs().setInt(data::keys::gamemode, 0);
    f.engine->loadSceneNow(2);
    f.advance(0.5);
    auto& card = *f.engine->findPath("Cards/Classic/AutoCard")->get<game::GameManager>();
    const int time = GameEvent::instent->time;
    // The called number is read from the text of the first cell, the one checked as [0][0] below,
    // and the other slots are emptied so that it is the only candidate.
    card.b1 = std::stoi(card.texts[0]->text());
    card.b2 = card.b3 = card.b4 = card.b5 = 0;
    tap(f, "PowerBar/Power0");
    EXPECT_TRUE(card.myButtonsArray_bool[0][0]);
    EXPECT_EQ(GameEvent::instent->time, time + 6) << "a daub on this card earns its time, as a hand's daub does";
    EXPECT_EQ(stored(kDaub), 4);
    platform::prefs().setInt(data::keys::classic, 0);
}

TEST_F(PowerBarTest, ExtraTimeAddsFifteenSecondsToTheCountdown) {
    play(0);
    GameEvent& ge = *GameEvent::instent;
    f.advance(3);
    // Read from the running game rather than taken as 120, because the countdown has already been
    // going for some seconds.
    const int before = ge.time;
    tap(f, "PowerBar/Power1");
    EXPECT_EQ(ge.time, before + 15);
    EXPECT_EQ(f.engine->findPath("TimePopup/Text")->get<platform::Text>()->text(), "+ 15");
    EXPECT_EQ(stored(kTime), 4);
    // The countdown runs on from the new time.
    f.advance(1.05);
    EXPECT_EQ(ge.timer->text(), std::to_string(before + 14));
}

TEST_F(PowerBarTest, DoubleCoinsPaysAFreeGamesBingoTwiceAndIsStoredOnce) {
    game::NewGametest& card = play(0);
    GameEvent& ge = *GameEvent::instent;
    tap(f, "PowerBar/Power2");
    EXPECT_TRUE(ge.doubleCoins);
    // The second press must be turned down although four are still held, so both the stored count
    // and the game's use count stay where the first press left them.
    tap(f, "PowerBar/Power2");
    EXPECT_EQ(stored(kCoins), 4) << "a second Double coins in the same game is not spent";
    EXPECT_EQ(PowerUps::instance->used, 1);

    daub(card, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    card.Bingo();
    ASSERT_TRUE(ge.gameWon());
    // Checked before any time passes: the store gets 2 x 28 = 56 at the win itself, while the
    // counter on screen climbs later as the coins land. The same 556 after five seconds shows that
    // the landing adds nothing to the store.
    EXPECT_EQ(stored(data::keys::coin), 500 + 56) << "the win stores the bingo's 28 coins twice";
    f.advance(5);
    EXPECT_EQ(ge.gold, 556) << "the counter rises by what the coins are worth, 4 each";
    EXPECT_EQ(stored(data::keys::coin), 556) << "and the landed coins are not counted again";
    EXPECT_EQ(ge.win_coins_text->text(), "+56 coins");
}

TEST_F(PowerBarTest, DoubleCoinsSwitchedOnMidGameDoublesTheBingosAlreadyPaidToo) {
    // Two required rows keep the game going after the first bingo, which leaves room to switch the
    // doubling on between the two.
    game::NewGametest& card = play(1, "{\"chal\":[1,2]}");
    GameEvent& ge = *GameEvent::instent;
    f.advance(3.5);  // past the patterns panel
    daub(card, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    card.Bingo();
    f.advance(4);
    // 500 and a single bingo of 28, not yet doubled.
    EXPECT_EQ(ge.gold, 528);
    tap(f, "PowerBar/Power2");
    f.advance(3);
    EXPECT_EQ(ge.gold, 556) << "the first bingo's second half flies in";
    // Row index 1 is pattern 2, the last one required, so this bingo wins the game.
    daub(card, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    card.Bingo();
    ASSERT_TRUE(ge.gameWon());
    f.advance(5);
    // Each bingo ends up worth 56 whether it came before or after the switch, which gives 612 in
    // the counter and in the store.
    EXPECT_EQ(ge.gold, 500 + 56 + 56);
    EXPECT_EQ(stored(data::keys::coin), 612);
    EXPECT_EQ(ge.win_coins_text->text(), "+112 coins");
}

TEST_F(PowerBarTest, NoUseBeyondThreeAGameNorAfterTheEndNorPausedNorUnderAnAdvertNorWithNoneHeld) {
    // Each case brings a fresh game into a state where a use must be refused, and names the note
    // the player then sees. The shared checks below prove that the refusal changes neither the
    // held count, the use count nor the time.
    struct Case {
        const char* when;
        // A plain function pointer, so the lambdas capture nothing and reach the fixture through
        // the argument.
        void (*set)(PowerBarTest&);
        const char* note;
    };
    const Case cases[] = {
        {"three used",
         [](PowerBarTest&) {
             // Three uses take the held count from 5 to 2, so the fourth is refused by the limit
             // of the game and not for want of power-ups.
             for (int i = 0; i < 3; ++i) EXPECT_TRUE(PowerUps::instance->Use(game::ExtraTimePower));
         },
         "3 power-ups per game"},
        {"the game lost", [](PowerBarTest&) { GameEvent::instent->Lose(); }, "The game is over"},
        {"paused", [](PowerBarTest&) { GameEvent::instent->holdGame(true); }, "The game is paused"},
        {"none held", [](PowerBarTest&) { platform::prefs().setInt(kTime, 0); }, "No Extra time left"},
        {"under an advert",
         [](PowerBarTest& t) {
             auto& ads = platform::offlineAds();
             ads.behaviour().fillRate = 1;
             ads.behaviour().interstitialCapSeconds = 0;
             ads.behaviour().interstitialFreeGames = 0;
             // The advert settings come first and then time for one to load, because
             // ShowInterstitial needs a loaded advert to cover the screen.
             t.f.advance(6);
             flow::adsmanager::instance->ShowInterstitial();
             ASSERT_TRUE(flow::adsmanager::screenCovered());
         },
         "The game is paused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        play(0);
        // Refilled for each case because earlier ones spend from it, and before the case's own
        // step, so that the zero set by "none held" stands.
        platform::prefs().setInt(kTime, 5);
        c.set(*this);
        // Taken after the case's step, so its own uses are not counted against the refusal: after
        // "three used" these are 2 held and 3 used.
        const int held = stored(kTime);
        const int used = PowerUps::instance->used;
        const int time = GameEvent::instent->time;
        // Called directly instead of tapped, so the answer is the refusal of Use itself and not a
        // tap stopped by a panel lying on top.
        EXPECT_FALSE(PowerUps::instance->Use(game::ExtraTimePower));
        EXPECT_EQ(stored(kTime), held);
        EXPECT_EQ(PowerUps::instance->used, used);
        EXPECT_EQ(GameEvent::instent->time, time);
        EXPECT_EQ(f.engine->findPath("PowerNote")->get<platform::Text>()->text(), c.note);
        // Closes an advert left showing and stops further ones from loading, so the next game
        // starts uncovered.
        platform::offlineAds().close();
        platform::offlineAds().behaviour().fillRate = 0;
    }
}

TEST_F(PowerBarTest, AUseTheDiskRefusesIsNotSpentAndDoesNothing) {
    testing_support::CommitFailingStore failing;
    // The store accepts writes while the game is set up and refuses them only once it runs, so the
    // use is what meets the refusal.
    failing.refusing = false;
    failing.setInt(data::keys::time, 120);
    failing.setInt(data::keys::ticketnumebr, 1);
    failing.setInt(kTime, 2);
    platform::setPrefs(&failing);
    play(0);
    failing.refusing = true;
    const int time = GameEvent::instent->time;
    EXPECT_FALSE(PowerUps::instance->Use(game::ExtraTimePower));
    EXPECT_EQ(failing.getInt(kTime), 2);
    EXPECT_EQ(GameEvent::instent->time, time);
    // The game scene is left while its store is still in place, and the fixture's store is put
    // back before the local one goes out of scope.
    f.engine->loadSceneNow(1);
    platform::setPrefs(f.store.get());
}

// The power-up shop as the menu scene builds it.
struct PowerShopTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override { scenes::registerAll(*f.engine); }
    // The store passed in must already be the one behind prefs(). Opening the menu adds the return
    // bonus of 100, so a test that passes 100 has 200 to spend.
    menu::MenuManager& open(platform::Store& s, int coinsBeforeBonus) {
        s.setInt(data::keys::level, 1);
        s.setInt(data::keys::coin, coinsBeforeBonus);
        f.engine->loadSceneNow(1);
        f.frames(1);
        tap(f, "PowerUpsButton");
        return *menu::MenuManager::menuManager;
    }
    std::string text(const std::string& path) { return f.engine->findPath(path)->get<platform::Text>()->text(); }
};

TEST_F(PowerShopTest, EachKindSellsForItsShownPriceAndARefusalShortOfCoinsChargesNothing) {
    menu::MenuManager& m = open(*f.store, 100);  // 200 with the return bonus
    ASSERT_TRUE(testing_support::shown(m.power_panel));
    // Indexed by kind, like the keys below.
    const int prices[] = {60, 90, 50};
    const char* keys[] = {kDaub, kTime, kCoins};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(text("PowerPanel/Power" + std::to_string(k) + "Buy/Price"), std::to_string(prices[k]));

    tap(f, "PowerPanel/Power1Buy");
    // 200 - 90 = 110; the next two purchases take 60 and then 50, down to exactly 0.
    EXPECT_EQ(f.store->getInt(data::keys::coin), 110);
    EXPECT_EQ(f.store->getInt(kTime), 1);
    EXPECT_EQ(text("PowerPanel/Power1Owned"), "You have 1");
    EXPECT_EQ(m.coin_text->text(), "110");
    tap(f, "PowerPanel/Power0Buy");
    tap(f, "PowerPanel/Power2Buy");  // 50 left, exactly the price
    EXPECT_EQ(f.store->getInt(data::keys::coin), 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f.store->getInt(keys[k]), 1) << keys[k];

    // With 0 coins left the same button that sold a moment ago must refuse.
    tap(f, "PowerPanel/Power2Buy");
    EXPECT_EQ(f.store->getInt(data::keys::coin), 0);
    EXPECT_EQ(f.store->getInt(kCoins), 1) << "nothing given short of coins";
    EXPECT_EQ(m.announcment_text->text(), "not enough coins");
}

TEST_F(PowerShopTest, APurchaseLandsAsOneGroupAndARefusedWriteNeitherChargesNorGives) {
    testing_support::RecordingStore recording;
    platform::setPrefs(&recording);
    open(recording, 100);
    // Drops what opening the menu wrote, so the first entry left is the purchase.
    recording.log.clear();
    tap(f, "PowerPanel/Power0Buy");
    ASSERT_FALSE(recording.log.empty());
    // One log entry names all the keys of one group; separate writes would show up as separate
    // entries.
    EXPECT_EQ(recording.log.front(), "coin coinsspent powerdaub")
        << "the coins, the count of coins spent and the power-up land together";
    EXPECT_EQ(recording.getInt(data::keys::coinsspent), 60);
    // The menu is left before the store under it is swapped, here and at the end of the test.
    f.engine->loadSceneNow(0);
    platform::setPrefs(f.store.get());

    testing_support::CommitFailingStore failing;
    failing.refusing = false;
    platform::setPrefs(&failing);
    open(failing, 100);
    failing.refusing = true;
    tap(f, "PowerPanel/Power0Buy");
    // The bonus was stored while writes were still accepted, so an uncharged player has 200 and
    // not 100.
    EXPECT_EQ(failing.getInt(data::keys::coin), 200);
    EXPECT_EQ(failing.getInt(kDaub), 0);
    EXPECT_EQ(text("PowerPanel/Power0Owned"), "You have 0");
    f.engine->loadSceneNow(0);
    platform::setPrefs(f.store.get());
}

}  // namespace
