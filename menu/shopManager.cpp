/*
 * Sells ticket packs for coins: the price alone picks the pack, and data::wallet::spend() is given
 * the ticket change together with the price. The menu controller, when there is one, is then told
 * the outcome.
 */
#include "menu/shopManager.hpp"

#include "data/Keys.hpp"
#include "data/Wallet.hpp"
#include "platform/core/Math.hpp"

#include <string>

#include "menu/MenuManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"

namespace menu {

void shopManager::TicketBuy(int x) {
    if (x <= 0) {
        platform::warn("menu", "shop: no pack costs " + std::to_string(x) + " coins");
        return;
    }
    // A price of 30 gives 3 tickets and 100 gives 9; 0 would also give 9, hence the refusal above.
    const int k = x == 30 ? 3 : 9;
    // The coins go only with the tickets they buy, and a purchase the disk refuses is not given.
    const data::wallet::Paid paid = data::wallet::spend(x, [k](platform::Store& store) {
        store.setInt(data::keys::ticket, platform::addClamped(store.getCount(data::keys::ticket), k));
    });
    if (paid == data::wallet::Paid::tooFew) {
        if (MenuManager::menuManager) MenuManager::menuManager->noCoin("not enough coins");
        return;
    }
    const bool stored = paid == data::wallet::Paid::done;
    if (!stored) platform::warn("menu", "shop: the purchase could not be stored; nothing was charged");
    // UpdateValues() runs even when nothing was stored, ticketUnlocked() just when the tickets
    // were.
    if (MenuManager::menuManager) {
        MenuManager::menuManager->UpdateValues();
        if (stored) MenuManager::menuManager->ticketUnlocked(k);
    }
}

void shopManager::describe(platform::Describer& d) {
    d.method("TicketBuy", [this](const platform::MethodArgs& a) { TicketBuy(a.i(0)); });
}

}  // namespace menu
