// Bingo cards on a small board: the deal, daubs against the called-ball window, and claims
// through the real claim buttons and cell taps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Keys.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/ButtonClick.hpp"
#include "game/GameEvent.hpp"
#include "game/NewGametest.hpp"
#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameBoard.hpp"
#include "support/TestSupport.hpp"

using game::NewGametest;
using platform::Object;

namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row)
constexpr int kTime = 1000;

// Two cards, a game controller with a long countdown in a game that never ends, and a caller that
// is held still, so the tests write the called-ball window themselves.
struct CardTest : ::testing::Test {
    testing_support::EngineFixture f;
    game::GameEvent* controller = nullptr;
    game::BingoBallsManager* caller = nullptr;
    NewGametest* card[2] = {nullptr, nullptr};

    void SetUp() override {
        platform::prefs().setInt(data::keys::time, kTime);
        platform::prefs().setInt(data::keys::gamemode, 1);
        // A challenge no card can finish, so the game never ends and every report reaches it.
        platform::prefs().setString(data::keys::data, "{\"chal\":[99]}");
        scenes::registerBoardTemplates(*f.engine);
        f.engine->registerScene(2, [this](platform::Engine& e) {
            controller = &e.createObject("Game").add<game::GameEvent>();
            caller = &e.createObject("Caller").add<game::BingoBallsManager>();
            caller->enabled = false;
            for (int i = 0; i < 2; ++i)
                card[i] = scenes::buildCard(e, nullptr, i, {-180.0f + 360.0f * static_cast<float>(i), 0, 0})
                              .get<NewGametest>();
        });
        reload();
    }
    // A fresh board with new cards.
    void reload() { f.engine->loadSceneNow(2); }
    void deal() { f.advance(0.5); }

    // The countdown has not started in the first seconds of a challenge game, so only penalties move it.
    int penalties() const { return (kTime - controller->time) / 4; }
    // The Bingo arguments reported so far (pattern id - 1), in order.
    std::vector<int> reported() const {
        std::vector<int> out;
        for (int id : controller->myChallengesWon) out.push_back(id - 1);
        return out;
    }
    Object& cell(int i, int c, int r) const { return card[i]->myButtonTwoD[c][r]->object(); }
    void tap(const Object& o) {
        const platform::Vec3 p = o.worldPosition();
        f.engine->tap({p.x, p.y});
        f.engine->handleInputNow();
    }
    void setWindow(std::vector<int> w) {
        w.resize(7, 0);
        caller->b1 = w[0], caller->b2 = w[1], caller->b3 = w[2], caller->b4 = w[3];
        caller->b5 = w[4], caller->b6 = w[5], caller->b7 = w[6];
    }
    // Daubs a cell the way a player does: its number is the latest ball, then a tap.
    void daub(int i, int c, int r) {
        setWindow({card[i]->mybuttonInt[c][r]});
        tap(cell(i, c, r));
        ASSERT_TRUE(card[i]->myButtonTaken[c][r]);
    }
    void claim(int i) {
        for (const auto& ch : card[i]->object().children())
            if (ch->name == "Claim") tap(*ch);
    }
    static size_t daubMarkers(const Object& o) {
        size_t n = 0;
        for (const auto& ch : o.children())
            if (ch->name == "Daub") ++n;
        return n;
    }
};

TEST_F(CardTest, DealsRowByRowDistinctNumbersFromEachColumnsRangeButItsTop) {
    // Rows arrive together across the five columns, one row every 0.05 seconds.
    f.frames(1, 0.01f);
    for (int r = 0; r < 5; ++r) {
        f.frames(4, 0.01f);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(card[0]->mybuttonInt[c][r], 0) << "row " << r << " too early";
        f.frames(1, 0.01f);
        for (int c = 0; c < 5; ++c) EXPECT_NE(card[0]->mybuttonInt[c][r], 0) << "row " << r << " late";
        if (r < 4) {
            for (int c = 0; c < 5; ++c) EXPECT_EQ(card[0]->mybuttonInt[c][r + 1], 0);
        }
    }

    // Many deals: the properties hold every time.
    for (int deals = 0; deals < 40; ++deals) {
        if (deals > 0) {
            reload();
            deal();
        }
        for (NewGametest* k : card) {
            EXPECT_NE(k->mybuttonInt[2][2], 0) << "the centre carries a number";
            for (int c = 0; c < 5; ++c) {
                std::set<int> seen;
                for (int r = 0; r < 5; ++r) {
                    const int n = k->mybuttonInt[c][r];
                    EXPECT_GE(n, 15 * c + 1);
                    EXPECT_LT(n, 15 * c + 15) << "the column's top number is never dealt";
                    seen.insert(n);
                    EXPECT_EQ(k->myButtonText[c][r]->text(), std::to_string(n));
                    EXPECT_EQ(k->myButtonText[c][r]->color, k->disabledFont);
                    EXPECT_EQ(k->myButtonTwoD[c][r]->object().get<game::ButtonClick>()->cord, std::make_pair(c, r));
                }
                EXPECT_EQ(seen.size(), 5u);
            }
        }
    }
}

TEST_F(CardTest, DaubAcceptsOnlyNumbersInTheWindow) {
    deal();
    Object& b1 = cell(0, 0, 0);
    const int n = card[0]->mybuttonInt[0][0];

    // Called seven calls ago: still in the window.
    setWindow({75, 75, 75, 75, 75, 75, n});
    tap(b1);
    EXPECT_TRUE(card[0]->myButtonTaken[0][0]);
    EXPECT_FALSE(b1.get<platform::Button>()->interactable);
    EXPECT_EQ(card[0]->myButtonText[0][0]->color, card[0]->enabledFont);
    EXPECT_EQ(daubMarkers(b1), 1u);
    EXPECT_TRUE(b1.get<game::ButtonClick>()->img->activeSelf());
    EXPECT_EQ(penalties(), 0);

    // Pressing a daubed cell does nothing, even once its number has left the window.
    setWindow({});
    tap(b1);
    card[0]->ButtonCheck(nullptr, {0, 0});
    EXPECT_EQ(daubMarkers(b1), 1u);
    EXPECT_EQ(penalties(), 0);

    // Eight calls ago: out of the window, refused with the penalty; the cell stays open.
    Object& o5 = cell(0, 4, 4);
    const int m = card[0]->mybuttonInt[4][4];
    setWindow({1, 2, 3, 4, 5, 6, 7});
    tap(o5);
    EXPECT_FALSE(card[0]->myButtonTaken[4][4]);
    EXPECT_TRUE(o5.get<platform::Button>()->interactable);
    EXPECT_FALSE(o5.get<game::ButtonClick>()->img->activeSelf());
    EXPECT_EQ(daubMarkers(o5), 0u);
    EXPECT_EQ(penalties(), 1);
    setWindow({m});
    tap(o5);
    EXPECT_TRUE(card[0]->myButtonTaken[4][4]) << "a refused cell can be daubed later";
    EXPECT_EQ(penalties(), 1);
}

TEST_F(CardTest, PressOnACellNotDealtYetIsIgnored) {
    // Before the deal the window's empty slots read 0, like an undealt cell.
    f.frames(1, 0.01f);
    tap(cell(0, 0, 0));
    tap(cell(0, 3, 4));
    card[0]->ButtonCheck(nullptr, {0, 0});
    // Row 0 is dealt, row 4 not: a press on G5 must not daub B1 even with B1's number called.
    f.frames(5, 0.01f);
    ASSERT_NE(card[0]->mybuttonInt[0][0], 0);
    ASSERT_EQ(card[0]->mybuttonInt[3][4], 0);
    setWindow({card[0]->mybuttonInt[0][0]});
    tap(cell(0, 3, 4));
    f.advance(0.5);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_FALSE(card[0]->myButtonTaken[c][r]) << c << "," << r;
    EXPECT_EQ(penalties(), 0);
}

TEST_F(CardTest, ClaimReportsEachNewPatternOnceInSearchOrder) {
    Cells all;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) all.push_back({c, r});
    struct Case {
        const char* name;
        Cells daubs;
        std::vector<int> bingos;
    };
    const std::vector<Case> cases = {
        {"row 0 and column B", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, {5, 0}},
        {"every cell", all, {5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 10, 11, 12}},
        {"corners alone", {{0, 0}, {4, 0}, {0, 4}, {4, 4}}, {12}},
        {"diagonal from O", {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}, {11}},
        {"four of a row", {{0, 2}, {1, 2}, {3, 2}, {4, 2}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reload();
        deal();
        for (auto [c, r] : k.daubs) daub(0, c, r);
        claim(0);
        EXPECT_EQ(reported(), k.bingos);
        EXPECT_EQ(penalties(), k.bingos.empty() ? 1 : 0);

        claim(0);
        EXPECT_EQ(reported(), k.bingos) << "a pattern is reported once";
        EXPECT_EQ(penalties(), k.bingos.empty() ? 2 : 1) << "a claim with nothing new costs time";
    }
}

TEST_F(CardTest, TwoCardsDaubAndClaimIndependently) {
    deal();
    for (int c = 0; c < 5; ++c) daub(0, c, 0);
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(card[1]->myButtonTaken[c][0]);

    claim(1);
    EXPECT_TRUE(reported().empty()) << "card 1 has nothing complete";
    EXPECT_EQ(penalties(), 1);

    claim(0);
    EXPECT_EQ(reported(), std::vector<int>{0});
    for (int c = 0; c < 5; ++c) daub(1, c, 0);
    claim(1);
    EXPECT_EQ(reported(), (std::vector<int>{0, 0})) << "the same row pays once on each card";
    EXPECT_EQ(penalties(), 1);
}

}  // namespace
