#include "menu/shopManager.hpp"

#include "platform/Math.hpp"

#include <string>

#include "menu/MenuManager.hpp"
#include "platform/Log.hpp"
#include "platform/Store.hpp"

namespace menu {

void shopManager::TicketBuy(int x) {
    if (x <= 0) {
        platform::log("shop: no pack costs " + std::to_string(x) + " coins");
        return;
    }
    platform::Store& store = platform::prefs();
    const int coins = store.getInt("coin");
    if (coins < x) {
        if (MenuManager::menuManager) MenuManager::menuManager->noCoin("not enough coins");
        return;
    }
    const int k = x == 30 ? 3 : 9;
    const int tickets = platform::addClamped(store.getInt("ticket"), k);
    {
        // The coins go only with the tickets they buy.
        platform::StoreGroup group(store);
        store.setInt("coin", coins - x);
        store.setInt("ticket", tickets);
        group.commit();
    }
    const bool stored = store.getInt("coin") == coins - x && store.getInt("ticket") == tickets;
    if (!stored) platform::log("shop: the purchase could not be stored; nothing was charged");
    if (MenuManager::menuManager) {
        MenuManager::menuManager->UpdateValues();
        if (stored) MenuManager::menuManager->ticketUnlocked(k);
    }
}

void shopManager::describe(platform::Describer& d) {
    d.method("TicketBuy", [this](const platform::MethodArgs& a) { TicketBuy(a.i(0)); });
}

}  // namespace menu
