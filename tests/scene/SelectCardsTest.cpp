// The card selectors: the card choice, the three game entries and their refusals, the challenge
// drawn once per visit, the island level's list, and the panels in the real menu scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/GameREquirements.hpp"
#include "data/Keys.hpp"
#include "menu/MenuManager.hpp"
#include "menu/SelectCards.hpp"
#include "menu/shopManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using menu::SelectCards;
using platform::Object;
using List = std::vector<int32_t>;

namespace {

constexpr platform::Color kRed{1, 0, 0, 1};
constexpr platform::Color kNormal{0, 0, 0.2f, 1};

enum class Kind { Free, Challenge, Island };

// A selector with four card pictures, a counter and a tile row, on a bare engine.
struct SelectorScene {
    // Owns the engine and the store, so the raw pointers below are good only while this scene
    // lives.
    testing_support::EngineFixture f;
    SelectCards* sel = nullptr;
    platform::Text* counter = nullptr;
    platform::Text* level = nullptr;
    Object* root = nullptr;
    Object* row = nullptr;

    SelectorScene() {
        f.engine->registerTemplate("test/tile", [](platform::Engine& e, Object* parent) -> Object& {
            Object& tile = e.createObject("Tile", parent);
            tile.add<platform::Image>();
            // The template starts at half size on purpose: tiles() expects a scale of 1, which
            // holds only if the selector resets the scale of what it spawns.
            tile.localScale = {0.5f, 0.5f, 0.5f};
            e.createObject("Times", &tile).add<platform::Text>();
            return tile;
        });
    }

    // Fields are set between adding the component and flushAwake(), so they are in place when it
    // wakes. Each call adds another selector to the same engine and points sel, counter, level,
    // root and row at the newest one; a test that needs an earlier selector must keep the returned
    // reference.
    SelectCards& build(Kind kind, int cards = 4) {
        root = &f.engine->createObject("Selector");
        // The island kind gets this component on the same object, added before the selector.
        if (kind == Kind::Island) root->add<data::GameREquirements>();
        sel = &root->add<SelectCards>();
        for (int i = 0; i < cards; ++i) sel->Cards.push_back(&f.engine->createObject("Card", root));
        counter = &f.engine->createObject("Counter", root).add<platform::Text>();
        level = &f.engine->createObject("Level", root).add<platform::Text>();
        row = &f.engine->createObject("Row", root);
        sel->counterText = counter;
        sel->levelText = level;
        sel->red = kRed;
        sel->nomral = kNormal;
        sel->isChallenge = kind == Kind::Challenge;
        sel->isisland = kind == Kind::Island;
        sel->patern = "test/tile";
        sel->parent = row;
        f.engine->flushAwake();
        f.frames(1);
        return *sel;
    }

    // Counts the pictures' own active flags, so the answer stays the same while the whole selector
    // is closed.
    int shownCards() const {
        int n = 0;
        for (Object* c : sel->Cards) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    // Describes each tile as its sprite path plus the text of its "Times" child, in the form
    // tilePaths() builds, so that the two lists compare directly.
    std::vector<std::string> tiles() const {
        std::vector<std::string> out;
        for (const auto& t : row->children()) {
            const auto* img = t->get<platform::Image>();
            std::string shown = img && img->sprite ? img->sprite->path : "(empty)";
            // A hidden "Times" label adds nothing, so a label wrongly left showing on a single
            // pattern makes the comparison fail.
            for (const auto& ch : t->children())
                if (ch->name == "Times" && ch->activeSelf()) shown += " " + ch->get<platform::Text>()->text();
            out.push_back(shown);
            EXPECT_EQ(t->localScale, (platform::Vec3{1, 1, 1}));
        }
        return out;
    }
    int pendingScene() const { return f.engine->pendingScene(); }
};

// One tile per pattern in the order first named, marked "x2" when the list names it twice.
std::vector<std::string> tilePaths(const List& ids) {
    std::vector<std::string> out;
    // An id already found before position i is skipped, since its first tile carries the whole
    // count: {5, 3, 5} gives "paterns/br5 x2", then "paterns/br3".
    for (size_t i = 0; i < ids.size(); ++i) {
        if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) !=
            ids.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        const auto times = std::count(ids.begin(), ids.end(), ids[i]);
        out.push_back("paterns/br" + std::to_string(ids[i]) + (times > 1 ? " x" + std::to_string(times) : ""));
    }
    return out;
}

// Builds the exact saved text, without spaces: {5, 10, 13} becomes {"chal":[5,10,13]}. The tests
// compare whole strings, so a change of layout in the saved form fails them too.
std::string json(const List& ids) {
    std::string s = "{\"chal\":[";
    for (size_t i = 0; i < ids.size(); ++i) s += (i ? "," : "") + std::to_string(ids[i]);
    return s + "]}";
}

using testing_support::CommitFailingStore;

TEST(SelectCardsTest, CardChoiceStaysBetweenOneAndTheCardPictures) {
    SelectorScene s;
    SelectCards& sel = s.build(Kind::Free);
    EXPECT_EQ(s.counter->text(), "Cards : 1");
    EXPECT_EQ(s.shownCards(), 1);

    struct Step {
        int x;
        int cards;
    };
    // The steps run in sequence on one selector, each starting from the count before it. INT_MAX
    // arrives with three cards shown, where a plain int sum would overflow, and must stop at 4;
    // INT_MIN must then fall back to 1.
    const Step steps[] = {{-1, 1}, {+1, 2}, {+1, 3}, {+1, 4}, {+1, 4}, {-1, 3}, {INT_MAX, 4}, {INT_MIN, 1}, {0, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.x);
        sel.AddCard(step.x);
        // currentActive is the zero-based index of the last card shown, hence the added one.
        EXPECT_EQ(sel.currentActive + 1, step.cards);
        EXPECT_EQ(s.shownCards(), step.cards);
        EXPECT_EQ(s.counter->text(), "Cards : " + std::to_string(step.cards));
        EXPECT_EQ(s.counter->color, kNormal);
    }
}

struct Mode {
    const char* name;
    Kind kind;
    // A pointer to the entry method lets the same loop press all three kinds of play button.
    void (SelectCards::*play)();
    int bg;
    int gamemode;
};
const Mode kModes[] = {
    {"FreeMode", Kind::Free, &SelectCards::FreeMode, 1, 0},
    {"EnterGame", Kind::Challenge, &SelectCards::EnterGame, 2, 1},
    {"IslandEnter", Kind::Island, &SelectCards::IslandEnter, 3, 3},
};

TEST(SelectCardsTest, EntriesChargeOneTicketPerCardOrRefuseChargingNothing) {
    struct Tickets {
        int held;
        bool accepted;
    };
    // Four cards are chosen each time: 5 tickets leave 1, 4 are an exact fit and leave 0, and 3
    // are one short.
    const Tickets cases[] = {{5, true}, {4, true}, {3, false}};
    for (const Mode& mode : kModes) {
        for (const Tickets& c : cases) {
            SCOPED_TRACE(std::string(mode.name) + " with " + std::to_string(c.held) + " tickets");
            SelectorScene s;
            s.f.store->setInt(data::keys::ticket, c.held);
            SelectCards& sel = s.build(mode.kind);
            sel.AddCard(+3);
            (sel.*mode.play)();

            const platform::Store& store = *s.f.store;
            if (c.accepted) {
                EXPECT_EQ(store.getInt(data::keys::bg), mode.bg);
                EXPECT_EQ(store.getInt(data::keys::ticketnumebr), 4);
                EXPECT_EQ(store.getInt(data::keys::ticket), c.held - 4);
                EXPECT_EQ(store.getInt(data::keys::gamemode), mode.gamemode);
                // FreeMode stores 0, which a missing key could also read as, so the key's presence
                // is checked as well as its value.
                EXPECT_TRUE(store.hasKey(data::keys::gamemode));
                EXPECT_EQ(s.pendingScene(), 3);
                EXPECT_EQ(s.counter->text(), "Cards : 4");
            } else {
                EXPECT_EQ(store.getInt(data::keys::ticket), c.held);
                // The keys must be absent, not just zero: a refusal leaves no part of an entry
                // behind.
                for (const char* key : {"bg", "ticketnumebr", "gamemode"}) EXPECT_FALSE(store.hasKey(key)) << key;
                EXPECT_EQ(s.pendingScene(), -1);
                EXPECT_EQ(s.counter->text(), "not enough tickets");
                EXPECT_EQ(s.counter->color, kRed);
                // The refusal message and its red colour last until the next card change, which
                // goes from the four cards still chosen to three.
                sel.AddCard(-1);
                EXPECT_EQ(s.counter->text(), "Cards : 3");
                EXPECT_EQ(s.counter->color, kNormal);
            }
            // Only the challenge and island games hand a pattern list to the game.
            if (mode.kind == Kind::Free)
                EXPECT_FALSE(store.hasKey(data::keys::data));
            else
                EXPECT_EQ(store.getString(data::keys::data), json(sel.challenges));
        }
    }
}

// No frame runs between the two presses, so the scene asked for by the first is still pending at
// the second. One charge of four takes 5 tickets to 1.
TEST(SelectCardsTest, ASecondPressBeforeTheSceneChangesChargesNothing) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        SelectorScene s;
        s.f.store->setInt(data::keys::ticket, 5);
        SelectCards& sel = s.build(mode.kind);
        sel.AddCard(+3);
        (sel.*mode.play)();
        (sel.*mode.play)();
        EXPECT_EQ(s.f.store->getInt(data::keys::ticket), 1);
    }
}

TEST(SelectCardsTest, AnEntryTheStoreCannotKeepStaysInTheMenu) {
    SelectorScene s;
    CommitFailingStore failing;
    failing.setInt(data::keys::ticket, 5);
    // Swapped in before the selector is built, so the selector works on the failing store from its
    // start.
    platform::setPrefs(&failing);
    SelectCards& sel = s.build(Kind::Free);
    // One card is chosen and five tickets are held, so the price cannot be the reason for staying
    // in the menu.
    sel.FreeMode();
    EXPECT_EQ(failing.getInt(data::keys::ticket), 5);
    EXPECT_FALSE(failing.hasKey(data::keys::gamemode));
    EXPECT_EQ(s.pendingScene(), -1);
    // The failing store is destroyed before the fixture, being declared after it, so the global
    // pointer must go back to the fixture's store first.
    platform::setPrefs(s.f.store.get());
}

TEST(SelectCardsTest, TheChallengeIsDrawnOnceShownAsTilesAndSavedOnPlay) {
    SelectorScene s;
    std::set<size_t> counts;
    std::set<int32_t> ids;
    bool repeated = false;
    // A fixed seed makes the 200 draws the same on each run, so the checks on what turned up
    // cannot fail by chance.
    platform::Random::seed(7);
    for (int i = 0; i < 200; ++i) {
        SelectCards& sel = s.build(Kind::Challenge);
        counts.insert(sel.challenges.size());
        ids.insert(sel.challenges.begin(), sel.challenges.end());
        EXPECT_EQ(s.tiles(), tilePaths(sel.challenges));
        EXPECT_EQ(sel.data.chal, sel.challenges);
        // A set drops duplicates, so it is smaller than the list exactly when a pattern repeats:
        // {4, 4, 7} gives 2 against 3.
        repeated =
            repeated || std::set<int32_t>(sel.challenges.begin(), sel.challenges.end()).size() < sel.challenges.size();
    }
    // Equality checks both sides: each length from 1 to 5 came up, and none outside that range
    // did. The pattern ids 1 to 12 are checked the same way below.
    EXPECT_EQ(counts, (std::set<size_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(repeated) << "no draw named a pattern twice";
    EXPECT_EQ(ids, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Drawing alone saves nothing; the list reaches the store when play is pressed.
    EXPECT_FALSE(s.f.store->hasKey(data::keys::data));

    // Closing and reopening the panel keeps the challenge; a refused entry still saves it.
    SelectCards& sel = s.build(Kind::Challenge);
    // A copy, because sel.challenges is the live list and would follow a redraw, hiding it from
    // the comparison.
    const List drawn = sel.challenges;
    s.root->setActive(false);
    s.f.frames(2);
    s.root->setActive(true);
    s.f.frames(2);
    EXPECT_EQ(sel.challenges, drawn);
    EXPECT_EQ(s.tiles(), tilePaths(drawn));
    // This test stores no tickets, so the entry is refused even for one card, yet the drawn list
    // is saved.
    sel.EnterGame();
    EXPECT_EQ(s.counter->text(), "not enough tickets");
    EXPECT_EQ(s.f.store->getString(data::keys::data), json(drawn));
}

// Stored levels count from zero and captions from one, so level 8 reads "Level 9". INT_MAX must
// read 2147483648, which does not fit a 32-bit int, and -4 reads "Level 1" but plays {1}, not
// level 0's {2}.
TEST(SelectCardsTest, TheIslandSelectorSavesAndShowsItsLevelsListWhenItStarts) {
    struct Case {
        int level;
        List ids;
        const char* caption;
    };
    // Levels past the table's end keep the last island's patterns.
    const Case cases[] = {
        {0, {2}, "Level 1"},
        {8, {5, 10, 13}, "Level 9"},
        {27, {2, 6, 9, 13}, "Level 28"},
        {28, {3, 6, 7, 13}, "Level 29"},
        {29, {3, 6, 7, 13}, "Level 30"},
        {30, {3, 6, 7, 13}, "Level 31"},
        {INT_MAX, {3, 6, 7, 13}, "Level 2147483648"},
        {-4, {1}, "Level 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SelectorScene s;
        // Stored before the build because the selector picks its list as it starts; the checks
        // below then pass without play being pressed.
        s.f.store->setInt(data::keys::level, c.level);
        SelectCards& sel = s.build(Kind::Island);
        EXPECT_EQ(sel.challenges, c.ids);
        EXPECT_EQ(s.f.store->getString(data::keys::data), json(c.ids));
        EXPECT_EQ(s.tiles(), tilePaths(c.ids));
        EXPECT_EQ(s.level->text(), c.caption);
    }
}

// The selector starts with 2 tickets in the store and the purchase comes later, so a count
// remembered from the start would refuse the second press.
TEST(SelectCardsTest, TheIslandSelectorCountsTheTicketsHeldWhenPlayIsPressed) {
    SelectorScene s;
    s.f.store->setInt(data::keys::ticket, 2);
    s.f.store->setInt(data::keys::coin, 100);
    SelectCards& island = s.build(Kind::Island);
    island.AddCard(+2);
    island.IslandEnter();
    EXPECT_EQ(s.pendingScene(), -1) << "two tickets do not pay for three cards";

    s.f.engine->createObject("Shop").add<menu::shopManager>().TicketBuy(80);
    // Fatal on failure, as the next sum rests on it: the purchase brings 2 tickets to 11, and
    // three cards then leave 8.
    ASSERT_EQ(s.f.store->getInt(data::keys::ticket), 11);
    island.IslandEnter();
    EXPECT_EQ(s.f.store->getInt(data::keys::ticket), 8);
    EXPECT_EQ(s.pendingScene(), 3);
}

// Both selectors live on one engine and write the same data key, so the one pressed last must
// write its own list again, not rely on what it saved at its start.
TEST(SelectCardsTest, TheIslandEntrySavesItsOwnPatternsOverARefusedChallenge) {
    SelectorScene s;
    s.f.store->setInt(data::keys::level, 0);
    s.f.store->setInt(data::keys::ticket, 1);
    SelectCards& island = s.build(Kind::Island);
    ASSERT_EQ(island.challenges, List{2});
    platform::Random::seed(3);
    SelectCards& challenge = s.build(Kind::Challenge);
    // If the draw were also {2}, the last check could not tell whose list was saved.
    ASSERT_NE(challenge.challenges, List{2});
    // Four cards against one ticket force the refusal. The island selector still has one card
    // chosen, which that ticket pays for.
    challenge.AddCard(+3);
    challenge.EnterGame();
    ASSERT_EQ(s.f.store->getString(data::keys::data), json(challenge.challenges))
        << "a refused challenge still saves its draw";

    island.IslandEnter();
    EXPECT_EQ(s.pendingScene(), 3);
    EXPECT_EQ(s.f.store->getString(data::keys::data), json({2})) << "the island game plays the island's patterns";
}

// The panels as the menu scene builds them, pressed where the player taps.
struct MenuPanelsTest : ::testing::Test {
    testing_support::EngineFixture f;
    menu::MenuManager* m = nullptr;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        // The values go into the store before the menu scene loads, so its components start with
        // them.
        f.store->setInt(data::keys::level, 8);
        f.store->setInt(data::keys::coin, 500);
        f.store->setInt(data::keys::ticket, 10);
        f.engine->loadSceneNow(1);
        f.frames(1);
        m = menu::MenuManager::menuManager;
        // A fatal failure here keeps the test body from running with a null manager.
        ASSERT_NE(m, nullptr);
    }
    // Builds the full path from the panel's own, so a child name shared by several panels finds
    // the one in this panel.
    Object& at(Object* panel, const std::string& child) {
        Object* o = f.engine->findPath(panel->path() + "/" + child);
        EXPECT_NE(o, nullptr) << child;
        return *o;
    }
    // Checks first that the button itself is what a touch at its position would hit, so a panel
    // lying over it fails the test. The frame afterwards lets the tap take effect.
    void tap(Object* panel, const std::string& child) {
        Object& o = at(panel, child);
        const platform::Vec3 p = o.worldPosition();
        EXPECT_EQ(f.engine->hitTest({p.x, p.y}), &o) << child << " is covered";
        f.engine->tap({p.x, p.y});
        f.frames(1);
    }
    size_t tileCount(Object* panel) {
        size_t n = 0;
        // Counts tiles visible through their whole parent chain, so a closed panel counts as none.
        for (const auto& t : at(panel, "Patterns").children()) n += t->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST_F(MenuPanelsTest, EachPanelShowsItsChoiceAndPlaysThroughItsButtons) {
    m->Challenges();
    f.frames(1);
    auto* challenge = m->Challenges_panel->get<SelectCards>();
    ASSERT_NE(challenge, nullptr);
    const auto& drawn = challenge->challenges;
    // Repeated patterns share a tile, so the number of distinct ids is expected, not the length of
    // the list.
    EXPECT_EQ(tileCount(m->Challenges_panel), std::set<int32_t>(drawn.begin(), drawn.end()).size());

    m->Islands();
    f.frames(1);
    EXPECT_EQ(tileCount(m->island_panl), 3u);  // level 8 plays the list 5, 10, 13
    // Opening the island panel is enough to save its list; no play button has been tapped yet.
    EXPECT_EQ(f.store->getString(data::keys::data), "{\"chal\":[5,10,13]}");

    Object* free = m->freelevel_panel;
    m->FreeLevel();
    f.frames(1);
    tap(free, "More");
    tap(free, "More");
    // From one card, two more and one fewer make two.
    tap(free, "Fewer");
    EXPECT_EQ(at(free, "Counter").get<platform::Text>()->text(), "Cards : 2");
    // Lowered while the panel is open: one ticket cannot pay for two cards, and the refusal must
    // also bring up the shop.
    f.store->setInt(data::keys::ticket, 1);
    tap(free, "Play");
    EXPECT_EQ(at(free, "Counter").get<platform::Text>()->text(), "not enough tickets");
    EXPECT_TRUE(m->shop_panel->activeInHierarchy());

    // The player closes the shop, opens the free game again and plays with the cards chosen.
    f.store->setInt(data::keys::ticket, 10);
    m->closeAll();
    m->FreeLevel();
    f.frames(1);
    // The choice of two cards outlives closing and reopening the panel, so 10 tickets become 8.
    tap(free, "Play");
    // The frame inside tap() has already carried out the scene change, so the active scene is
    // checked here, not the pending one.
    EXPECT_EQ(f.engine->activeScene(), 3);
    EXPECT_EQ(f.store->getInt(data::keys::ticket), 8);
    EXPECT_EQ(f.store->getInt(data::keys::ticketnumebr), 2);
    EXPECT_EQ(f.store->getInt(data::keys::gamemode), 0);
}

}  // namespace
