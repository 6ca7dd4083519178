// What a player's tap meets in the real scenes: the end-of-game advert waits until the player
// leaves the end panel, Home on the pause panel asks first, decorations never pass a tap to the
// banner, and the menu's refusals are seen and heard above the banner.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "effects/Balloon.hpp"
#include "flow/adsmanager.hpp"
#include "game/GameEvent.hpp"
#include "menu/MapSelect.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/AdService.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/HowToPlay.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using menu::MenuManager;
using platform::Object;
using testing_support::shown;

namespace {

// Left, bottom, right, top of what an object covers on the canvas.
std::array<float, 4> box(const Object& o) {
    const platform::Vec3 c = o.worldPosition();
    const platform::Vec3 s = o.worldScale();
    const float hw = std::fabs(o.size.x * s.x) / 2, hh = std::fabs(o.size.y * s.y) / 2;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

struct PlayerTapsTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        platform::Events::setRecording(true);
        platform::Events::take();
        scenes::registerAll(*f.engine);
        auto& ads = platform::offlineAds().behaviour();
        ads.fillRate = 1;
        ads.latencyMin = ads.latencyMax = 0.5;
        ads.closeDelay = 1;
        // None in a new player's first game; the three-minute cap is the network's own and is
        // tested with the ad service.
        ads.interstitialFreeGames = 1;
        ads.interstitialCapSeconds = 0;
        f.store->setInt(data::keys::level, 1);
        f.store->setInt(data::keys::ticket, 10);
        f.store->setInt(data::keys::coin, 10);
        f.store->setInt(data::keys::time, 120);
        f.store->setInt(data::keys::gamemode, 0);
        f.store->setInt(data::keys::ticketnumebr, 1);
        f.store->setInt(data::keys::hints, 0);
    }
    void TearDown() override {
        platform::Events::take();
        platform::Events::setRecording(false);
    }
    Object& at(const std::string& path) {
        Object* o = f.engine->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : f.engine->createObject("missing");
    }
    // Taps the middle of what the path names, as a finger would.
    void tap(const std::string& path) {
        const platform::Vec3 p = at(path).worldPosition();
        f.engine->tap({p.x, p.y});
        f.frames(2);
    }
    MenuManager& menu() {
        f.engine->loadSceneNow(1);
        f.frames(1);
        EXPECT_NE(MenuManager::menuManager, nullptr);
        return *MenuManager::menuManager;
    }
    // A second game, past the network's free first game, with an advert loaded and allowed.
    game::GameEvent& secondGame() {
        f.store->setInt(data::keys::gamesplayed, 1);
        f.engine->loadSceneNow(2);
        f.advance(5);
        EXPECT_TRUE(platform::offlineAds().isInterstitialReady(flow::adsmanager::instance->adUnitId));
        return *game::GameEvent::instent;
    }
};

TEST_F(PlayerTapsTest, TheEndOfGameAdvertWaitsForThePlayerToLeaveTheEndPanel) {
    struct Case {
        const char* name;
        bool win;
        const char* button;
        int nextScene;
    };
    const Case cases[] = {
        {"lost, then Home", false, "LosePanel/Panel/HomeButton", 1},
        {"lost, then Play again", false, "LosePanel/Panel/PlayAgainButton", 2},
        {"won, then Home", true, "WinPanel/Panel/HomeButton", 1},
        {"won, then Play again", true, "WinPanel/Panel/PlayAgainButton", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameEvent& ge = secondGame();
        if (c.win)
            ge.Bingo(0);
        else
            ge.Lose();
        // The panel is up and armed; the player reads it and reaches for a button.
        f.advance(6);
        Object& panel = at(c.win ? "WinPanel" : "LosePanel");
        ASSERT_TRUE(shown(&panel));
        EXPECT_EQ(platform::offlineAds().showing(), "") << "no advert opens over a panel that takes taps";

        tap(c.button);
        EXPECT_EQ(platform::offlineAds().showing(), "interstitial") << "the advert comes as the player leaves";
        EXPECT_EQ(f.engine->activeScene(), c.nextScene);
        ASSERT_TRUE(platform::offlineAds().close() || (f.advance(2), platform::offlineAds().close()));
        f.frames(2);
    }
}

TEST_F(PlayerTapsTest, HomeOnThePausePanelAsksBeforeTheTicketsAreGiven) {
    f.engine->loadSceneNow(2);
    f.advance(2);
    tap("TopBar/PauseButton");
    f.advance(1);
    ASSERT_TRUE(shown(&at("PausePanel")));

    tap("PausePanel/Panel/HomeButton");
    ASSERT_NE(game::GameEvent::instent, nullptr);
    EXPECT_EQ(f.engine->activeScene(), 2) << "Home alone does not leave the game";
    ASSERT_TRUE(shown(&at("PausePanel/LeavePanel")));
    EXPECT_EQ(at("PausePanel/LeavePanel/Panel/Message").get<platform::Text>()->text(),
              "Leave this game? Its tickets are spent.");

    tap("PausePanel/LeavePanel/Panel/NoButton");
    EXPECT_FALSE(shown(&at("PausePanel/LeavePanel")));
    EXPECT_TRUE(shown(&at("PausePanel"))) << "No keeps the game paused";

    tap("PausePanel/Panel/HomeButton");
    EXPECT_TRUE(f.engine->back());
    EXPECT_FALSE(shown(&at("PausePanel/LeavePanel"))) << "the back key answers No";
    EXPECT_TRUE(shown(&at("PausePanel")));

    tap("PausePanel/Panel/HomeButton");
    tap("PausePanel/LeavePanel/Panel/YesButton");
    EXPECT_EQ(f.engine->activeScene(), 1) << "Yes goes home";
}

TEST_F(PlayerTapsTest, OnlyATapOnTheBannerItselfOpensTheBanner) {
    menu();
    auto& service = platform::offlineAds();
    // Follow every balloon from the moment it appears: none ever stands over the banner's band, so
    // a tap on one never reaches the banner, and the balloon itself takes no tap.
    int seen = 0;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        f.frames(1);
        const auto banner = box(at("AdService/Banner"));
        f.engine->forEachObject([&](Object& o) {
            if (!o.get<effects::Balloon>() || !o.activeInHierarchy()) return;
            ++seen;
            const auto r = box(o);
            EXPECT_GE(r[1], banner[3] - 0.5f) << "a balloon reaches into the banner's band at frame " << frame;
            const float x = (r[0] + r[2]) / 2, y = (r[1] + r[3]) / 2;
            if (y > 640) return;
            Object* hit = f.engine->hitTest({x, y});
            EXPECT_FALSE(hit && hit->path().rfind("AdService", 0) == 0) << "a balloon tap reaches " << hit->path();
            EXPECT_NE(hit, &o) << "a decoration takes no taps";
        });
    }
    EXPECT_GT(seen, 0);
    ASSERT_TRUE(service.bannerVisible());
    const auto banner = box(at("AdService/Banner"));
    platform::Events::take();
    f.engine->tap({(banner[0] + banner[2]) / 2 + 200, (banner[1] + banner[3]) / 2});
    f.frames(2);
    bool clicked = false;
    for (const auto& e : platform::Events::take())
        clicked = clicked || (e.value("format", "") == "banner" && e.value("action", "") == "clicked");
    EXPECT_TRUE(clicked) << "the banner itself still opens";
}

TEST_F(PlayerTapsTest, AnnouncementsPopupsAndPanelsStandAboveTheBanner) {
    MenuManager& m = menu();
    f.advance(5);
    ASSERT_TRUE(platform::offlineAds().bannerVisible());
    const float top = box(at("AdService/Banner"))[3];

    // Everything drawn on one screen, but the dimmers and shades that fill the whole canvas.
    auto expectAbove = [&](Object& root) {
        std::function<void(Object&)> walk = [&](Object& o) {
            if (!o.activeInHierarchy()) return;
            const bool wholeScreen = o.size.x >= 720 && o.size.y >= 1280;
            if (!wholeScreen && (o.get<platform::Image>() || o.get<platform::Text>())) {
                EXPECT_GE(box(o)[1], top - 0.5f) << o.path() << " reaches under the banner";
            }
            for (const auto& c : o.children()) walk(*c);
        };
        walk(root);
    };

    m.Announnce("not enough coins");
    f.frames(20);
    expectAbove(*m.announcement_panel);
    m.ticketUnlocked(3);
    m.ShowPrize("trophy/trophy (6)", "congrat", "Trophy 6");
    f.frames(40);
    expectAbove(*m.unlocked_ticket);
    expectAbove(*m.unlocked_panel);

    testing_support::forEachMenuPanel(m, [&] { f.frames(30); }, [&](Object& panel) {
        SCOPED_TRACE(panel.name);
        expectAbove(panel);
    });
    m.onBack();  // the quit question
    f.frames(30);
    expectAbove(*m.quit_panel);
    m.QuitNo();
    scenes::openHowToPlay(*f.engine);
    f.frames(30);
    expectAbove(at("HowToPlay"));
}

TEST_F(PlayerTapsTest, AMapShortOfCoinsIsRefusedOutLoud) {
    MenuManager& m = menu();  // 10 coins and the return bonus: 110
    m.MapPanel();
    f.frames(2);
    for (int i = 0; i < 4; ++i) tap("MapPanel/Right");  // map 4: 112 coins
    auto* shop = at("Background").get<menu::MapSelect>();
    ASSERT_EQ(shop->mapId, 4);
    platform::Events::take();

    tap("MapPanel/Action");
    EXPECT_EQ(f.store->getInt(data::keys::coin), 110) << "nothing is charged";
    EXPECT_EQ(f.store->getInt("map4"), 0);
    EXPECT_TRUE(shown(m.announcement_panel));
    EXPECT_EQ(m.announcment_text->text(), "not enough coins");
    EXPECT_EQ(m.coin_text->color, m.red);
    bool wrong = false;
    for (const auto& e : platform::Events::take())
        wrong = wrong || (e.value("kind", "") == "clip" && e.value("clip", "") == "sfx/wrong");
    EXPECT_TRUE(wrong) << "the refusal sound plays";
    EXPECT_TRUE(shown(m.map_panel)) << "the map shop stays open";
}

TEST_F(PlayerTapsTest, FreeCoinsWithNoVideoSaysSo) {
    platform::offlineAds().behaviour().fillRate = 0;
    MenuManager& m = menu();
    for (double wait : {0.5, 8.0}) {  // before the ads are set up, and long after
        SCOPED_TRACE(wait);
        f.advance(wait);
        tap("FreeCoinsButton");
        EXPECT_TRUE(shown(m.announcement_panel));
        EXPECT_EQ(m.announcment_text->text(), "sorry ! no video available for the moment ,please try  again later");
        EXPECT_EQ(f.store->getInt(data::keys::coin), 110) << "and pays nothing";
        f.advance(2);
    }
}

}  // namespace
