#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// The instruments that can carry a tune or an arpeggio.
enum class Voice { Marimba, Kalimba, Pluck, Glockenspiel, Bell, Piano };

// How the chords are played on top of the pad.
enum class Comp { None, Offbeats, Stabs, Strum };

// One stretch of a track: a progression played once, with or without its tune, at an
// energy from 0 (pad and a shaker) to 3 (everything, with a glassy double of the tune).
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
    Voice lead = Voice::Marimba;
    Voice alt_lead = Voice::Pluck;
    Voice arp = Voice::Kalimba;
    Comp comp = Comp::None;
    int lead_centre = 72;    // MIDI note the tune hovers around
    double lead_gain = 1.0;  // evens out voices that speak softer in their register
    int alt_shift = 0;       // semitones the second lead plays away from the first
    int arp_low = 67;        // lowest MIDI note of the arpeggio
    bool arp_sixteenths = false;
    int bass_pattern = 0;
    int drum_pattern = 0;
    std::vector<int> motifs;  // rhythm cells the tunes are built from
};

// Returns the length of a plan's track in seconds (whole bars, no tail).
double track_seconds(const Plan& plan);

// Renders a whole track: the tail of its last bar is folded onto its start so it loops
// without a seam, and it is mastered to the music loudness. With `solo` naming a layer
// ("lead", "twin", "pad", "comp", "arp", "bass", "drums", "fx") only that layer is heard,
// unmastered, for balancing the mix; "all" is the whole mix unmastered.
Buffer render_track(const Plan& plan, const std::string& solo = {});

}  // namespace soundbake
