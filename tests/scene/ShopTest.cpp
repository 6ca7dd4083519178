// The ticket shop: packs by price, refusals with too few coins, a purchase the store cannot keep,
// and the shop panel in the real menu scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "menu/MenuManager.hpp"
#include "menu/shopManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using menu::shopManager;
using platform::Object;

namespace {

// Every row calls TicketBuy directly on a bare shopManager, with no menu scene loaded, and judges
// it only by the coins and tickets left in the store.
TEST(ShopTest, APackCostsItsPriceAndGivesThreeTicketsAtThirtyAndNineOtherwise) {
    struct Case {
        int coins;
        int price;
        int coinsAfter;
        // Counted from the ten tickets each row starts with, so 13 means a pack of three, 19 a
        // pack of nine and 10 a refusal.
        int ticketsAfter;
    };
    const Case cases[] = {
        {30, 30, 0, 13},    // exactly enough
        {500, 30, 470, 13},
        {500, 80, 420, 19},
        {100, 50, 50, 19},  // any price but 30 buys nine
        {29, 30, 29, 10},   // too few coins: nothing charged
        {79, 80, 79, 10},
        {500, 0, 500, 10},  // no pack is free or pays the player
        {500, -30, 500, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, price " + std::to_string(c.price));
        // A new fixture for each row keeps one purchase from carrying over into the next.
        testing_support::EngineFixture f;
        f.store->setInt(data::keys::coin, c.coins);
        f.store->setInt(data::keys::ticket, 10);
        f.engine->createObject("Shop").add<shopManager>().TicketBuy(c.price);
        EXPECT_EQ(f.store->getInt(data::keys::coin), c.coinsAfter);
        EXPECT_EQ(f.store->getInt(data::keys::ticket), c.ticketsAfter);
    }
}

using testing_support::CommitFailingStore;

// The shop panel as the menu scene builds it.
struct ShopPanelTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        // Stored before the menu loads, so it keeps these ten tickets; on an empty store the first
        // run would put in its own values.
        f.store->setInt(data::keys::level, 1);
        f.store->setInt(data::keys::ticket, 10);
    }
    // The coins go in before the scene loads because the load adds the return bonus of 100: 10
    // passed here is 110 in the shop.
    menu::MenuManager& openShop(int coinsBeforeBonus) {
        f.store->setInt(data::keys::coin, coinsBeforeBonus);
        f.engine->loadSceneNow(1);
        f.frames(1);
        menu::MenuManager* m = menu::MenuManager::menuManager;
        EXPECT_NE(m, nullptr);
        m->Shop_Panel();
        f.frames(1);
        return *m;
    }
    // An empty result means the tap went through; otherwise the text lands in the failure message.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void tap(const std::string& path) { ASSERT_EQ(f.tapPath(path), ""); }
};

TEST_F(ShopPanelTest, TheBuyButtonsPayForTheirPacksAndShowTheTicketPopup) {
    menu::MenuManager& m = openShop(10);  // 110 with the return bonus
    tap("ShopPanel/SmallBuy");
    EXPECT_EQ(f.store->getInt(data::keys::coin), 80);
    EXPECT_EQ(f.store->getInt(data::keys::ticket), 13);
    EXPECT_TRUE(m.unlocked_ticket->activeInHierarchy());
    EXPECT_EQ(m.unlocked_ticket_text->text(), "+ 3");
    EXPECT_EQ(m.ticket_text->text(), "13");

    // Follows on from the first purchase: 80 - 80 leaves 0 coins, and 13 + 9 makes 22 tickets. The
    // popup shows the pack, not the total.
    tap("ShopPanel/BigBuy");
    EXPECT_EQ(f.store->getInt(data::keys::coin), 0);
    EXPECT_EQ(f.store->getInt(data::keys::ticket), 22);
    EXPECT_EQ(m.unlocked_ticket_text->text(), "+ 9");

    tap("ShopPanel/SmallBuy");
    EXPECT_EQ(f.store->getInt(data::keys::coin), 0);
    EXPECT_EQ(f.store->getInt(data::keys::ticket), 22);
    EXPECT_EQ(m.announcment_text->text(), "not enough coins") << "the shop says what is short";
}

TEST_F(ShopPanelTest, APurchaseTheStoreCannotKeepChargesNothingAndShowsNoTickets) {
    CommitFailingStore failing;
    failing.setInt(data::keys::level, 1);
    failing.setInt(data::keys::ticket, 10);
    // Must come before openShop, so that the menu loads and buys on the failing store.
    platform::setPrefs(&failing);
    menu::MenuManager& m = openShop(100);
    // Read after the load, so that a change made by the menu's start is not taken for a charge.
    const int coins = failing.getInt(data::keys::coin);
    tap("ShopPanel/SmallBuy");
    EXPECT_EQ(failing.getInt(data::keys::coin), coins);
    EXPECT_EQ(failing.getInt(data::keys::ticket), 10);
    EXPECT_FALSE(m.unlocked_ticket->activeInHierarchy());
    // The failing store is a local that dies before the fixture's engine, so the global pointer
    // must leave it first.
    platform::setPrefs(f.store.get());
}

}  // namespace
