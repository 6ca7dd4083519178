#include "platform/Engine.hpp"
#include "scenes/Scenes.hpp"

namespace scenes {

void buildTransition(platform::Engine& engine) { engine.createObject("Transition"); }

}  // namespace scenes
