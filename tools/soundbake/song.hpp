#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundbake/gm.hpp"
#include "tools/soundbake/score.hpp"

namespace soundbake {

// How the chords are played on top of the pad.
enum class Comp { None, Offbeats, Stabs, Strum };

// One stretch of a track: a progression played once, with or without its tune, at an
// energy from 0 (pad and a shaker) to 3 (everything, with a glockenspiel doubling the tune).
struct Section {
    int progression = 0;
    bool tune = true;
    int energy = 2;
    bool alt = false;  // the tune moves to the second lead voice
};

// Everything that makes one track different from the others.
struct Plan {
    std::uint64_t seed = 1;
    int tonic = 60;  // MIDI note of the key's tonic; the key is major
    double bpm = 100;
    double swing = 0;  // how late the off sixteenths fall, as a share of a sixteenth
    std::vector<std::string> progressions;
    std::vector<Section> form;
    int lead = gm::kMarimba;  // General MIDI programs of the tune, its second voice and the arpeggio
    int alt_lead = gm::kNylonGuitar;
    int arp = gm::kKalimba;
    int bass = gm::kFingeredBass;
    int kit = gm::kStandardKit;
    Comp comp = Comp::None;
    int lead_centre = 72;   // MIDI note the tune hovers around
    int lead_volume = 127;  // channel volumes that even out instruments of different strength
    int arp_volume = 64;
    int alt_shift = 0;      // semitones the second lead plays away from the first
    int arp_low = 67;       // lowest MIDI note of the arpeggio
    bool arp_sixteenths = false;
    int bass_pattern = 0;
    int drum_pattern = 0;
    std::vector<int> motifs;  // rhythm cells the tunes are built from
};

// Music sits under the effects and the caller so they always cut through it: the RMS level
// of a whole track, and the ceiling its peaks stay under (Ogg compression overshoots a little).
inline constexpr double kMusicLoudnessDb = -20.0;
inline constexpr double kMusicCeilingDb = -3.0;
// The seconds over which the end of a track fades to silence.
inline constexpr double kMusicFadeOut = 2.0;

// Returns the length of a plan's music in seconds (whole bars, without the closing tail).
double track_seconds(const Plan& plan);

// Scores a whole track: a breath of silence, the bars, then a tail in which the last notes
// and the room ring out. With `solo` naming a layer ("lead", "twin", "pad", "comp", "arp",
// "bass", "drums", "fx") only that layer plays, for balancing the mix.
Score score_track(const Plan& plan, const std::string& solo = {});

}  // namespace soundbake
