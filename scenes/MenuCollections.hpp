#pragma once

#include <string>

#include "platform/core/Math.hpp"

namespace platform {
class Engine;
class Image;
class Object;
}  // namespace platform

namespace menu {
class MenuManager;
}

// The menu's shops and collections beside the game panels: the map shop, the avatar and trophy
// collection, the island path, the gift countdown label and the balloons, and the panel pieces the
// menu's panels share.
namespace scenes {

// A popup panel of the given size, its title kept in its band.
platform::Object& sizedPanel(platform::Engine& e, const std::string& name, const std::string& title,
                             platform::Vec2 size, bool small);
// The round close button in a panel's top-right corner; it closes every panel.
void closeButton(platform::Engine& e, platform::Object& panel, menu::MenuManager& m);

// The map shop over background, the menu's backdrop that shows the map in view and the applied one.
platform::Object& buildMapPanel(platform::Engine& e, menu::MenuManager& m, platform::Image& background);
// The avatar list, the trophy carousel and the player's head in large.
platform::Object& buildCollectionPanel(platform::Engine& e, menu::MenuManager& m);
// The six islands of the path; a reached island opens the island game panel.
platform::Object& buildIslandPath(platform::Engine& e, menu::MenuManager& m);
// The floating gift countdown at pos.
void buildGiftLabel(platform::Engine& e, platform::Vec3 pos);
// Balloon spawners below the bottom edge; their balloons rise across the menu.
void buildBalloons(platform::Engine& e);
// The templates the collections and the balloons copy.
void registerCollectionTemplates(platform::Engine& e);

}  // namespace scenes
