#pragma once

#include <memory>
#include <string>

#include "platform/audio/Mixer.hpp"

namespace platform {

// What the mixer plays, made from the baked files: WAV (mapped when its samples are already 16-bit
// at the mixer's rate in one or two channels, decoded and converted otherwise) or Ogg Vorbis.

// The sound of file when it can be played straight from the file (mapped, nothing decoded); null
// otherwise. Quick enough for the frame loop.
std::shared_ptr<Sound> mapSound(const std::string& file);
// The whole sound of file, decoded and ready to mix; null with a reason in error when it cannot
// be decoded. Safe on any thread.
std::shared_ptr<Sound> decodeSound(const std::string& file, std::string& error);
// The sound mapped where it can be (mapSound), decoded otherwise (decodeSound).
std::shared_ptr<Sound> loadSound(const std::string& file, std::string& error);
// A music track streamed from file as the mixer plays it; null with a reason when it cannot be
// opened. Ogg is decoded as it plays, a WAV track loaded as a sound.
std::unique_ptr<MusicStream> openMusic(const std::string& file, std::string& error);

}  // namespace platform
