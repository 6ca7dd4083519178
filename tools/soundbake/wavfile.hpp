#pragma once

#include <filesystem>
#include <string>

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// Writes `b` as a 16-bit PCM WAV at kRate with `channels` 1 (left only) or 2, with a
// fixed-seed dither so quiet tails fade smoothly and every bake writes the same bytes.
// Returns an empty string on success, else the reason it failed.
std::string write_wav(const std::filesystem::path& file, const Buffer& b, int channels);

}  // namespace soundbake
