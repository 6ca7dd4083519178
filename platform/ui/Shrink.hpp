#pragma once

struct SDL_Surface;

namespace platform {

// A copy of an RGBA32 picture shrunk to w x h by averaging the pixels each new one covers, in
// premultiplied alpha so transparent pixels add no dark fringe; nullptr when out of memory. The
// game shrinks pictures to the window's scale with it, and the art baker writes its smaller copies
// with it, so a copy holds exactly the pixels the game would have made.
SDL_Surface* shrink(SDL_Surface* src, int w, int h);
// Pixels a side of a picture has at a scale (at least one).
int shrunkSide(int side, float scale);

}  // namespace platform
