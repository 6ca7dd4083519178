#include "platform/Engine.hpp"
#include "scenes/Scenes.hpp"

namespace scenes {

void buildBoot(platform::Engine& engine) { engine.createObject("Boot"); }

}  // namespace scenes
