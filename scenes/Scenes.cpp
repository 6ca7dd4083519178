/*
 * Ties each build index to the function that builds its scene, then registers the templates, so a
 * single call prepares the engine with both.
 */
#include "scenes/Scenes.hpp"

#include "platform/core/Engine.hpp"
#include "scenes/GameBoard.hpp"
#include "scenes/Services.hpp"

namespace scenes {

void registerAll(platform::Engine& engine) {
    engine.registerScene(0, buildBoot);
    engine.registerScene(1, buildMenu);
    engine.registerScene(2, buildGame);
    engine.registerScene(3, buildTransition);
    registerServiceTemplates(engine);
    registerBoardTemplates(engine);
    registerGameTemplates(engine);
    registerMenuTemplates(engine);
}

}  // namespace scenes
