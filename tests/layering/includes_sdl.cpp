// A game file reaching for SDL. It must only build where SDL is linked on purpose; see the
// layering checks in tests/CMakeLists.txt.
#include <SDL.h>

#include "platform/core/Engine.hpp"

int layeringProbe() { return SDL_GetTicks() > 0 ? 1 : 0; }
