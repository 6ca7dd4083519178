// The menu's shops, collections and timed pieces in the real menu scene: the map shop, the avatar
// and trophy lists, the gift countdown, the island path and the balloons; the Classic entry and the
// settings switches; and the layout of every screen of the menu.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "effects/Balloon.hpp"
#include "effects/BallounSpawner.hpp"
#include "menu/AvatarHandeler.hpp"
#include "menu/ButtonsID.hpp"
#include "menu/LevelManager.hpp"
#include "menu/MapSelect.hpp"
#include "menu/MenuManager.hpp"
#include "menu/TimerForReward.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/AdService.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/MenuCollections.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/StoreSwitch.hpp"
#include "support/TestSupport.hpp"

using menu::MenuManager;
using platform::Object;

namespace {

using testing_support::shown;
using testing_support::spritePath;

// Drives the real menu over a store the test can edit, with a calendar clock and an event record
// of its own. SetUp installs these before a scene is loaded, visit() builds the menu, and the
// helpers then act through the engine's hit test and pointer calls as a finger would. Assertions
// read both the components on screen and the stored keys, since most actions must change the two
// together.
struct MenuCollectionsTest : ::testing::Test {
    testing_support::EngineFixture f;
    // The calendar clock the countdown reads, moved by hand.
    int64_t now = 2'000'000'000;

    void SetUp() override {
        platform::Events::setRecording(true);
        // Throws away events recorded earlier, so that clip counts start from this test.
        platform::Events::take();
        // The lambda captures the fixture, so changing now moves the clock at once, without
        // another call. TearDown has to remove it before the fixture is destroyed.
        platform::setWallClock([this] { return now; });
        scenes::registerAll(*f.engine);
        platform::offlineAds().behaviour().fillRate = 0;
        // A player who has been here before (the return bonus adds 100 coins at each visit).
        f.store->setInt(data::keys::level, 1);
        f.store->setInt(data::keys::ticket, 10);
        f.store->setInt(data::keys::coin, 0);
        // This is the number of avatars owned, not the chosen one: the list shows heads 0 to 4 and
        // then the buy entry. The chosen head is kept under avatarID.
        f.store->setInt(data::keys::avatar, 5);
    }
    // Clears the process-wide clock and event recorder, which would otherwise carry over into the
    // next test.
    void TearDown() override {
        platform::setWallClock({});
        platform::Events::take();
        platform::Events::setRecording(false);
    }
    // Builds the menu scene anew and runs its first frame. References taken from an earlier visit
    // no longer belong to the current scene, so tests fetch components again after calling it. The
    // visit also pays the 100-coin return bonus, which is why tests that need an exact balance set
    // it afterwards.
    MenuManager& visit() {
        f.engine->loadSceneNow(1);
        f.frames(1);
        EXPECT_NE(MenuManager::menuManager, nullptr);
        return *MenuManager::menuManager;
    }
    // The program ends and starts again on the same save.
    void restart() {
        // Destroying the old engine first keeps two from being alive together: the assignment
        // alone would build the new engine before releasing the old one. The store is left alone,
        // and that is what makes this the same save.
        f.engine.reset();
        f.engine = std::make_unique<platform::Engine>(f.resources, f.audio);
        // Scenes are registered on an engine, so the new one starts without them.
        scenes::registerAll(*f.engine);
    }
    Object& at(const std::string& path) {
        Object* o = f.engine->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = at(path).get<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // A player's tap on the object at path, through the hit test.
    void tap(const std::string& path) {
        const platform::Vec3 p = at(path).worldPosition();
        // Checking the hit first makes a covered button fail under its own path, and nothing is
        // pressed in its place. ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_EQ(f.engine->hitTest({p.x, p.y}), &at(path)) << path << " is covered";
        f.engine->tap({p.x, p.y});
        f.frames(1);
    }
    // A finger drawn sideways by dx across the object at path.
    void drag(const std::string& path, float dx) {
        // The start point is taken once, before the press, because the object itself may move with
        // the list during the drag.
        const platform::Vec3 p = at(path).worldPosition();
        f.engine->pointerDown({p.x, p.y});
        // Eight even moves, 37.5 units each for a dx of 300, with no frame in between. No time
        // passes, so the list sees a drag and does not glide on after release.
        for (int i = 1; i <= 8; ++i) f.engine->pointerMove({p.x + dx * static_cast<float>(i) / 8, p.y});
        f.engine->pointerUp({p.x + dx, p.y});
        f.frames(1);
    }
    // Taking events empties the recorder, so they are gathered in the fixture first and counted
    // there. The result is the total since the test began, not since the last call, and a caller
    // interested in one action compares two totals.
    int clipsPlayed(const std::string& clip) {
        for (auto& e : platform::Events::take()) events.push_back(e);
        int n = 0;
        // The empty defaults let events without a kind or clip pass through uncounted.
        for (const auto& e : events) n += e.value("kind", "") == "clip" && e.value("clip", "") == clip ? 1 : 0;
        return n;
    }
    std::vector<nlohmann::json> events;
};

// ---------------------------------------------------------------- map shop

TEST_F(MenuCollectionsTest, BrowsingTheMapsShowsPriceLockAndCaptionAndStopsAtBothEnds) {
    MenuManager& m = visit();
    auto& shop = component<menu::MapSelect>("Background");
    auto& bg = component<platform::Image>("Background");
    EXPECT_EQ(shop.mapId, 0);
    EXPECT_EQ(shop.apply->text(), "Default");
    EXPECT_TRUE(shop.checks->activeSelf());
    EXPECT_FALSE(shop.lock_png->activeSelf());
    EXPECT_EQ(spritePath(&bg), "maps/maps (0)");
    ASSERT_GE(shop.maxMaps, 2) << "the build bakes the maps";

    m.MapPanel();
    f.frames(1);
    tap("MapPanel/Right");
    EXPECT_EQ(shop.mapId, 1);
    EXPECT_EQ(shop.apply->text(), "buy");
    // A map costs its number times 28: map 1 is 28, map 3 is 84 and map 4 is 112.
    EXPECT_EQ(shop.cost->text(), "28");
    EXPECT_TRUE(shown(shop.lock_png));
    EXPECT_FALSE(shown(shop.checks));
    EXPECT_EQ(spritePath(shop.map), "maps/maps (1)");
    EXPECT_EQ(spritePath(&bg), "maps/maps (1)") << "the map in view stands behind the panel";

    tap("MapPanel/Left");
    EXPECT_EQ(shop.mapId, 1) << "map 0 can be left but not browsed back to";
    // The two swipes are the step right and the refused step left.
    EXPECT_EQ(clipsPlayed("sfx/swipe"), 2) << "a refused step still swipes";

    // From map 1, maxMaps - 1 steps reach the last map, so three steps are left over and must be
    // refused without wrapping round or running past the pictures.
    for (int i = 0; i < shop.maxMaps + 2; ++i) shop.select(true);
    EXPECT_EQ(shop.mapId, shop.maxMaps);
    EXPECT_EQ(spritePath(shop.map), "maps/maps (" + std::to_string(shop.maxMaps) + ")");
    EXPECT_EQ(shop.cost->text(), std::to_string(shop.maxMaps * 28));

    m.closeAll();
    f.frames(1);
    // Browsing changed the menu's background as a preview and nothing was applied, so closing has
    // to restore map 0.
    EXPECT_EQ(spritePath(&bg), "maps/maps (0)") << "closing the shop puts the applied map back";
}

TEST_F(MenuCollectionsTest, AMapBoughtWithExactlyItsPriceIsAppliedByASecondPress) {
    MenuManager& m = visit();
    auto& shop = component<menu::MapSelect>("Background");
    m.MapPanel();
    f.frames(1);
    // Set after the visit, since the return bonus would otherwise be added to it. 84 is 3 x 28,
    // exactly the price of map 3, which checks that an equal balance is enough.
    f.store->setInt(data::keys::coin, 84);
    for (int i = 0; i < 3; ++i) shop.select(true);

    tap("MapPanel/Action");
    EXPECT_EQ(f.store->getInt(data::keys::coin), 0);
    // Ownership is stored under "map" followed by the number, apart from mapID, which holds the
    // applied map.
    EXPECT_EQ(f.store->getInt("map3"), 1);
    EXPECT_EQ(m.coin_text->text(), "0");
    EXPECT_EQ(shop.apply->text(), "apply");
    EXPECT_FALSE(shown(shop.lock_png));
    EXPECT_TRUE(shown(shop.lock_animation));
    EXPECT_EQ(f.store->getInt(data::keys::mapID), 0) << "a purchase does not apply the map";
    // The unlock animation is visible right after the purchase and must have gone about a second
    // later.
    f.advance(1.05);
    EXPECT_FALSE(shown(shop.lock_animation));

    tap("MapPanel/Action");
    EXPECT_EQ(f.store->getInt(data::keys::mapID), 3);
    EXPECT_EQ(shop.apply->text(), "Default");
    EXPECT_TRUE(shown(shop.checks));
    // Buying and applying may already have played this clip, so the count so far is the baseline
    // for the press that must do nothing.
    const int unlocks = clipsPlayed("sfx/unlock");
    tap("MapPanel/Action");
    EXPECT_EQ(clipsPlayed("sfx/unlock"), unlocks) << "the applied map is not applied twice";

    shop.select(true);
    EXPECT_EQ(shop.apply->text(), "buy");
    tap("MapPanel/Action");
    // The balance is 0 after the first purchase, so the refusal must leave both the ownership key
    // and the lock as they were.
    EXPECT_EQ(f.store->getInt("map4"), 0) << "112 coins are not there: nothing happens";
    EXPECT_TRUE(shown(shop.lock_png));
    shop.select(false);
    // Browsing back onto the applied map writes this label in lower case, while applying it wrote
    // "Default". The comparison is case-sensitive, so changing either spelling in the shop means
    // changing it here too.
    EXPECT_EQ(shop.apply->text(), "default");

    m.closeAll();
    visit();
    EXPECT_EQ(spritePath(&component<platform::Image>("Background")), "maps/maps (3)")
        << "the applied map is the menu's background at the next visit";
    // The component is fetched again because the second visit made a new one. Its starting map
    // comes from the stored mapID.
    EXPECT_EQ(component<menu::MapSelect>("Background").mapId, 3);
}

TEST_F(MenuCollectionsTest, TheDefaultMapNeedsNoPurchaseAndARefusedWriteSellsNothing) {
    MenuManager& m = visit();
    auto& shop = component<menu::MapSelect>("Background");
    m.MapPanel();
    f.frames(1);
    tap("MapPanel/Action");
    EXPECT_EQ(shop.apply->text(), "Default");
    // Map 0 is usable without an ownership key, and pressing its button must not create one or
    // cost anything. The 100 coins are just the visit's bonus.
    EXPECT_FALSE(f.store->hasKey("map0"));
    EXPECT_EQ(f.store->getInt(data::keys::coin), 100);

    testing_support::CommitFailingStore failing;
    // With 500 coins against a price of 28, money cannot be the reason for the refusal, which
    // leaves the failed commit.
    failing.setInt(data::keys::coin, 500);
    platform::setPrefs(&failing);
    shop.select(true);
    shop.BuyThis();
    // The purchase must take effect as a whole or not at all: the map stays unowned and the coins
    // stay unspent, and the label still offers the sale.
    EXPECT_EQ(failing.getInt("map1"), 0);
    EXPECT_EQ(failing.getInt(data::keys::coin), 500);
    EXPECT_EQ(shop.apply->text(), "buy");
    // The failing store is a local of this test, so the preferences must point back at the
    // fixture's store before it goes out of scope.
    platform::setPrefs(f.store.get());
}

// ---------------------------------------------------------------- collections

// A list built on its own: a container, the list and its count.
std::vector<std::string> buildList(testing_support::EngineFixture& f, bool avatars, int count, int cap) {
    // No menu scene is loaded here, so the entry templates the list creates its items from have to
    // be registered by hand.
    scenes::registerCollectionTemplates(*f.engine);
    f.store->setInt(avatars ? "avatar" : "trophy", count);
    Object& root = f.engine->createObject("List");
    Object& box = root.createChild("Box");
    // The fields are filled in after the component is added but before the first frame, and it is
    // that frame that builds the entries. Anything set later would miss the build.
    auto& list = root.add<menu::AvatarHandeler>();
    list.isAvatar = avatars;
    list.playerpref_tag = avatars ? "avatar" : "trophy";
    list.avatarIcon = avatars ? "menu/avatarEntry" : "menu/trophyEntry";
    list.parent = &box;
    list.maxavatarNumber = cap;
    f.frames(1);
    std::vector<std::string> pictures;
    // Returns the picture paths in child order, so a caller checks the choice of items and their
    // order in one comparison.
    for (const auto& e : box.children()) pictures.push_back(e->get<menu::ButtonsID>()->sprite->path);
    return pictures;
}

TEST(CollectionListTest, ShowsItsItemsUpToTheCapAndTheBuyEntryWhileAvatarsAreLeft) {
    struct Case {
        bool avatars;
        int count;
        int cap;
        std::vector<int> items;
        bool buy;
    };
    // Avatars show as many items as are owned, so a count of 5 gives 0 to 4. Trophies show one
    // more, 0 to 5. The cap cuts avatars at cap items but trophies at number cap: a cap of 3 still
    // shows 0 to 3.
    const Case cases[] = {
        {true, 5, 15, {0, 1, 2, 3, 4}, true},
        {true, 0, 15, {}, true},
        {true, 20, 15, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, false},  // cut; every avatar owned
        {false, 5, 60, {0, 1, 2, 3, 4, 5}, false},
        {false, 0, 60, {0}, false},
        {false, 9, 3, {0, 1, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.avatars ? "avatars " : "trophies ") + std::to_string(c.count) + " cap " + std::to_string(c.cap));
        testing_support::EngineFixture f;
        std::vector<std::string> want;
        for (int i : c.items)
            want.push_back((c.avatars ? "avatar/head (" : "trophy/trophy (") + std::to_string(i) + ")");
        // The buy entry comes after the owned avatars and is dropped once the count reaches the
        // cap, when none is left to sell.
        if (c.buy) want.push_back("avatar/buy");
        EXPECT_EQ(buildList(f, c.avatars, c.count, c.cap), want);
    }
}

TEST(CollectionListTest, TrophiesGrowAtTheMarkerAndKeepTheirScaleFarFromIt) {
    testing_support::EngineFixture f;
    // The marker distance is held in statics shared by the entries. Clearing the flag makes the
    // entry measure this test's markers, not ones remembered from an earlier scene.
    menu::ButtonsID::isSet = false;
    f.engine->createObject("anchrMax").localPosition = {100, 0, 0};
    f.engine->createObject("anchrMin").localPosition = {-100, 0, 0};
    // A trophy count of 0 still gives one entry, the single item this test moves about.
    buildList(f, false, 0, 10);
    Object& entry = *f.engine->findPath("List/Box")->children()[0];
    entry.setActive(true);
    struct Step {
        float x;
        float scale;
    };
    // dist is 200: at the marker 1.3, half of dist away 0.8, 1.2 dist or more away the last scale stays.
    for (const Step& s : {Step{100, 1.3f}, Step{0, 0.8f}, Step{-140, 0.8f}, Step{340, 0.8f}, Step{300, 0.3f}}) {
        // The expected values follow 1.3 - distance / 200 from the marker at x 100: x 0 gives 1.3
        // - 0.5 = 0.8 and x 300 gives 0.3. The order of the steps matters, because at -140 and
        // 340, both 240 away, the entry must keep the 0.8 set at x 0.
        entry.localPosition.x = s.x;
        f.frames(1);
        EXPECT_NEAR(entry.localScale.x, s.scale, 1e-4) << "at x " << s.x;
    }
    EXPECT_FLOAT_EQ(menu::ButtonsID::dist, 200);
    menu::ButtonsID::isSet = false;  // the menu's own markers for later tests in this run
}

TEST_F(MenuCollectionsTest, PickingAnAvatarChangesEveryHeadAndTheBuyEntrySellsTheNext) {
    MenuManager& m = visit();
    EXPECT_EQ(spritePath(&component<platform::Image>("PlayerHead")), "avatar/head (0)");
    tap("PlayerHead");
    ASSERT_TRUE(shown(m.collection_panel));
    Object& content = at("CollectionPanel/Avatars/Content");
    ASSERT_EQ(content.children().size(), 6u) << "five avatars and the buy entry";

    // Entries are numbered from 0, so the third child stands for avatar 2. Both heads must change
    // at once, without another visit.
    tap(content.children()[2]->path());
    EXPECT_EQ(f.store->getInt(data::keys::avatarID), 2);
    EXPECT_EQ(spritePath(&component<platform::Image>("PlayerHead")), "avatar/head (2)");
    EXPECT_EQ(spritePath(&component<platform::Image>("CollectionPanel/Head")), "avatar/head (2)");

    // The buy entry lies beyond the right edge; a drag brings it in and presses nothing.
    Object& buyEntry = *content.children()[5];
    EXPECT_FALSE(shown(&buyEntry));
    // The drag starts on avatar 1 while avatar 2 is chosen. If it were taken for a tap, the stored
    // avatar would become 1 and the next check would fail.
    drag(content.children()[1]->path(), -300);
    EXPECT_EQ(f.store->getInt(data::keys::avatarID), 2) << "a drag is not a tap";
    ASSERT_TRUE(shown(&buyEntry));
    EXPECT_EQ(buyEntry.getInChildren<platform::Text>()->text(), "150");

    // One coin short of the price of 150, to pin the limit from below; the later purchase uses
    // exactly 150.
    f.store->setInt(data::keys::coin, 149);
    tap(buyEntry.path());
    EXPECT_EQ(f.store->getInt(data::keys::avatar), 5);
    EXPECT_EQ(m.announcment_text->text(), "not enough coins");
    EXPECT_TRUE(shown(m.shop_panel)) << "the menu's refusal";

    // The refusal left the shop panel in front, so the collection has to be opened again before
    // the buy entry can be tapped.
    m.CollectionPanel();
    f.frames(1);
    f.store->setInt(data::keys::coin, 150);
    tap(buyEntry.path());
    f.frames(2);
    EXPECT_EQ(f.store->getInt(data::keys::avatar), 6);
    EXPECT_EQ(f.store->getInt(data::keys::coin), 0);
    // Six avatars and the buy entry. The list is rebuilt in the same visit: the new head 5 takes
    // the buy entry's old place, and the buy entry moves to the end.
    ASSERT_EQ(content.children().size(), 7u);
    EXPECT_EQ(content.children()[5]->get<menu::ButtonsID>()->sprite->path, "avatar/head (5)");
    EXPECT_TRUE(content.children()[6]->get<menu::ButtonsID>()->buy);
}

TEST_F(MenuCollectionsTest, TheTrophyCarouselShowsOneMoreTrophyAtTheNextVisit) {
    f.store->setInt(data::keys::trophy, 5);
    MenuManager& m = visit();
    m.CollectionPanel();
    f.frames(2);
    Object& content = at("CollectionPanel/Trophies/Content");
    EXPECT_EQ(content.children().size(), 6u);
    // The first trophy starts in the carousel's middle, at its largest.
    EXPECT_NEAR(content.children()[0]->localScale.x, 1.3f, 1e-3);
    // Brings the second trophy near the middle. The tolerance below is wider than for the first
    // trophy because the drag need not stop exactly on the marker.
    drag("CollectionPanel/Trophies", -110);
    f.frames(1);
    EXPECT_NEAR(content.children()[1]->localScale.x, 1.3f, 0.05f);
    EXPECT_LT(content.children()[0]->localScale.x, 1.0f);

    // The wheel's reward is taken while this menu is open, and the longer list is checked after a
    // fresh visit: a count of 6 gives 7 entries.
    m.wheelreward();
    f.advance(0.5);
    m.closeAll();
    visit().CollectionPanel();
    f.frames(1);
    EXPECT_EQ(at("CollectionPanel/Trophies/Content").children().size(), 7u);
}

TEST(SidewaysListTest, ADragFollowsTheFingerASwipeGlidesOnAndBothStopAtTheEnds) {
    testing_support::EngineFixture f;
    Object& list = f.engine->createObject("List");
    list.size = {400, 100};
    auto& scroll = list.add<platform::ScrollRect>();
    scroll.content = &list.createChild("Content");
    // Ten entries 100 apart make 1000 units of content in a view 400 wide, so the furthest scroll
    // is 1000 - 400 = 600.
    scroll.spacing = 100;
    for (int i = 0; i < 10; ++i) scroll.content->createChild("E" + std::to_string(i));
    f.frames(1);
    // Plays one press through the given x positions. With frameEach a frame passes after each
    // move, so the movement has a speed and the release can glide; without it the same moves are a
    // plain drag.
    auto finger = [&](std::initializer_list<float> xs, bool frameEach) {
        auto it = xs.begin();
        f.engine->pointerDown({*it, 0});
        for (++it; it != xs.end(); ++it) {
            f.engine->pointerMove({*it, 0});
            if (frameEach) f.frames(1);
        }
        f.engine->pointerUp({*(xs.end() - 1), 0});
        f.frames(1);
    };
    finger({0, -10, -150}, false);  // a drag: no time passes between its moves
    // The content must cover the whole way from the press, including the first 10 units in which
    // the gesture might still have been a tap.
    EXPECT_FLOAT_EQ(scroll.scrolled(), 150) << "the slop counts too";
    f.frames(30);
    EXPECT_FLOAT_EQ(scroll.scrolled(), 150) << "a drag does not glide";
    EXPECT_FALSE(scroll.content->children()[0]->activeSelf()) << "slid out of view";
    EXPECT_TRUE(scroll.content->children()[3]->activeSelf());

    finger({0, -20, -40, -60}, true);  // a swipe: 20 units a frame
    // Read one frame after the release, as finger() runs that frame itself. The glide is measured
    // from here.
    const float released = scroll.scrolled();
    f.frames(10);
    EXPECT_GT(scroll.scrolled(), released + 50) << "it glides on";
    f.advance(5);
    // Five seconds are ample for the glide to die out. Reading the position again a second later
    // shows that it has stopped and not merely slowed.
    const float stopped = scroll.scrolled();
    EXPECT_GT(stopped, released + 200);
    f.advance(1);
    EXPECT_FLOAT_EQ(scroll.scrolled(), stopped) << "and slows to a stop";
    finger({0, -20, -40, -60, -80, -100, -120}, true);
    f.advance(5);
    EXPECT_FLOAT_EQ(scroll.scrolled(), 600) << "a glide ends at the far end";
    // Dragging back by 900 is more than the 600 there is to scroll, so the list must hold at 0 and
    // not go negative.
    finger({0, 900}, false);
    EXPECT_FLOAT_EQ(scroll.scrolled(), 0);
}

// ---------------------------------------------------------------- gift countdown

TEST_F(MenuCollectionsTest, TheCountdownStartsFromTheStoredTimeAndTicksOnceASecond) {
    struct Case {
        bool present;
        int stored;
        const char* first;
        const char* second;
        int storedAfter;
    };
    // A whole countdown is 29000 seconds, or 08:03:20, so the first tick reads 08:03:19. Without a
    // stored clock reading, a remainder of 10 or less starts a new countdown, and 11 is the
    // smallest shown here to run on.
    const Case cases[] = {
        {false, 0, "08:03:19", "08:03:18", 29000},
        {true, 10, "08:03:19", "08:03:18", 29000},
        {true, 11, "00:00:10", "00:00:09", 11},
        {true, 400000, "08:03:19", "08:03:18", 29000},  // never more than a whole countdown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present ? std::to_string(c.stored) : "absent");
        f.store = platform::makeMemoryStore();
        // The assignment above destroyed the previous store, so the preferences must be pointed at
        // the new one before anything reads them.
        platform::setPrefs(f.store.get());
        f.store->setInt(data::keys::level, 1);
        if (c.present) f.store->setInt(data::keys::timeleft, c.stored);
        visit();
        auto& timer = component<menu::TimerForReward>("TimerForReward");
        EXPECT_EQ(f.store->getInt(data::keys::timeleft), c.storedAfter);
        f.advance(1.0);
        EXPECT_EQ(timer.timertxt->text(), c.first);
        f.advance(1.0);
        EXPECT_EQ(timer.timertxt->text(), c.second);
        // Two seconds make exactly two ticks, whatever the number of frames.
        EXPECT_EQ(timer.counter, 2);
    }
}

TEST_F(MenuCollectionsTest, TheLabelFadesInDriftsAndFromItsTwentiethTickFadesOutAndGoes) {
    visit();
    auto& timer = component<menu::TimerForReward>("TimerForReward");
    const float y0 = timer.object().localPosition.y;
    f.advance(1.5);
    // Halfway through the fade-in the label is neither hidden nor solid. The wide bounds leave
    // room for the exact frame.
    EXPECT_GT(timer.alpha, 0.3f);
    EXPECT_LT(timer.alpha, 0.7f);
    f.advance(18.0);
    EXPECT_FLOAT_EQ(timer.alpha, 1.0f);
    // 19.5 seconds have passed, just short of the twentieth tick, so the fade-out must not have
    // begun. The drift below is checked over the same 19.5 seconds.
    EXPECT_FALSE(timer.countdownstart);
    EXPECT_NEAR(timer.object().localPosition.y - y0, timer.speed * 19.5f, 0.1f);
    f.advance(1.0);
    EXPECT_TRUE(timer.countdownstart);
    // Twenty ticks from 29000 leave 28980 seconds, which is 08:03:00.
    EXPECT_EQ(timer.timertxt->text(), "08:03:00");
    f.advance(1.5);
    EXPECT_LT(timer.alpha, 0.7f);
    EXPECT_NE(f.engine->findPath("TimerForReward"), nullptr);
    f.advance(2.0);
    EXPECT_EQ(f.engine->findPath("TimerForReward"), nullptr) << "gone about three seconds after the 20th tick";
}

TEST_F(MenuCollectionsTest, TheCountdownRunsOnWhileTheMenuIsClosedAndAcrossARestart) {
    visit();
    // Thirty seconds of frames pass while the calendar clock stands still. The later check expects
    // 60 seconds gone, not 90, so time counted by frames must not be added in.
    f.advance(30);
    f.engine->loadSceneNow(3);  // into a game and back
    f.frames(1);
    now += 60;
    visit();
    // A pointer and not a reference, because it has to be aimed at a new component after each
    // visit.
    auto* timer = &component<menu::TimerForReward>("TimerForReward");
    EXPECT_EQ(timer->timeLeft, 29000 - 60) << "the calendar clock counts, not the frames";

    now += 1000;
    restart();
    visit();
    timer = &component<menu::TimerForReward>("TimerForReward");
    EXPECT_EQ(timer->timeLeft, 29000 - 1060);
    f.advance(1.0);
    // 29000 - 1060 leaves 27940 seconds, and one tick later 27939 is 07:45:39.
    EXPECT_EQ(timer->timertxt->text(), "07:45:39");

    // A clock set back gives no time back.
    now -= 100000;
    restart();
    visit();
    // The remainder stays at its last value: a negative elapsed time must neither lengthen the
    // countdown nor end it.
    EXPECT_EQ(component<menu::TimerForReward>("TimerForReward").timeLeft, 29000 - 1060);
}

TEST_F(MenuCollectionsTest, AtZeroTheGiftWaitsForATapThatPaysItAndStartsAgain) {
    f.store->setInt(data::keys::timeleft, 3);
    // The stored reading equals the current time, so nothing has elapsed and the 3 seconds stand.
    // Without this key so small a remainder would start a whole new countdown.
    f.store->setString(data::keys::timeclock, std::to_string(now));
    MenuManager& m = visit();
    auto& timer = component<menu::TimerForReward>("TimerForReward");
    EXPECT_FALSE(timer.giftButton->enabled) << "no tap is taken while counting";
    f.advance(3.0);
    EXPECT_TRUE(timer.giftReady);
    EXPECT_EQ(timer.timertxt->text(), "Gift ready!");
    // Well past the twentieth tick, at which a label that is still counting fades out and is
    // removed.
    f.advance(30);
    ASSERT_NE(f.engine->findPath("TimerForReward"), nullptr) << "a due gift stays on screen";

    tap("TimerForReward");
    // The 10 tickets of SetUp plus the gift of 5. The store, the counter and the announcement must
    // agree.
    EXPECT_EQ(f.store->getInt(data::keys::ticket), 15);
    EXPECT_EQ(m.ticket_text->text(), "15");
    EXPECT_TRUE(shown(m.unlocked_panel));
    EXPECT_EQ(m.unlocked_text->text(), "+ 5 tickets");
    EXPECT_EQ(clipsPlayed("sfx/reward"), 1);
    EXPECT_FALSE(timer.giftReady);
    EXPECT_EQ(f.store->getInt(data::keys::timeleft), 29000);
    f.advance(1.0);
    EXPECT_EQ(timer.timertxt->text(), "08:03:19");
    // Calls the handler directly, without the button, so the refusal has to come from the
    // component's own state.
    timer.Claim();
    EXPECT_EQ(f.store->getInt(data::keys::ticket), 15) << "one gift per countdown";
}

// ---------------------------------------------------------------- island path

TEST_F(MenuCollectionsTest, TheIslandPathShowsTheIslandsReachedAndThePointer) {
    struct Case {
        int island;  // 0: absent
        float progress;
        std::vector<bool> pressable;
        std::vector<float> fills;
        int pointerOn;  // -1: none
    };
    // The stored island counts from 1 and the arrays from 0. Island 3 at 0.4 gives two full
    // segments, a third filled to 0.4 and the pointer at index 2. On the last island the segments
    // are full whatever the progress, and there is no pointer.
    const Case cases[] = {
        {0, 0.0f, {true, false, false, false, false, false}, {0, 0, 0, 0, 0, 0}, 0},
        {3, 0.4f, {true, true, true, false, false, false}, {1, 1, 0.4f, 0, 0, 0}, 2},
        {5, 0.7f, {true, true, true, true, true, false}, {1, 1, 1, 1, 0.7f, 0}, 4},
        {6, 0.5f, {true, true, true, true, true, true}, {1, 1, 1, 1, 1, 1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("island " + std::to_string(c.island));
        f.store = platform::makeMemoryStore();
        platform::setPrefs(f.store.get());
        f.store->setInt(data::keys::level, 1);
        if (c.island) f.store->setInt(data::keys::island, c.island);
        f.store->setFloat(data::keys::levelProgress, c.progress);
        MenuManager& m = visit();
        tap("IslandButton");
        ASSERT_TRUE(shown(m.island_path));
        auto& path = component<menu::LevelManager>("IslandPathPanel");
        // Opening the path on a save without the key writes island 1, so later readers find a
        // value.
        EXPECT_EQ(f.store->getInt(data::keys::island), c.island ? c.island : 1);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(path.islands[i]->interactable, c.pressable[i]) << "island " << i;
            EXPECT_NEAR(path.wayPoints[i]->fillAmount, c.fills[i], 1e-5) << "segment " << i;
            // An island has one child of its own, so a second child is the pointer.
            const bool pointer = at("IslandPathPanel/Island" + std::to_string(i)).children().size() > 1;
            EXPECT_EQ(pointer, i == c.pointerOn) << "pointer on island " << i;
        }
        // A reached island opens the island game; one ahead takes the tap and does nothing.
        tap("IslandPathPanel/Island0");
        EXPECT_TRUE(shown(m.island_panl));
        // Entering an island replaced the path panel, so it is opened again for the tap on an
        // island not yet reached.
        m.IslandPath();
        f.frames(1);
        // With island 6 reached, Island5 is open too, so there is no island ahead to refuse the
        // tap.
        if (c.island != 6) {
            tap("IslandPathPanel/Island5");
            EXPECT_TRUE(shown(m.island_path));
            EXPECT_FALSE(shown(m.island_panl));
        }
    }
}

// ---------------------------------------------------------------- balloons

TEST_F(MenuCollectionsTest, EachSpawnerLetsOneBalloonRiseAcrossTheScreenAndGo) {
    visit();
    std::vector<effects::BallounSpawner*> spawners;
    f.engine->forEachObject([&](Object& o) {
        if (auto* s = o.get<effects::BallounSpawner>()) spawners.push_back(s);
    });
    ASSERT_GE(spawners.size(), 2u);
    // Balloons are children of their spawner, so the child count is the number in flight.
    auto balloons = [&](effects::BallounSpawner* s) { return s->object().children().size(); };
    f.advance(1.95);
    for (auto* s : spawners) EXPECT_EQ(balloons(s), 0u) << "not before 2 seconds";
    f.advance(3.1);
    for (auto* s : spawners) EXPECT_EQ(balloons(s), 1u) << "by 5 seconds, exactly one";
    // This reference is good only while the balloon lives. It must not be used after the 25-second
    // advance below, by which time the balloon has been removed.
    Object& b = *spawners[0]->object().children()[0];
    const float y = b.worldPosition().y;
    f.frames(30);
    EXPECT_GT(b.worldPosition().y, y) << "it rises";
    f.advance(25);
    for (auto* s : spawners) EXPECT_EQ(balloons(s), 0u) << "removed once above the screen, never spawned again";
}

// ---------------------------------------------------------------- Classic entry and switches

TEST_F(MenuCollectionsTest, TheClassicEntryPlaysOneCardForOneTicketOnTheAutomaticCard) {
    MenuManager& m = visit();
    tap("ClassicButton");
    ASSERT_TRUE(shown(m.classic_panel));
    tap("ClassicPanel/AutoDaub");
    EXPECT_EQ(f.store->getInt(data::keys::automatic), 1);
    tap("ClassicPanel/Play");
    EXPECT_EQ(f.store->getInt(data::keys::classic), 1);
    EXPECT_EQ(f.store->getInt(data::keys::bg), 1);
    EXPECT_EQ(f.store->getInt(data::keys::ticketnumebr), 1);
    EXPECT_EQ(f.store->getInt(data::keys::gamemode), 0);
    // One of the 10 tickets is spent on entry, and the engine goes to the transition scene, not
    // straight into the game.
    EXPECT_EQ(f.store->getInt(data::keys::ticket), 9);
    EXPECT_EQ(f.engine->activeScene(), 3);

    // The other entries say that theirs is no Classic game; with no ticket, nothing is entered.
    f.store->setInt(data::keys::ticket, 0);
    // The menu is built again here, so the code below reaches it through the static pointer: m
    // belongs to the earlier visit.
    visit().Classic();
    f.frames(1);
    tap("ClassicPanel/Play");
    EXPECT_EQ(f.engine->activeScene(), 1);
    EXPECT_EQ(MenuManager::menuManager->announcment_text->text(), "not enough tickets");
    f.store->setInt(data::keys::ticket, 4);
    MenuManager::menuManager->FreeLevel();
    f.frames(1);
    tap("FreeGamePanel/Play");
    // The first entry left classic at 1. A free game must write 0 over it, or the next game would
    // start as a Classic one.
    EXPECT_EQ(f.store->getInt(data::keys::classic), 0);
}

TEST_F(MenuCollectionsTest, SettingsSwitchesShowAndStoreTheirKeys) {
    struct Case {
        const char* key;
        const char* path;
        int stored;  // -1: absent
        bool shownOn;
        int afterTap;
    };
    // The cases with -1 leave the key out to show the default: voice and hints start on, the
    // automatic card starts off. The first tap must then store the opposite of what was shown.
    const Case cases[] = {
        {data::keys::voice, "SettingsPanel/VoiceSwitch", -1, true, 0},
        {data::keys::voice, "SettingsPanel/VoiceSwitch", 0, false, 1},
        {data::keys::hints, "SettingsPanel/HintsSwitch", -1, true, 0},
        {data::keys::hints, "SettingsPanel/HintsSwitch", 0, false, 1},
        {data::keys::automatic, "ClassicPanel/AutoDaub", -1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " stored " + std::to_string(c.stored));
        f.store = platform::makeMemoryStore();
        platform::setPrefs(f.store.get());
        f.store->setInt(data::keys::level, 1);
        if (c.stored >= 0) f.store->setInt(c.key, c.stored);
        MenuManager& m = visit();
        // Finding the text at position 0 is a prefix test on the path. It picks the panel that
        // holds the switch, which must be open before it can be tapped.
        if (std::string(c.path).rfind("Settings", 0) == 0) m.Setting_Panel(); else m.Classic();
        f.frames(1);
        EXPECT_EQ(component<scenes::StoreSwitch>(c.path).isOn(), c.shownOn);
        tap(c.path);
        EXPECT_EQ(f.store->getInt(c.key), c.afterTap);
        tap(c.path);
        // A second tap goes back to the first state, so the switch flips what is stored and does
        // not just write one fixed value.
        EXPECT_EQ(f.store->getInt(c.key), 1 - c.afterTap);
    }
}

// ---------------------------------------------------------------- layout

// Every pressable thing of one screen: inside the canvas, not covered at its middle, and clear of
// every other one.
void expectClearButtons(platform::Engine& e, Object* root) {
    std::vector<Object*> buttons;
    // The walk calls itself, which needs a named std::function. It stops at an inactive object, so
    // whatever lies beneath one is skipped.
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!o.activeInHierarchy()) return;
        const auto* b = o.get<platform::Button>();
        if ((b && b->takesInput()) || o.get<platform::Slider>()) buttons.push_back(&o);
        for (const auto& c : o.children()) walk(*c);
    };
    if (root)
        walk(*root);
    else
        for (const auto& r : e.sceneRoots())
            if (r->name != "smock") walk(*r);
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(buttons.empty());
    auto box = [](const Object* o) {
        const platform::Vec3 p = o->worldPosition();
        const platform::Vec3 s = o->worldScale();
        return std::array<float, 4>{p.x - o->size.x * s.x / 2, p.y - o->size.y * s.y / 2, p.x + o->size.x * s.x / 2,
                                    p.y + o->size.y * s.y / 2};
    };
    for (Object* b : buttons) {
        const auto r = box(b);
        // The canvas is 720 by 1280 with its origin in the middle, hence the limits of 360 and
        // 640.
        EXPECT_TRUE(r[0] >= -360 && r[2] <= 360 && r[1] >= -640 && r[3] <= 640) << b->path() << " leaves the screen";
        const platform::Vec3 p = b->worldPosition();
        Object* hit = e.hitTest({p.x, p.y});
        // A direct child, such as a caption, may receive the hit in place of its button.
        EXPECT_TRUE(hit == b || (hit && hit->parent() == b)) << b->path() << " is covered by " << (hit ? hit->path() : "");
        for (Object* other : buttons) {
            // Comparing addresses takes a pair once and leaves out a button against itself. A
            // parent and its child are skipped because they overlap by design.
            if (other <= b || other->parent() == b || b->parent() == other) continue;
            const auto q = box(other);
            const bool apart = r[2] <= q[0] || q[2] <= r[0] || r[3] <= q[1] || q[3] <= r[1];
            EXPECT_TRUE(apart) << b->path() << " overlaps " << other->path();
        }
    }
}

TEST_F(MenuCollectionsTest, EveryScreenOfTheMenuHasItsButtonsClearAndItsPanelsOverTheDimmer) {
    // With the gift key at 1 a returning player would be met by the prize wheel, and the bare menu
    // could not be checked.
    f.store->setInt(data::keys::gift, 0);
    MenuManager& m = visit();
    f.advance(6);  // the balloons are out, the gift label shows
    expectClearButtons(*f.engine, nullptr);
    // Taken while no panel is open: the point where a menu button lies, tried again below under
    // each panel.
    const platform::Vec3 under = at("FreeGameButton").worldPosition();

    testing_support::forEachMenuPanel(m, [&] { f.frames(2); }, [&](Object& panel) {
        SCOPED_TRACE(panel.name);
        EXPECT_TRUE(shown(m.smock));
        expectClearButtons(*f.engine, &panel);
        Object* hit = f.engine->hitTest({under.x, under.y});
        // The dimmer or something in the open panel may take the tap. Paths begin with the root's
        // name, so the prefix test accepts the panel and what is on it.
        EXPECT_TRUE(hit == m.smock || (hit && hit->path().rfind(panel.name, 0) == 0))
            << "a tap behind the panel reaches " << (hit ? hit->path() : "nothing");
    });
}

}  // namespace
