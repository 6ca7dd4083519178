#include "platform/Engine.hpp"
#include "scenes/Scenes.hpp"

namespace scenes {

void buildMenu(platform::Engine& engine) { engine.createObject("Menu"); }
void registerMenuTemplates(platform::Engine&) {}

}  // namespace scenes
