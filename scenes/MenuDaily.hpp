#pragma once

#include "platform/core/Math.hpp"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace menu {
class MenuManager;
}

// The menu's daily bonus calendar, its button beside the game entries, and the player's statistics.
namespace scenes {

// The seven-day calendar panel with its rewards and claim button.
platform::Object& buildDailyPanel(platform::Engine& e, menu::MenuManager& m);
// The pill at pos that opens the calendar; returns the dot on it that says today's bonus waits.
platform::Object& buildDailyButton(platform::Engine& e, menu::MenuManager& m, platform::Vec3 pos);
// The statistics panel: the figures of the player's games and the chart of the last 20.
platform::Object& buildStatsPanel(platform::Engine& e, menu::MenuManager& m);
// The round chart button at pos on parent that opens the statistics.
void buildStatsButton(platform::Engine& e, menu::MenuManager& m, platform::Object& parent, platform::Vec3 pos);

}  // namespace scenes
