#pragma once

namespace platform {
class Engine;
}

namespace scenes {

// Registers the four scenes by build index (0 boot, 1 menu, 2 game, 3 transition) and the
// templates copied at run time.
void registerAll(platform::Engine& engine);

// Each scene's builder: creates its objects, sets their settings and wires their controls.
void buildBoot(platform::Engine& engine);
void buildMenu(platform::Engine& engine);
void buildGame(platform::Engine& engine);
void buildTransition(platform::Engine& engine);

// Templates belonging to each scene's family of objects.
void registerGameTemplates(platform::Engine& engine);
void registerMenuTemplates(platform::Engine& engine);

}  // namespace scenes
