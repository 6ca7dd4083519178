#pragma once

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace scenes {

// Opens the "How to play" panel over whatever scene is on screen: the card, the called balls, the
// patterns, the countdown, the claim and what the counters are for, a page at a time. It is made on
// its first opening in a scene and closes with its close button or the back key.
void openHowToPlay(platform::Engine& e);

}  // namespace scenes
