#include "menu/MapSelect.hpp"

#include <string>

#include "audio/AudioManager.hpp"
#include "data/Keys.hpp"
#include "data/Wallet.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

namespace {

std::string mapPath(int id) { return "maps/maps (" + std::to_string(id) + ")"; }

void setShown(platform::Object* o, bool on) {
    if (o) o->setActive(on);
}

audio::AudioManager* sound() { return audio::AudioManager::instance; }

std::string pathOf(const platform::Image* img) { return img && img->sprite ? img->sprite->path : std::string(); }

}  // namespace

void MapSelect::awake() {
    checkWiring("menu", {{"map", map}, {"mapBg", mapBg}, {"lock_png", lock_png}, {"lock_animation", lock_animation},
                         {"cost", cost}, {"apply", apply}, {"checks", checks}});
}

void MapSelect::start() {
    setShown(lock_animation, false);
    if (apply) apply->setText("Default");
    setShown(lock_png, false);
    setShown(checks, true);
    mapId = applied();
    // The map shown at start has its price ready, so a press before any browse never sells it for nothing.
    costCoin = mapId * kPricePerMap;
    showMap();
}

int MapSelect::applied() const {
    // A map this build has no picture for (a save from a build with more maps) shows the default one.
    const int id = platform::prefs().getInt(data::keys::mapID);
    return id >= 0 && id <= maxMaps ? id : 0;
}

bool MapSelect::owned(int id) const {
    // Map 0 is every player's own.
    return id == 0 || platform::prefs().getInt(data::keys::mapPrefix + std::to_string(id)) == 1;
}

void MapSelect::select(bool right) {
    if (right) {
        if (mapId < maxMaps) ++mapId;
    } else if (mapId >= 2) {
        --mapId;
    }
    const int applied = platform::prefs().getInt(data::keys::mapID);
    setShown(checks, applied == mapId);
    if (owned(mapId)) {
        setShown(lock_png, false);
        if (apply) apply->setText(applied == mapId ? "default" : "apply");
    } else {
        setShown(lock_png, true);
        if (apply) apply->setText("buy");
        costCoin = mapId * kPricePerMap;
        if (cost) cost->setText(std::to_string(costCoin));
    }
    if (auto* a = sound()) a->Swipe();
    showMap();
}

void MapSelect::BuyThis() {
    // The default map needs neither buying nor applying.
    if (mapId == 0) return;
    platform::Store& p = platform::prefs();
    if (owned(mapId)) {
        if (p.getInt(data::keys::mapID) == mapId) return;
        p.setInt(data::keys::mapID, mapId);
        setShown(checks, true);
        if (auto* a = sound()) a->Unock();
        if (apply) apply->setText("Default");
        return;
    }
    // The coins and the map land together: a purchase the disk refuses is not given.
    const int id = mapId;
    const data::wallet::Paid paid = data::wallet::spend(
        costCoin, [id](platform::Store& s) { s.setInt(data::keys::mapPrefix + std::to_string(id), 1); });
    if (paid == data::wallet::Paid::tooFew) {
        // Short of coins the press is refused out loud, as the ticket shop refuses one.
        if (auto* m = MenuManager::menuManager) m->refuse("not enough coins");
        return;
    }
    if (paid == data::wallet::Paid::refused) {
        platform::warn("menu", "map shop: the purchase of map " + std::to_string(mapId) + " could not be stored");
        return;
    }
    if (animation_) stopRoutine(animation_);
    setShown(lock_animation, false);
    setShown(lock_animation, true);
    if (auto* m = MenuManager::menuManager) m->UpdateValues();
    if (apply) apply->setText("apply");
    setShown(lock_png, false);
    if (auto* a = sound()) a->Rewad();
    animation_ = startRoutine(animationEnd().named("animationEnd"));
}

platform::Routine MapSelect::animationEnd() {
    co_await platform::seconds(1.0);
    setShown(lock_animation, false);
}

void MapSelect::showMap() {
    if (map) map->setSprite(mapPath(mapId));
    if (mapBg) mapBg->setSprite(mapPath(mapId));
}

void MapSelect::update() {
    const bool shown = map && map->object().activeInHierarchy();
    if (shown == panelShown_) return;
    panelShown_ = shown;
    if (!shown && mapBg) mapBg->setSprite(mapPath(applied()));
    else if (shown && mapBg && map) mapBg->sprite = map->sprite;
}

void MapSelect::describe(platform::Describer& d) {
    d.field("map", pathOf(map));
    d.field("maxMaps", maxMaps);
    d.field("mapBg", pathOf(mapBg));
    d.field("lock_png", lock_png);
    d.field("lock_animation", lock_animation);
    d.field("cost", cost ? cost->text() : std::string());
    d.field("apply", apply ? apply->text() : std::string());
    d.field("checks", checks);
    d.field("mapId", mapId);
    d.field("costCoin", costCoin);
    d.method("select", [this](const platform::MethodArgs& a) { select(a.b(0)); });
    d.method("BuyThis", [this](const platform::MethodArgs&) { BuyThis(); });
}

}  // namespace menu
