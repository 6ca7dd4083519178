#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/soundbake/score.hpp"

namespace soundbake {

// The levels of a rendered score.
struct Levels {
    double peak = 0;              // the largest absolute sample, 1 = full scale
    double loudness_db = -200.0;  // RMS of the loudest window, in dBFS
};

// Plays scores on FluidSynth with one General MIDI SoundFont: the notes go through the
// library's sequencer into its synthesizer, which adds its own reverb and chorus, and the
// library's file renderer writes the sound.
class Studio {
public:
    // Uses the SoundFont at `soundfont` for every score.
    explicit Studio(std::filesystem::path soundfont);

    // Plays a score at a fixed gain into a raw file of 32-bit float stereo frames (little-endian,
    // kRate), to be finished by sox; returns an error text, empty on success.
    std::string record(const Score& score, const std::filesystem::path& file) const;

private:
    std::filesystem::path soundfont_;
};

// Returns the sox options that describe a file Studio::record wrote.
std::vector<std::string> raw_format();

// Reads the levels of a file Studio::record wrote; the loudness is the RMS of its loudest
// `window` seconds. Returns false when the file cannot be read.
bool read_levels(const std::filesystem::path& raw, double window, Levels& levels);

}  // namespace soundbake
