// The classic game's automatic card in the real game scene: its deal with a free centre, its lines,
// automatic daubs at the call, manual daubs against its five-call window, and its own draw, which
// never calls 75 and reports the loss at its 73rd draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/CalledBoard.hpp"
#include "game/GameEvent.hpp"
#include "game/GameManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using game::GameManager;

namespace {

constexpr int kTime = 1000;

struct AutoCardTest : ::testing::Test {
    testing_support::EngineFixture f;
    GameManager* card = nullptr;
    game::GameEvent* controller = nullptr;

    void SetUp() override {
        platform::Events::setRecording(true);
        scenes::registerAll(*f.engine);
        auto& s = platform::prefs();
        s.setInt(data::keys::classic, 1);
        s.setInt(data::keys::gamemode, 0);
        s.setInt(data::keys::ticketnumebr, 1);
        s.setInt(data::keys::time, kTime);
    }
    void TearDown() override {
        platform::Events::take();
        platform::Events::setRecording(false);
    }
    // A classic game, dealt and waiting for its first draw.
    void play(bool automatic, uint64_t seed = 3) {
        platform::Random::seed(seed);
        platform::prefs().setInt(data::keys::automatic, automatic ? 1 : 0);
        f.engine->loadSceneNow(2);
        platform::Object* o = f.engine->findPath("Cards/Classic/AutoCard");
        ASSERT_NE(o, nullptr);
        card = o->get<GameManager>();
        controller = game::GameEvent::instent;
        ASSERT_NE(card, nullptr);
        f.advance(0.15);
        ASSERT_EQ(card->Automatic, automatic);
        ASSERT_EQ(card->rand, 0);
        platform::Events::take();
    }
    int number(int r, int c) const { return std::stoi(card->texts[static_cast<size_t>(5 * r + c)]->text()); }
    // Clips played since the last look.
    int heard(const std::string& clip) {
        int n = 0;
        for (const auto& ev : platform::Events::take())
            if (ev["kind"] == "clip" && ev["clip"] == clip) ++n;
        return n;
    }
    void tapCell(int cellNumber) {
        const platform::Vec3 p = card->buttons[static_cast<size_t>(cellNumber - 1)]->object().worldPosition();
        f.engine->tap({p.x, p.y});
        f.engine->handleInputNow();
    }
};

TEST_F(AutoCardTest, DealsFiveDistinctNumbersPerColumnFromItsRangeWithTheCentreFree) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        play(false, seed);
        const GameManager::Column<platform::Text*>* columns[] = {&card->BrowText, &card->IrowText, &card->NrowText,
                                                                 &card->GrowText, &card->OrowText};
        for (int c = 0; c < 5; ++c) {
            std::set<int> seen;
            for (int r = 0; r < 5; ++r) {
                // The cell labels and the column labels are the same labels.
                ASSERT_EQ(card->texts[static_cast<size_t>(5 * r + c)], (*columns[c])[static_cast<size_t>(r)]);
                const int n = number(r, c);
                EXPECT_GE(n, 15 * c + 1);
                EXPECT_LE(n, 15 * c + 15);
                seen.insert(n);
            }
            EXPECT_EQ(seen.size(), 5u) << "column " << c << " seed " << seed;
        }
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ(card->myButtonsArray_bool[static_cast<size_t>(r)][static_cast<size_t>(c)], r == 2 && c == 2);
    }
}

TEST_F(AutoCardTest, TheFreeCentreCompletesItsRowColumnAndDiagonalsWithFourDaubs) {
    struct Case {
        const char* line;
        std::vector<std::pair<int, int>> cells;  // (row, column), the centre left out
        int patternId;                           // one higher than the other card's id for the line
    };
    const Case cases[] = {
        {"row 2", {{2, 0}, {2, 1}, {2, 3}, {2, 4}}, 4},
        {"column N", {{0, 2}, {1, 2}, {3, 2}, {4, 2}}, 9},
        {"diagonal from the top left", {{0, 0}, {1, 1}, {3, 3}, {4, 4}}, 12},
        {"diagonal from the bottom left", {{4, 0}, {3, 1}, {1, 3}, {0, 4}}, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        play(false);
        for (size_t i = 0; i < c.cells.size(); ++i) {
            if (i == 3) {
                // Three daubs and the centre are not a line: the claim costs time and sounds wrong.
                const int before = controller->time;
                card->winCondition();
                EXPECT_EQ(controller->time, before - 4);
                EXPECT_EQ(heard("sfx/wrong"), 1);
                EXPECT_TRUE(controller->myChallengesWon.empty());
            }
            card->StoreDate(c.cells[i].first, c.cells[i].second);
        }
        card->winCondition();
        EXPECT_EQ(controller->myChallengesWon, std::vector<int>{c.patternId});
        EXPECT_TRUE(controller->gameWon());
        EXPECT_EQ(heard("sfx/wrong"), 0);
    }
}

TEST_F(AutoCardTest, InAutomaticModeACalledNumberIsDaubedAtTheCallAndFindingNoLineCostsNothing) {
    play(true);
    int daubs = 0;
    int lastDraw = 0;
    while (daubs < 3 && f.engine->time() < 60) {
        f.frames(1);
        if (card->rand == lastDraw) continue;
        lastDraw = card->rand;
        const int n = card->b1;
        ASSERT_EQ(card->ballNumber, n);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                if (r == 2 && c == 2) continue;
                // The same frame as the call: the cell holding the number is daubed, no other.
                const bool daubed = card->myButtonsArray_bool[static_cast<size_t>(r)][static_cast<size_t>(c)];
                if (number(r, c) == n) {
                    EXPECT_TRUE(daubed) << n;
                    EXPECT_EQ(card->buttons[static_cast<size_t>(5 * r + c)]->object().get<platform::Image>()->color,
                              card->bingoColor);
                    ++daubs;
                }
            }
    }
    ASSERT_EQ(daubs, 3) << "three daubs in the first minute";
    EXPECT_TRUE(controller->myChallengesWon.empty());
    // Three daubs with their bonus and their sound, and no refusal after any of the searches.
    EXPECT_EQ(heard("sfx/nice"), 3);
    EXPECT_EQ(heard("sfx/wrong"), 0);
    EXPECT_NE(controller->timeranimation_text->text(), "- 4");
    // The card daubs for the player: its cells take no taps and it has no claim button.
    EXPECT_FALSE(card->buttons[0]->interactable);
    EXPECT_FALSE(card->claim->activeSelf());
}

TEST_F(AutoCardTest, TheAutomaticDaubThatCompletesRowZeroReportsPatternTwoAndTheDrawStops) {
    play(true);
    const int before = controller->time;
    for (int c = 0; c < 5; ++c) card->BrowCheck(number(0, c));
    EXPECT_EQ(controller->time, before + 5 * 6);
    EXPECT_EQ(controller->myChallengesWon, std::vector<int>{2});
    EXPECT_TRUE(controller->gameWon());
    EXPECT_EQ(card->winningPattern, 2);
    for (int c = 0; c < 5; ++c) {
        const auto& cell = card->buttons[static_cast<size_t>(c)]->object();
        EXPECT_EQ(cell.get<platform::Image>()->color, card->winGlow) << "the winning line glows";
        EXPECT_GT(cell.localScale.x, 1.0f);
    }
    EXPECT_EQ(heard("sfx/wrong"), 0);

    // The next draw finds the game over: no ball comes any more.
    f.advance(10);
    EXPECT_EQ(card->rand, 0);
    EXPECT_TRUE(game::CalledBoard::instance->called.empty());
}

TEST_F(AutoCardTest, AManualDaubIsTakenOnlyWhileItsNumberIsAmongTheLastFiveCalls) {
    constexpr int kOwn = -1;  // stands for the cell's own number
    struct Case {
        const char* what;
        std::vector<int> window;  // b1..b5
        bool taken;
    };
    const Case cases[] = {
        {"the latest call", {kOwn, 70, 71, 72, 73}, true},
        {"the fifth latest call", {70, 71, 72, 73, kOwn}, true},
        {"followed by five further calls", {70, 71, 72, 73, 74}, false},
        {"before the first call", {0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(false);
        const int own = number(0, 0);
        int* slots[] = {&card->b1, &card->b2, &card->b3, &card->b4, &card->b5};
        for (size_t i = 0; i < 5; ++i) *slots[i] = c.window[i] == kOwn ? own : c.window[i];
        const int before = controller->time;
        tapCell(1);
        EXPECT_EQ(card->myButtonsArray_bool[0][0], c.taken);
        EXPECT_EQ(controller->time, before + (c.taken ? 6 : -4));
        EXPECT_EQ(heard("sfx/wrong"), c.taken ? 0 : 1);
    }
    // The free centre takes no daub of its own, so a tap on it costs nothing.
    const int before = controller->time;
    tapCell(13);
    EXPECT_EQ(controller->time, before);
    // In manual mode the claim button is there.
    EXPECT_TRUE(card->claim->activeSelf());
}

TEST_F(AutoCardTest, TheDrawNeverCallsSeventyFiveAndItsSeventyThirdDrawLoses) {
    play(false);
    card->ballSpawnRate = 0.05f;
    f.advance(8);
    const auto& called = game::CalledBoard::instance->called;
    ASSERT_EQ(called.size(), 72u) << "72 calls are shown";
    EXPECT_EQ(std::set<int>(called.begin(), called.end()).size(), 72u);
    EXPECT_LE(*std::max_element(called.begin(), called.end()), 74);
    EXPECT_GE(*std::min_element(called.begin(), called.end()), 1);
    EXPECT_EQ(std::count(called.begin(), called.end(), 75), 0);
    EXPECT_FALSE(card->balls_bool[74]);
    EXPECT_EQ(card->rand, 73);
    // The 73rd draw is not shown: the window still ends on the 72nd call.
    EXPECT_EQ(card->b1, called.back());
    EXPECT_TRUE(controller->StopPlaying);
    EXPECT_FALSE(controller->gameWon());
    EXPECT_EQ(controller->lose_reason_text->text(), "The balls ran out");
    f.advance(2);
    EXPECT_EQ(called.size(), 72u);
}

}  // namespace
