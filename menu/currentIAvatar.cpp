/*
 * Shows the player's avatar by building a sprite path from the stored id. Started instances
 * register in a shared list, so refreshAll can redraw them together when the id has changed.
 */
#include "menu/currentIAvatar.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"

namespace menu {

namespace {

// The list does not own its entries.
std::vector<currentIAvatar*>& heads() {
    static std::vector<currentIAvatar*> live;
    return live;
}

}  // namespace

void currentIAvatar::start() {
    heads().push_back(this);
    refresh();
}

// Without this, refreshAll would call through a pointer to a destroyed component.
void currentIAvatar::onDestroy() { std::erase(heads(), this); }

void currentIAvatar::refresh() {
    const int id = platform::prefs().getInt(data::keys::avatarID);
    if (auto* img = object().get<platform::Image>()) img->setSprite("avatar/head (" + std::to_string(id) + ")");
}

void currentIAvatar::refreshAll() {
    for (currentIAvatar* h : heads()) h->refresh();
}

void currentIAvatar::describe(platform::Describer& d) {
    const auto* img = object().get<platform::Image>();
    d.field("sprite", img && img->sprite ? img->sprite->path : std::string());
}

}  // namespace menu
