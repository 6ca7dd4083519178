// Challenge and island games in the real game scene explain themselves: the patterns panel (also
// opened with the top bar's patterns button) ticks each required pattern as it is made and counts
// the list met, a pattern named twice is one tile marked "x2", and a lost game names the patterns
// still missing over their tiles; and one card, which must make every pattern by itself, sees more
// of the balls within the countdown than four. Cells and buttons are tapped through the real hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/GameEvent.hpp"
#include "game/NewGametest.hpp"
#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/AdService.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using platform::Object;
using testing_support::shown;

namespace {

struct PatternGoalsTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        // No advert between the games of a test.
        platform::offlineAds().behaviour().fillRate = 0;
    }

    // A game of the mode with the required list, on one card.
    void play(int mode, const std::string& chal, int time, int cards = 1) {
        platform::Store& s = platform::prefs();
        s.setInt(data::keys::gamemode, mode);
        s.setInt(data::keys::ticketnumebr, cards);
        s.setInt(data::keys::time, time);
        s.setString(data::keys::data, "{\"chal\":[" + chal + "]}");
        f.engine->loadSceneNow(2);
        f.frames(2);
    }
    Object* at(const std::string& path) const { return f.engine->findPath(path); }
    game::NewGametest& card() const { return *at("Cards/Ticket1/Card0")->get<game::NewGametest>(); }
    void tap(const Object* o) {
        ASSERT_NE(o, nullptr);
        const platform::Vec3 p = o->worldPosition();
        f.engine->tap({p.x, p.y});
        f.frames(1);
    }
    // Daubs the patterns' cells the way a player does: each cell's number is called, the cell tapped.
    void daub(const std::vector<int>& ids) {
        auto* caller = game::BingoBallsManager::instant;
        ASSERT_NE(caller, nullptr);
        for (int id : ids) {
            const game::Pattern& p = *game::patternById(id);
            for (int i = 0; i < p.cellCount; ++i) {
                const auto col = static_cast<size_t>(p.cells[static_cast<size_t>(i)].first);
                const auto row = static_cast<size_t>(p.cells[static_cast<size_t>(i)].second);
                if (card().myButtonTaken[col][row]) continue;
                caller->b1 = card().mybuttonInt[col][row];
                tap(&card().myButtonTwoD[col][row]->object());
                ASSERT_TRUE(card().myButtonTaken[col][row]);
            }
        }
    }
    void claim() { tap(at("Cards/Ticket1/Card0/Claim")); }
    // The patterns panel's tiles, in the order shown: the picture each shows, ticked or not, its
    // "x2" mark or "".
    struct Goal {
        std::string picture;
        bool ticked;
        std::string times;
        bool operator==(const Goal&) const = default;
    };
    std::vector<Goal> goals() const {
        std::vector<Goal> out;
        for (const auto& tile : at("PatternsToWin/Tiles")->children()) {
            Goal g{testing_support::spritePath(tile->get<platform::Image>()), false, ""};
            for (const auto& ch : tile->children()) {
                if (ch->name == "Done") g.ticked = shown(ch.get());
                if (ch->name == "Times" && shown(ch.get())) g.times = ch->getInChildren<platform::Text>()->text();
            }
            out.push_back(g);
        }
        return out;
    }
    std::string text(const std::string& path) const {
        const Object* o = at(path);
        return o && o->get<platform::Text>() ? o->get<platform::Text>()->text() : "<none>";
    }
    std::vector<std::string> pictures(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& tile : at(path)->children())
            out.push_back(testing_support::spritePath(tile->get<platform::Image>()));
        return out;
    }
};

TEST_F(PatternGoalsTest, ThePatternsPanelTicksEachRequiredPatternAsItIsMadeAndCountsTheList) {
    // No countdown, so the game lasts until the pattern is made.
    play(1, "3,3,8,13", 0);
    ASSERT_TRUE(shown(at("PatternsToWin")));
    // Row 3 is named twice: one tile marked x2.
    EXPECT_EQ(goals(), (std::vector<Goal>{{"paterns/br3", false, "x2"}, {"paterns/br8", false, ""},
                                         {"paterns/br13", false, ""}}));
    EXPECT_EQ(text("PatternsToWin/Progress"), "0 of 4");

    // The panel closes after its first seconds; the top bar's patterns button opens the same list.
    f.advance(4);
    ASSERT_FALSE(shown(at("PatternsToWin")));
    daub({3});
    claim();
    ASSERT_EQ(game::GameEvent::instent->myChallengesWon, std::vector<int>{3});
    EXPECT_FALSE(game::GameEvent::instent->StopPlaying);
    tap(at("TopBar/PatternsButton"));
    ASSERT_TRUE(shown(at("PatternsToWin")));
    EXPECT_EQ(goals(), (std::vector<Goal>{{"paterns/br3", true, "x2"}, {"paterns/br8", false, ""},
                                         {"paterns/br13", false, ""}}));
    EXPECT_EQ(text("PatternsToWin/Progress"), "2 of 4") << "one bingo of a pattern named twice meets both";

    // With the list open, the next pattern ticks in the frame it is claimed.
    tap(at("PatternsToWin/CloseButton"));
    f.advance(0.5);
    daub({13});
    tap(at("TopBar/PatternsButton"));
    ASSERT_FALSE(goals()[2].ticked);
    claim();
    EXPECT_EQ(goals()[2], (Goal{"paterns/br13", true, ""}));
    EXPECT_EQ(text("PatternsToWin/Progress"), "3 of 4");
}

TEST_F(PatternGoalsTest, ALostPatternGameNamesThePatternsStillMissingOverTheirTiles) {
    struct Case {
        const char* what;
        int mode;
        const char* chal;
        int time;
        std::vector<int> made;
        const char* reason;
        const char* missing;
        std::vector<std::string> tiles;
    };
    const Case cases[] = {
        {"challenge, one of three made, the balls run out", 1, "3,3,8,13", 0, {3}, "The balls ran out",
         "Still missing: Column N and Four corners", {"paterns/br8", "paterns/br13"}},
        {"island level, nothing made, time runs out", 3, "1,9", 30, {}, "Time ran out",
         "Still missing: Row 1 and Column G", {"paterns/br1", "paterns/br9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c.mode, c.chal, c.time);
        f.advance(4);
        daub(c.made);
        if (!c.made.empty()) claim();
        f.advance(200);
        ASSERT_TRUE(game::GameEvent::instent->StopPlaying);
        ASSERT_FALSE(game::GameEvent::instent->gameWon());
        ASSERT_TRUE(shown(at("LosePanel")));
        EXPECT_EQ(text("LosePanel/Panel/Reason"), c.reason);
        EXPECT_EQ(text("LosePanel/Panel/Missing"), c.missing);
        EXPECT_EQ(pictures("LosePanel/Panel/MissingPatterns"), c.tiles);
        // The panel's buttons still take the tap, below the missing tiles.
        const platform::Vec3 home = at("LosePanel/Panel/HomeButton")->worldPosition();
        const Object* hit = f.engine->hitTest({home.x, home.y});
        EXPECT_EQ(hit, at("LosePanel/Panel/HomeButton")) << (hit ? hit->path() : "nothing");
    }
}

TEST_F(PatternGoalsTest, FewerCardsSeeMoreBallsBeforeTheCountdownEnds) {
    // Each card more is another chance at the patterns; one card must make them all by itself, so
    // its caller is quicker and more of the 74 balls come within the countdown.
    int before = 75;
    for (int cards = 1; cards <= 4; ++cards) {
        SCOPED_TRACE(cards);
        play(1, "1", 120, cards);
        f.advance(130);
        ASSERT_TRUE(game::GameEvent::instent->StopPlaying);
        const int called = 75 - static_cast<int>(game::BingoBallsManager::instant->balls.size());
        if (cards == 1) {
            EXPECT_GE(called, 72);
        }
        EXPECT_LE(called, before);
        EXPECT_GE(called, 69) << "four cards keep the pace they had";
        before = called;
    }
}

}  // namespace
