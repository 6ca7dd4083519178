// The prize wheel: one spin per press while it turns, each spin starting where the last stopped,
// the prize handed out once in the spin's last frame, and the trophy it gives in the menu.
#include <gtest/gtest.h>

#include <string>

#include "data/Keys.hpp"
#include "flow/adsmanager.hpp"
#include "menu/MenuManager.hpp"
#include "menu/roulletSpin.hpp"
#include "platform/services/AdService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using menu::MenuManager;
using menu::roulletSpin;

namespace {

// Frames of 1/8 s and a friction of 8 take exactly one degree per frame off the speed.
constexpr float kDt = 0.125f;

// A bare controller (no panels) to receive the prize, and a wheel of starting speed 4.
struct WheelTest : ::testing::Test {
    testing_support::EngineFixture f;
    roulletSpin* spin = nullptr;

    void SetUp() override {
        f.engine->createObject("Menu").add<MenuManager>();
        auto& wheel = f.engine->createObject("Wheel");
        spin = &wheel.add<roulletSpin>();
        spin->wheel = &wheel;
        spin->speed = 4;
        spin->friction = 8;
        f.engine->flushAwake();
        f.frames(1, kDt);
    }
    int trophies() const { return f.store->getInt(data::keys::trophy); }
};

TEST_F(WheelTest, ThePrizeComesOnceInTheSpinsLastFrame) {
    const int before = trophies();
    spin->Spin();
    spin->Spin();  // a second press while it turns is ignored
    EXPECT_TRUE(spin->rotating);
    f.frames(2, kDt);
    EXPECT_TRUE(spin->rotating);
    f.frames(1, kDt);  // speed 4, 3, 2, 1 added: the fourth step stops it
    EXPECT_FALSE(spin->rotating);
    EXPECT_FLOAT_EQ(spin->rotationspeed, 10);
    EXPECT_FLOAT_EQ(spin->wheel->localEuler.z, 10);

    // The trophy gift follows 0.2 s after the stop, and only once.
    f.frames(1, kDt);
    EXPECT_EQ(trophies(), before);
    f.frames(1, kDt);
    EXPECT_EQ(trophies(), before + 1);
    f.advance(5, kDt);
    EXPECT_EQ(trophies(), before + 1);
    EXPECT_FLOAT_EQ(spin->rotationspeed, 10);
}

TEST_F(WheelTest, AWheelHiddenMidSpinStillPaysItsPrizeOnce) {
    const int before = trophies();
    spin->Spin();
    f.frames(1, kDt);
    spin->object().setActive(false);  // the panel closes under the turning wheel
    EXPECT_FALSE(spin->rotating);
    f.advance(3, kDt);
    EXPECT_EQ(trophies(), before + 1);
    spin->object().setActive(true);
    spin->Spin();
    EXPECT_TRUE(spin->rotating) << "the wheel is not left locked";
}

TEST_F(WheelTest, EachSpinStartsWhereTheLastStoppedAndPaysAgain) {
    const int before = trophies();
    spin->Spin();
    f.frames(4, kDt);
    ASSERT_FALSE(spin->rotating);
    spin->Spin();
    EXPECT_FLOAT_EQ(spin->rotationspeed, 14);  // 10 from the first spin, then the new starting speed
    EXPECT_FLOAT_EQ(spin->speed, 3);
    f.advance(2, kDt);
    EXPECT_FLOAT_EQ(spin->rotationspeed, 20);
    EXPECT_EQ(trophies(), before + 2);
}

TEST_F(WheelTest, AHiddenWheelRefusesToSpinInsteadOfLockingUp) {
    spin->object().setActive(false);
    spin->Spin();
    EXPECT_FALSE(spin->rotating);
    spin->object().setActive(true);
    spin->Spin();
    EXPECT_TRUE(spin->rotating);
}

// The wheel in the menu scene after the first won game of a fresh installation.
TEST(WheelInMenuTest, TheFirstSpinAfterAFirstRunGivesTrophySix) {
    testing_support::EngineFixture f;
    platform::Events::setRecording(true);
    platform::Events::take();
    f.engine->registerScene(1, scenes::buildMenu);
    platform::offlineAds().behaviour().fillRate = 0;
    f.store->setInt(data::keys::gift, 1);
    f.engine->loadSceneNow(1);
    f.advance(2.1);
    MenuManager& m = *MenuManager::menuManager;
    ASSERT_TRUE(m.wheel_panel->activeInHierarchy());
    auto* spin = m.wheel_panel->getInChildren<roulletSpin>();
    ASSERT_NE(spin, nullptr);

    // Two quick taps on the spin button: one spin.
    platform::Object* button = f.engine->find("SpinButton");
    ASSERT_NE(button, nullptr);
    const auto at = button->worldPosition();
    f.engine->tap({at.x, at.y});
    f.frames(1);
    f.engine->tap({at.x, at.y});
    f.frames(1);
    ASSERT_TRUE(spin->rotating);
    EXPECT_FALSE(button->get<platform::Button>()->interactable);

    while (spin->rotating) f.frames(1);
    platform::Events::take();
    f.advance(0.25);
    EXPECT_EQ(f.store->getInt(data::keys::trophy), 6);
    EXPECT_TRUE(m.unlocked_panel->activeInHierarchy());
    EXPECT_EQ(m.unlocked_avatar->sprite ? m.unlocked_avatar->sprite->path : "", "trophy/trophy (6)");
    EXPECT_EQ(m.unlocked_text->text(), "congrat");

    // 2.5 s later everything closes, and the interstitial is asked for 2.7 s after the stop.
    f.advance(2.5);
    EXPECT_FALSE(m.wheel_panel->activeInHierarchy());
    EXPECT_FALSE(m.unlocked_panel->activeInHierarchy());
    EXPECT_EQ(f.store->getInt(data::keys::trophy), 6);
    if (flow::adsmanager::instance) {
        int requests = 0;
        for (const auto& e : platform::Events::take())
            requests += (e.value("kind", "") == "ad" && e.value("format", "") == "interstitial" &&
                         e.value("action", "") == "request")
                            ? 1
                            : 0;
        EXPECT_EQ(requests, 1);
    }
    platform::Events::setRecording(false);
}

}  // namespace
