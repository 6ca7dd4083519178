#include "scenes/Services.hpp"

namespace scenes {

void ensureAudioObject(platform::Engine&) {}

}  // namespace scenes
