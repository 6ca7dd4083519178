// The daily bonus calendar in the real menu scene on a calendar clock of the test's own: the
// seven days of a streak and the day 1 after day 7, a missed day, restarts on the same day, a clock
// set back and moved forward, a day that turns while the menu is open and a claim the disk refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "data/Keys.hpp"
#include "menu/DailyBonus.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/AdService.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using menu::DailyBonus;
using menu::MenuManager;
using testing_support::shown;

namespace {

constexpr int64_t kDay = 86400;
// Noon of a day far from 1970, in the calendar clock's days.
constexpr int64_t kFirstDay = 20500;
constexpr int64_t noonOf(int64_t day) {
    return day * kDay + kDay / 2;
}

struct DailyBonusTest : ::testing::Test {
    testing_support::EngineFixture f;
    int64_t now = noonOf(kFirstDay);

    void SetUp() override {
        platform::setWallClock([this] { return now; });
        f.engine->registerScene(1, scenes::buildMenu);
        platform::offlineAds().behaviour().fillRate = 0;
    }
    void TearDown() override { platform::setWallClock({}); }

    // A fresh start of the program, straight into the menu (the save stays).
    MenuManager& start() {
        DailyBonus::setOfferedThrough(std::numeric_limits<int64_t>::min());
        return visit();
    }
    // The menu again within the same run (back from a game).
    MenuManager& visit() {
        f.engine->loadSceneNow(1);
        f.frames(2);
        return *MenuManager::menuManager;
    }
    DailyBonus& calendar() { return *MenuManager::menuManager->daily_panel->get<DailyBonus>(); }
    platform::Object& at(const std::string& path) {
        platform::Object* o = f.engine->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // A tap on the claim button through the hit test, as a finger does.
    void tapClaim() {
        platform::Object& claim = at("DailyPanel/Claim");
        const platform::Vec3 p = claim.worldPosition();
        ASSERT_EQ(f.engine->hitTest({p.x, p.y}), &claim) << "the claim button is covered";
        f.engine->tap({p.x, p.y});
        f.frames(1);
    }
    int ticked() {
        int n = 0;
        for (const auto& t : calendar().tiles) n += shown(t.tick) ? 1 : 0;
        return n;
    }
    int glowing() {
        for (int d = 1; d <= DailyBonus::kDays; ++d)
            if (shown(calendar().tiles[static_cast<size_t>(d - 1)].glow)) return d;
        return 0;
    }
    struct Held {
        int coin, ticket, daub, time, coins2, earned;
        bool operator==(const Held&) const = default;
    };
    Held held() {
        const platform::Store& p = platform::prefs();
        return {p.getInt(data::keys::coin),      p.getInt(data::keys::ticket),     p.getInt(data::keys::powerdaub),
                p.getInt(data::keys::powertime), p.getInt(data::keys::powercoins), p.getInt(data::keys::coinsearned)};
    }
    // What claiming day d adds to what the player holds.
    Held plus(const Held& h, int d) {
        const menu::DailyReward& r = calendar().rewards[static_cast<size_t>(d - 1)];
        return {h.coin + r.coins,     h.ticket + r.tickets,     h.daub + r.instantDaub,
                h.time + r.extraTime, h.coins2 + r.doubleCoins, h.earned + r.coins};
    }
};

TEST_F(DailyBonusTest, SevenDaysInARowPayRisingRewardsAndDaySevenIsFollowedByDayOne) {
    int valueBefore = -1;
    for (int d = 1; d <= 8; ++d) {
        SCOPED_TRACE("calendar day " + std::to_string(d));
        now = noonOf(kFirstDay + d - 1);
        MenuManager& m = start();
        const int day = (d - 1) % 7 + 1;
        ASSERT_TRUE(shown(m.daily_panel)) << "the first menu of the day opens the calendar";
        EXPECT_EQ(ticked(), day - 1);
        EXPECT_EQ(glowing(), day);
        EXPECT_TRUE(calendar().claimButton->interactable);
        EXPECT_EQ(calendar().caption->text().rfind("Day " + std::to_string(day) + ": ", 0), 0u)
            << calendar().caption->text();

        const Held before = held();
        tapClaim();
        EXPECT_EQ(held(), plus(before, day));
        EXPECT_EQ(platform::prefs().getInt(data::keys::dailyday), day);
        EXPECT_TRUE(shown(m.unlocked_panel)) << "the prize shows";
        EXPECT_EQ(ticked(), day);
        EXPECT_FALSE(calendar().claimButton->interactable);
        // Another tap, and the menu again on the same day, pay nothing more.
        calendar().Claim();
        EXPECT_EQ(held(), plus(before, day));

        // Each day of the week is worth more than the one before (a ticket is worth 10 coins,
        // a power-up 50).
        const menu::DailyReward& r = calendar().rewards[static_cast<size_t>(day - 1)];
        const int value = r.coins + 10 * r.tickets + 50 * (r.instantDaub + r.extraTime + r.doubleCoins);
        if (day > 1) {
            EXPECT_GT(value, valueBefore);
        }
        valueBefore = value;
    }
}

TEST_F(DailyBonusTest, TheSameDayOffersOnceARunKeepsAnUnclaimedDayAndAMissedDayStartsAgain) {
    MenuManager* m = &start();
    ASSERT_TRUE(shown(m->daily_panel));
    m->closeAll();
    // Back from a game on the same day: not offered again, but the button still opens it, due.
    m = &visit();
    EXPECT_FALSE(shown(m->daily_panel));
    EXPECT_TRUE(shown(calendar().dueMark));
    m->DailyPanel();
    EXPECT_TRUE(calendar().claimButton->interactable);
    // A restart on the same day offers the unclaimed day again; once claimed it stays closed.
    m = &start();
    ASSERT_TRUE(shown(m->daily_panel));
    tapClaim();
    EXPECT_FALSE(shown(calendar().dueMark));
    m = &start();
    EXPECT_FALSE(shown(m->daily_panel));

    now = noonOf(kFirstDay + 1);
    start();
    tapClaim();
    EXPECT_EQ(platform::prefs().getInt(data::keys::dailyday), 2);
    // A day missed: the streak starts again at day 1, its ticks gone.
    now = noonOf(kFirstDay + 3);
    m = &start();
    ASSERT_TRUE(shown(m->daily_panel));
    EXPECT_EQ(ticked(), 0);
    EXPECT_EQ(glowing(), 1);
    const Held before = held();
    tapClaim();
    EXPECT_EQ(held(), plus(before, 1));
    EXPECT_EQ(platform::prefs().getInt(data::keys::dailyday), 1);
}

TEST_F(DailyBonusTest, AClockSetBackNeverPaysTwiceAndAClockMovedForwardPaysOneDay) {
    start();
    tapClaim();
    ASSERT_EQ(platform::prefs().getInt(data::keys::dailydate), kFirstDay);

    // Set back by a day, then by a year: the day stands before the last claim, nothing is due.
    for (int64_t back : {int64_t{1}, int64_t{365}}) {
        now = noonOf(kFirstDay - back);
        MenuManager& m = start();
        EXPECT_FALSE(shown(m.daily_panel));
        const Held before = held();
        calendar().Claim();
        EXPECT_EQ(held(), before);
        EXPECT_EQ(DailyBonus::state().next, 0);
    }

    // Moved forward by ten days: one day is paid, and it is day 1 (the days between were missed).
    now = noonOf(kFirstDay + 10);
    start();
    Held before = held();
    tapClaim();
    calendar().Claim();
    EXPECT_EQ(held(), plus(before, 1));
    // Back to the true day and on through it: claimed already; the true next day pays nothing
    // either, since the claim stands later; the day after the forward claim goes on with day 2.
    for (int64_t day : {kFirstDay + 1, kFirstDay + 9, kFirstDay + 10}) {
        now = noonOf(day);
        start();
        before = held();
        calendar().Claim();
        EXPECT_EQ(held(), before) << "day " << day - kFirstDay;
    }
    now = noonOf(kFirstDay + 11);
    start();
    before = held();
    tapClaim();
    EXPECT_EQ(held(), plus(before, 2));
}

TEST_F(DailyBonusTest, ADayThatTurnsWhileTheMenuIsOpenIsOfferedWhenTheScreenComesBack) {
    now = noonOf(kFirstDay) + kDay / 2 - 60;  // a minute to midnight
    MenuManager& m = start();
    tapClaim();
    m.closeAll();
    f.advance(3.0);  // the prize popup closes
    now += 120;
    m.onApplicationPause(true);
    m.onApplicationPause(false);
    ASSERT_TRUE(shown(m.daily_panel));
    EXPECT_EQ(glowing(), 2);
}

TEST_F(DailyBonusTest, AClaimTheDiskRefusesIsNotPaidAndStaysDue) {
    testing_support::CommitFailingStore disk;
    disk.refusing = false;
    platform::setPrefs(&disk);
    start();
    disk.refusing = true;
    const Held before = held();
    tapClaim();
    EXPECT_EQ(held(), before);
    EXPECT_FALSE(disk.hasKey(data::keys::dailyday));
    EXPECT_TRUE(calendar().claimButton->interactable) << "the day stays due";
    const platform::Object* toast = f.engine->findPath("SaveNotice/Toast/Text");
    ASSERT_TRUE(shown(toast)) << "the player is told";
    EXPECT_EQ(toast->get<platform::Text>()->text().rfind("Your progress could not be saved: ", 0), 0u);

    disk.refusing = false;
    tapClaim();
    EXPECT_EQ(held(), plus(before, 1));
    f.engine.reset();
    platform::setPrefs(f.store.get());
}

}  // namespace
