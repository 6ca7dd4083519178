#include "menu/AvatarHandeler.hpp"

#include <algorithm>
#include <string>

#include "audio/AudioManager.hpp"
#include "data/Keys.hpp"
#include "data/Wallet.hpp"
#include "menu/ButtonsID.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

AvatarHandeler* AvatarHandeler::instance = nullptr;

void AvatarHandeler::awake() { checkWiring("menu", {{"parent", parent}}); }

void AvatarHandeler::start() {
    const bool duplicate = instance != nullptr && instance->alive();
    if (!duplicate) instance = this;

    avatarNumber = std::min(platform::prefs().getInt(playerpref_tag), maxavatarNumber);
    if (avatarNumber >= 0) {
        for (int xs = 0; xs <= avatarNumber; ++xs) {
            if (xs == avatarNumber && isAvatar)
                addBuyEntry();
            else
                AddAvatar(xs);
        }
    }
    // A second list still builds its entries (they belong to the container), then goes.
    if (duplicate) destroySelf();
}

void AvatarHandeler::onDestroy() {
    if (instance == this) instance = nullptr;
}

ButtonsID* AvatarHandeler::makeEntry() {
    if (!parent) return nullptr;
    platform::Object* o = object().engine().instantiate(avatarIcon, parent->worldPosition(), parent);
    if (!o) return nullptr;
    o->localScale = {1, 1, 1};
    auto* entry = o->get<ButtonsID>();
    if (!entry) {
        platform::warn("menu", "collection list: the template " + avatarIcon + " has no ButtonsID");
        o->destroy();
        return nullptr;
    }
    entry->list = this;
    return entry;
}

void AvatarHandeler::AddAvatar(int xs) {
    if (ButtonsID* entry = makeEntry()) {
        entry->setID(xs);
        // Each entry has a path of its own, so the driver can press it.
        entry->object().name += " (" + std::to_string(xs) + ")";
    }
}

void AvatarHandeler::addBuyEntry() {
    // Every avatar the build has a picture for is owned: nothing is left to sell.
    if (avatarNumber >= maxavatarNumber) return;
    ButtonsID* entry = makeEntry();
    if (!entry) return;
    entry->SetBuy();
    buy_ = &entry->object();
    buy_->name = "Buy";
    // The template's price caption, and whatever holds it, shows on the buy entry.
    if (auto* caption = buy_->getInChildren<platform::Text>()) {
        caption->setText(std::to_string(price));
        for (platform::Object* o = &caption->object(); o && o != buy_; o = o->parent()) o->setActive(true);
    }
}

void AvatarHandeler::BuyAvatar() {
    if (!isAvatar || avatarNumber >= maxavatarNumber) return;
    const int owned = std::max(platform::prefs().getInt(playerpref_tag), avatarNumber) + 1;
    // The coins and the avatar land together; a purchase the disk refuses is not given.
    const std::string key = playerpref_tag;
    const data::wallet::Paid paid =
        data::wallet::spend(price, [&key, owned](platform::Store& s) { s.setInt(key, owned); });
    if (paid == data::wallet::Paid::tooFew) {
        if (auto* m = MenuManager::menuManager) m->noCoin("not enough coins");
        return;
    }
    if (paid == data::wallet::Paid::refused) {
        platform::warn("menu", "collection list: the avatar could not be stored; nothing was charged");
        return;
    }
    // The new avatar takes the buy entry's place, and the buy entry moves to the end.
    const int item = avatarNumber;
    avatarNumber = std::min(owned, maxavatarNumber);
    if (buy_) {
        buy_->destroy();
        buy_ = nullptr;
    }
    AddAvatar(item);
    addBuyEntry();
    if (auto* m = MenuManager::menuManager) m->UpdateValues();
    if (auto* a = audio::AudioManager::instance) a->Rewad();
}

void AvatarHandeler::describe(platform::Describer& d) {
    d.field("maxavatarNumber", maxavatarNumber);
    d.field("avatarIcon", avatarIcon);
    d.field("parent", parent);
    d.field("playerpref_tag", playerpref_tag);
    d.field("isAvatar", isAvatar);
    d.field("avatarNumber", avatarNumber);
    d.field("price", price);
    d.method("AddAvatar", [this](const platform::MethodArgs& a) { AddAvatar(a.i(0)); });
    d.method("BuyAvatar", [this](const platform::MethodArgs&) { BuyAvatar(); });
}

}  // namespace menu
