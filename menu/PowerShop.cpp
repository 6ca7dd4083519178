/*
 * Sells power-ups for coins. Buy checks the kind and its price, then hands the wallet both the
 * charge and the step that raises the stored count. Only after the wallet reports the purchase
 * done are the owned lines, the menu's values and the audio manager told.
 */
#include "menu/PowerShop.hpp"

#include <string>

#include "audio/AudioManager.hpp"
#include "data/Wallet.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

bool PowerShop::Buy(int kind) {
    if (kind < 0 || kind >= game::PowerUpKindCount) return false;
    const auto k = static_cast<size_t>(kind);
    const int price = prices[k];
    // Prices start at 0, so a kind the scene gave no price is refused, not handed out free.
    if (price <= 0) {
        platform::warn("menu", "power-up shop: no price set for " + std::string(game::kPowerUps[k].name));
        return false;
    }
    // The coins go only with the power-up they buy, and count as spent; a purchase the disk
    // refuses is not given.
    const auto& key = game::kPowerUps[k].key;
    const data::wallet::Paid paid = data::wallet::spend(price, [&key](platform::Store& store) {
        store.setInt(key, platform::addClamped(store.getCount(key), 1));
    });
    // Short coins are told to the player through the menu; the other failure only goes to the log.
    if (paid == data::wallet::Paid::tooFew) {
        if (auto* m = MenuManager::menuManager) m->noCoin("not enough coins");
        return false;
    }
    if (paid != data::wallet::Paid::done) {
        platform::warn("menu", "power-up shop: the purchase could not be stored; nothing was charged");
        return false;
    }
    // The purchase is stored by now, so a missing menu or audio manager skips its own step and the
    // result is still true.
    showOwned();
    if (auto* m = MenuManager::menuManager) m->UpdateValues();
    if (auto* a = audio::AudioManager::instance) a->Unock();
    return true;
}

void PowerShop::onEnable() {
    showOwned();
}

void PowerShop::showOwned() {
    for (size_t k = 0; k < owned.size(); ++k)
        if (owned[k]) owned[k]->setText("You have " + std::to_string(game::PowerUps::held(static_cast<int>(k))));
}

void PowerShop::describe(platform::Describer& d) {
    d.field("prices", prices);
    auto held = nlohmann::json::object();
    for (const game::PowerUpKind& k : game::kPowerUps) held[k.key] = platform::prefs().getCount(k.key);
    d.json("held", held);
    d.method("Buy", [this](const platform::MethodArgs& a) { Buy(a.i(0)); });
}

}  // namespace menu
