/*
 * Changes the stored coin balance together with the running totals of coins earned and spent, each
 * change inside one store group. A purchase reports its outcome, while the receiving functions
 * return nothing.
 */
#include "data/Wallet.hpp"

#include <algorithm>

#include "data/Keys.hpp"
#include "platform/core/Math.hpp"
#include "platform/store/Store.hpp"

namespace data::wallet {

Paid spend(int price, const std::function<void(platform::Store&)>& give) {
    platform::Store& store = platform::prefs();
    const int coins = store.getCount(keys::coin);
    // A negative price is turned away too, as subtracting it would raise the balance.
    if (price < 0 || coins < price) return Paid::tooFew;
    platform::StoreGroup group(store, platform::Unsaved::drop);
    store.setInt(keys::coin, coins - price);
    store.setInt(keys::coinsspent, platform::addClamped(store.getCount(keys::coinsspent), price));
    if (give) give(store);
    return group.commit() ? Paid::done : Paid::refused;
}

void receive(platform::Store& store, int n) {
    if (n <= 0) return;
    platform::StoreGroup group(store);
    store.setInt(keys::coin, platform::addClamped(store.getCount(keys::coin), n));
    store.setInt(keys::coinsearned, platform::addClamped(store.getCount(keys::coinsearned), n));
    group.commit();
}

void receiveUpTo(platform::Store& store, int coins) {
    // With 120 coins stored, setting 150 counts 30 as earned; setting 100 lowers the balance and
    // leaves the earned total alone.
    const int rise = coins - store.getCount(keys::coin);
    platform::StoreGroup group(store);
    store.setInt(keys::coin, coins);
    if (rise > 0) store.setInt(keys::coinsearned, platform::addClamped(store.getCount(keys::coinsearned), rise));
    group.commit();
}

}  // namespace data::wallet
