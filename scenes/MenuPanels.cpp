#include "scenes/MenuPanels.hpp"

namespace scenes {

void buildFreeGamePanel(platform::Engine&, platform::Object&) {}
void buildChallengePanel(platform::Engine&, platform::Object&) {}
void buildIslandPanel(platform::Engine&, platform::Object&) {}
void buildShopPanel(platform::Engine&, platform::Object&) {}

}  // namespace scenes
