#include "platform/Engine.hpp"
#include "scenes/Scenes.hpp"

namespace scenes {

void buildGame(platform::Engine& engine) { engine.createObject("Game"); }
void registerGameTemplates(platform::Engine&) {}

}  // namespace scenes
