#pragma once

#include <string>

struct SDL_Surface;

namespace platform {

// Reads the PNG file into a new surface in RGBA32, whatever kind of PNG it is (palette, grey, RGB,
// with or without alpha, 1 to 16 bits a channel, interlaced): palettes and grey are expanded, a
// transparent colour becomes alpha 0, 16-bit channels keep their high byte, and no gamma or colour
// profile is applied, so a picture has exactly the pixels its file holds. Returns nullptr with SDL's
// error set when the file is missing, is not a PNG, is damaged or cut short, or is larger than the
// game takes a picture to be; nothing is left allocated then. Safe to call from any thread.
SDL_Surface* loadPng(const std::string& file);

// Writes the surface to file as an 8-bit RGBA PNG (screenshots). Returns false with SDL's error set
// when it cannot, and then leaves no half-written file behind.
bool savePng(SDL_Surface* surface, const std::string& file);

}  // namespace platform
