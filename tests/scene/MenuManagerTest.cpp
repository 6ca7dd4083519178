// The menu controller in the real menu scene: first-run values and the return bonus, the wheel
// after a win, rewards by type, refusals, the shop's effect on pending sequences, the settings
// sliders and the announcements.
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "audio/AudioManager.hpp"
#include "data/Keys.hpp"
#include "flow/adsmanager.hpp"
#include "menu/MenuManager.hpp"
#include "platform/services/AdService.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using menu::MenuManager;
using platform::Object;

namespace {

using testing_support::shown;
using testing_support::spritePath;


struct MenuManagerTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        platform::Events::setRecording(true);
        platform::Events::take();
        f.engine->registerScene(1, scenes::buildMenu);
        // No advert ever loads, so none covers the menu or freezes its clock.
        platform::offlineAds().behaviour().fillRate = 0;
    }
    void TearDown() override {
        platform::Events::take();
        platform::Events::setRecording(false);
    }

    // Loads the menu scene and runs its first frame.
    MenuManager& visit() {
        f.engine->loadSceneNow(1);
        f.frames(1);
        EXPECT_NE(MenuManager::menuManager, nullptr);
        return *MenuManager::menuManager;
    }
    // A player who has been here before: the first-run values are in the store.
    MenuManager& returningVisit() {
        f.store->setInt(data::keys::level, 3);
        f.store->setInt(data::keys::coin, 1000);
        f.store->setInt(data::keys::ticket, 50);
        return visit();
    }
    // Events of one kind recorded since the last call, keeping the others for later calls.
    std::vector<nlohmann::json> taken;
    std::vector<nlohmann::json> events(const std::string& kind) {
        for (auto& e : platform::Events::take()) taken.push_back(e);
        std::vector<nlohmann::json> out;
        for (const auto& e : taken)
            if (e.value("kind", "") == kind) out.push_back(e);
        return out;
    }
    int clipsPlayed(const std::string& clip) {
        int n = 0;
        for (const auto& e : events("clip")) n += e.value("clip", "") == clip ? 1 : 0;
        return n;
    }
    int interstitialRequests() {
        int n = 0;
        for (const auto& e : events("ad"))
            n += (e.value("format", "") == "interstitial" && e.value("action", "") == "request") ? 1 : 0;
        return n;
    }
    void forgetEvents() {
        platform::Events::take();
        taken.clear();
    }
};

TEST_F(MenuManagerTest, FirstRunSeedsTheStoreAndEveryLaterVisitAddsTheReturnBonus) {
    MenuManager& m = visit();
    const std::vector<std::pair<const char*, int>> seeded = {
        {"level", 0}, {"score", 0}, {"highScore", 0}, {"trophy", 5},   {"avatar", 5}, {"ticket", 3000},
        {"coin", 300}, {"time", 120}, {"bingos", 1},  {"pryze", 1},
    };
    for (const auto& [key, value] : seeded) EXPECT_EQ(f.store->getInt(key), value) << key;
    EXPECT_EQ(f.store->getString(data::keys::userName), "User name");
    EXPECT_EQ(m.ticket_text->text(), "3000");
    EXPECT_EQ(m.coin_text->text(), "300");
    EXPECT_EQ(m.level_text->text(), "1") << "a new player is on level 1";

    EXPECT_EQ(visit().coin_text->text(), "400");
    EXPECT_EQ(visit().coin_text->text(), "500");
    EXPECT_EQ(f.store->getInt(data::keys::ticket), 3000);
    EXPECT_EQ(f.store->getInt(data::keys::trophy), 5);

    // A save edited to the largest count keeps it rather than wrapping into a debt.
    f.store->setInt(data::keys::coin, std::numeric_limits<int>::max());
    EXPECT_EQ(visit().coin_text->text(), std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(MenuManagerTest, StartShowsTheLevelProgressWithEveryPanelClosed) {
    f.store->setInt(data::keys::level, 7);
    f.store->setFloat(data::keys::levelProgress, 0.4f);
    MenuManager& m = visit();
    EXPECT_FLOAT_EQ(m.level_lever->fillAmount, 0.4f);
    EXPECT_EQ(m.level_text->text(), "8") << "seven levels won: the player is on level 8";
    for (Object* o : {m.smock, m.shop_panel, m.setting_panel, m.treasure_panel, m.wheel_panel, m.Gift_panel,
                      m.unlocked_panel, m.freelevel_panel, m.Challenges_panel, m.island_panl})
        EXPECT_FALSE(shown(o)) << o->name;
}

TEST_F(MenuManagerTest, AWonGameOpensTheWheelTwoSecondsInUntilItsTrophyIsPaid) {
    f.store->setInt(data::keys::level, 1);
    f.store->setInt(data::keys::trophy, 5);
    f.store->setInt(data::keys::gift, 1);
    MenuManager& m = visit();
    f.advance(1.9);
    EXPECT_FALSE(shown(m.wheel_panel));
    f.advance(0.15);
    EXPECT_TRUE(shown(m.wheel_panel));
    EXPECT_TRUE(shown(m.smock));

    // Leaving the menu before the spin (the game closed, or a new game entered) keeps the prize.
    MenuManager& again = visit();
    EXPECT_EQ(f.store->getInt(data::keys::gift), 1);
    f.advance(2.1);
    ASSERT_TRUE(shown(again.wheel_panel));

    // The trophy and the cleared flag land together.
    again.wheelreward();
    f.advance(0.1);
    EXPECT_EQ(f.store->getInt(data::keys::gift), 1);
    EXPECT_EQ(f.store->getInt(data::keys::trophy), 5);
    f.advance(0.15);
    EXPECT_EQ(f.store->getInt(data::keys::gift), 0);
    EXPECT_EQ(f.store->getInt(data::keys::trophy), 6);

    MenuManager& third = visit();
    f.advance(3);
    EXPECT_FALSE(shown(third.wheel_panel));
    EXPECT_EQ(f.store->getInt(data::keys::trophy), 6);
}

TEST_F(MenuManagerTest, RewardsPayAndShowByType) {
    struct Case {
        int type;
        int coins;
        const char* caption;
        bool trophy;  // one more trophy, pictured as the next one; otherwise the coin picture
        int interstitials;
    };
    const Case cases[] = {
        {3, 100, "Coins Won", false, 0},
        {1, 0, "new gift", true, 1},
        {2, 0, "congrat", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        MenuManager& m = returningVisit();
        const int before = f.store->getInt(data::keys::coin);
        const int trophies = f.store->getInt(data::keys::trophy);
        forgetEvents();
        m.UnlockedSet(c.type);
        m.UpdateValues();
        EXPECT_EQ(f.store->getInt(data::keys::coin), before + c.coins);
        EXPECT_EQ(m.coin_text->text(), std::to_string(before + c.coins));
        EXPECT_TRUE(shown(m.unlocked_panel));
        EXPECT_EQ(m.unlocked_text->text(), c.caption);
        const std::string picture = spritePath(m.unlocked_avatar);
        if (c.trophy) {
            // The gift pays what it shows: the next trophy, counted.
            EXPECT_EQ(f.store->getInt(data::keys::trophy), trophies + 1);
            EXPECT_EQ(picture, "trophy/trophy (" + std::to_string(trophies + 1) + ")");
        } else {
            EXPECT_EQ(f.store->getInt(data::keys::trophy), trophies);
            EXPECT_EQ(picture, "trophy/coin");
        }
        EXPECT_EQ(clipsPlayed("sfx/reward"), 1);
        if (flow::adsmanager::instance) {
            EXPECT_EQ(interstitialRequests(), c.interstitials);
        }

        f.advance(2.4);
        EXPECT_TRUE(shown(m.unlocked_panel));
        f.advance(0.2);
        EXPECT_FALSE(shown(m.unlocked_panel));
    }
}

TEST_F(MenuManagerTest, AnUnknownRewardTypeRepeatsThePreviousDisplayAndPaysNothing) {
    MenuManager& m = returningVisit();
    // Nothing shown before in this visit: an empty picture and the scene's caption.
    m.UnlockedSet(4);
    EXPECT_TRUE(shown(m.unlocked_panel));
    EXPECT_EQ(spritePath(m.unlocked_avatar), "");
    EXPECT_EQ(m.unlocked_text->text(), "");

    m.UnlockedSet(3);
    const int coins = f.store->getInt(data::keys::coin);
    forgetEvents();
    m.UnlockedSet(0);
    EXPECT_EQ(spritePath(m.unlocked_avatar), "trophy/coin");
    EXPECT_EQ(m.unlocked_text->text(), "Coins Won");
    EXPECT_EQ(f.store->getInt(data::keys::coin), coins);
    EXPECT_EQ(clipsPlayed("sfx/reward"), 1);
    EXPECT_EQ(interstitialRequests(), 0);
}

TEST_F(MenuManagerTest, ARefusalTurnsTheCoinsRedAndShowsTheShopOverTheOpenPanel) {
    MenuManager& m = returningVisit();
    m.FreeLevel();
    forgetEvents();
    m.noCoin();
    EXPECT_EQ(m.coin_text->color, m.red);
    EXPECT_EQ(clipsPlayed("sfx/wrong"), 1);
    EXPECT_TRUE(shown(m.announcement_panel));
    EXPECT_EQ(m.announcment_text->text(), "not enough tickets");
    EXPECT_TRUE(shown(m.shop_panel));
    EXPECT_TRUE(shown(m.freelevel_panel));

    f.advance(1.6);
    EXPECT_FALSE(shown(m.announcement_panel));
    EXPECT_TRUE(shown(m.shop_panel));
    EXPECT_TRUE(shown(m.freelevel_panel));
    EXPECT_EQ(m.coin_text->color, m.coinColor) << "the counter is red only while the refusal shows";
}

TEST_F(MenuManagerTest, TheTicketPopupShowsThePackAndClosesWithTheShop) {
    MenuManager& m = returningVisit();
    m.Shop_Panel();
    forgetEvents();
    m.ticketUnlocked(9);
    EXPECT_TRUE(shown(m.unlocked_ticket));
    EXPECT_EQ(m.unlocked_ticket_text->text(), "+ 9");
    EXPECT_EQ(clipsPlayed("sfx/unlock"), 1);

    // A second pack bought soon after gets its full time, and the shop stays open meanwhile.
    f.advance(1.5);
    m.ticketUnlocked(3);
    EXPECT_EQ(m.unlocked_ticket_text->text(), "+ 3");
    f.advance(2.0);
    EXPECT_TRUE(shown(m.unlocked_ticket));
    EXPECT_TRUE(shown(m.shop_panel));
    f.advance(0.6);
    EXPECT_FALSE(shown(m.unlocked_ticket));
    EXPECT_FALSE(shown(m.shop_panel));
}

TEST_F(MenuManagerTest, OpeningTheShopInTheFirstSecondDropsTheBannerAndMusic) {
    MenuManager& m = returningVisit();
    auto* am = audio::AudioManager::instance;
    ASSERT_NE(am, nullptr);
    f.advance(0.5);
    m.Shop_Panel();
    EXPECT_TRUE(shown(m.shop_panel));
    EXPECT_TRUE(shown(m.smock));
    EXPECT_EQ(clipsPlayed("sfx/swipe"), 1);
    f.advance(2);
    EXPECT_FALSE(am->GameStarts);

    // Later in the visit the shop no longer touches them.
    MenuManager& later = visit();
    f.advance(1.1);
    EXPECT_TRUE(am->GameStarts);
    later.Shop_Panel();
    EXPECT_TRUE(am->GameStarts);
}

TEST_F(MenuManagerTest, OpeningTheShopKeepsWhatWasPendingFromBeingLost) {
    f.store->setInt(data::keys::gift, 1);
    MenuManager& m = returningVisit();
    m.Announnce("hello");
    m.ticketUnlocked(3);
    f.advance(0.5);
    m.Shop_Panel();

    // The toast and the popup still go after their time, but the shop stays open.
    f.advance(1.1);
    EXPECT_FALSE(shown(m.announcement_panel));
    EXPECT_TRUE(shown(m.unlocked_ticket));
    f.advance(1.0);
    EXPECT_FALSE(shown(m.unlocked_ticket));
    EXPECT_TRUE(shown(m.shop_panel));
    // The wheel the won game earned still opens, over the shop.
    EXPECT_TRUE(shown(m.wheel_panel));
}

TEST_F(MenuManagerTest, SettingsSlidersPassOnThePlayersChangesButNotTheirOwnSetting) {
    f.store->setFloat(data::keys::music, 0.7f);
    f.store->setFloat(data::keys::mute, 0.2f);
    MenuManager& m = returningVisit();
    auto* am = audio::AudioManager::instance;
    ASSERT_NE(am, nullptr);
    const float effectsBefore = am->ads->volume();

    m.Setting_Panel();
    EXPECT_TRUE(shown(m.setting_panel));
    EXPECT_TRUE(shown(m.smock));
    auto& effects = *f.engine->find("audioEffects")->get<platform::Slider>();
    auto& music = *f.engine->find("musicEffects")->get<platform::Slider>();
    // The sliders show the stored volumes; setting them is not taken for a change of the player's.
    EXPECT_FLOAT_EQ(effects.value(), 0.2f);
    EXPECT_FLOAT_EQ(music.value(), 0.7f);
    EXPECT_FLOAT_EQ(am->ads->volume(), effectsBefore);

    effects.setValue(0.9f);
    EXPECT_FLOAT_EQ(am->ads->volume(), 0.9f);
    EXPECT_FLOAT_EQ(f.store->getFloat(data::keys::mute), 0.9f);

    // Reopened in the same visit, the very first change counts at once.
    m.closeAll();
    m.Setting_Panel();
    EXPECT_FLOAT_EQ(effects.value(), 0.9f);
    music.setValue(0.25f);
    EXPECT_FLOAT_EQ(f.store->getFloat(data::keys::music), 0.25f);
    EXPECT_FLOAT_EQ(am->musicPlayer->volume(), 0.25f);
}

TEST_F(MenuManagerTest, PanelOpenersShowOnePanelAtATime) {
    MenuManager& m = returningVisit();
    struct Opener {
        void (MenuManager::*open)();
        Object* MenuManager::*panel;
    };
    const Opener openers[] = {
        {&MenuManager::TresurePanel, &MenuManager::treasure_panel}, {&MenuManager::GiftPanel, &MenuManager::Gift_panel},
        {&MenuManager::Shop_Panel, &MenuManager::shop_panel},       {&MenuManager::FreeLevel, &MenuManager::freelevel_panel},
        {&MenuManager::Challenges, &MenuManager::Challenges_panel}, {&MenuManager::Islands, &MenuManager::island_panl},
        {&MenuManager::Setting_Panel, &MenuManager::setting_panel}, {&MenuManager::MapPanel, &MenuManager::map_panel},
        {&MenuManager::CollectionPanel, &MenuManager::collection_panel}, {&MenuManager::Classic, &MenuManager::classic_panel},
        {&MenuManager::IslandPath, &MenuManager::island_path},
    };
    for (const auto& o : openers) {
        (m.*o.open)();
        for (const auto& other : openers) EXPECT_EQ(shown(m.*other.panel), other.panel == o.panel) << (m.*other.panel)->name;
        EXPECT_TRUE(shown(m.smock));
    }
    m.closeAll();
    for (const auto& o : openers) EXPECT_FALSE(shown(m.*o.panel));
    EXPECT_FALSE(shown(m.smock));
}

TEST_F(MenuManagerTest, TheTreasurePanelShowsTheTrophyCollection) {
    f.store->setInt(data::keys::trophy, 12);
    MenuManager& m = returningVisit();
    m.TresurePanel();
    EXPECT_EQ(m.trophy_text->text(), "12");
    EXPECT_EQ(spritePath(m.trophy_image), "trophy/trophy (12)");
    // Trophy numbers past the supplied pictures still have one.
    m.trophy_image->setSprite("trophy/trophy (75)");
    EXPECT_TRUE(m.trophy_image->sprite);
}

TEST_F(MenuManagerTest, AnnouncementsStayTheirFullTimeAndNoVideoIsAnnounced) {
    MenuManager& m = returningVisit();
    m.Announnce("first");
    f.advance(1.0);
    m.Announnce("second");
    f.advance(1.0);
    EXPECT_TRUE(shown(m.announcement_panel));
    EXPECT_EQ(m.announcment_text->text(), "second");
    f.advance(0.6);
    EXPECT_FALSE(shown(m.announcement_panel));

    // No video is ready this early in a visit: the player is told so and nothing is paid.
    const int coins = f.store->getInt(data::keys::coin);
    m.CheckReward(3);
    f.frames(1);
    EXPECT_TRUE(shown(m.announcement_panel));
    EXPECT_EQ(m.announcment_text->text(), "sorry ! no video available for the moment ,please try  again later");
    EXPECT_EQ(f.store->getInt(data::keys::coin), coins);
}

}  // namespace
