#include "tools/soundbake/tracks.hpp"

namespace soundbake {

namespace {

// Sunny and easy-going: F major at 100 beats a minute, marimba over a warm pad.
Plan sunny() {
    Plan p;
    p.seed = 11;
    p.tonic = 65;  // F4
    p.bpm = 100;
    p.swing = 0.08;
    p.progressions = {
        "I V vi IV I V IV-V I",
        "IV V iii vi ii7 V I9 I",
        "I9 IV9 I9 IV9",
        "IV9 V I9 I9",
    };
    p.form = {{2, false, 1, false}, {0, true, 2, false}, {1, true, 3, false},
              {0, true, 2, true},   {1, true, 3, true},  {3, false, 1, false}};
    p.lead = gm::kMarimba;
    p.alt_lead = gm::kNylonGuitar;
    p.arp = gm::kKalimba;
    p.comp = Comp::None;
    p.lead_centre = 77;  // F5
    p.arp_volume = 90;
    p.alt_shift = 0;
    p.arp_low = 65;
    p.bass_pattern = 0;
    p.drum_pattern = 0;
    p.motifs = {0, 2, 3, 5, 6};
    return p;
}

// Lazy afternoon: D major at 86, swung, plucked strings over soft electric piano and brushes.
Plan lagoon() {
    Plan p;
    p.seed = 23;
    p.tonic = 62;  // D4
    p.bpm = 86;
    p.swing = 0.2;
    p.progressions = {
        "I7 vi7 ii7 V7 iii7 vi7 ii7 V7",
        "IV7 V7 iii7 vi7 ii7 V7 I9 I9",
        "I7 IV7 I7 IV7",
        "ii7 V7 I9 I9",
    };
    p.form = {{2, false, 0, false}, {0, true, 2, false}, {1, true, 3, false},
              {0, true, 2, true},   {1, true, 3, true},  {3, false, 1, false}};
    p.lead = gm::kNylonGuitar;
    p.alt_lead = gm::kVibraphone;
    p.arp = gm::kMarimba;
    p.bass = gm::kAcousticBass;
    p.kit = gm::kBrushKit;
    p.comp = Comp::Offbeats;
    p.lead_centre = 74;  // D5
    p.arp_volume = 72;
    p.alt_shift = 0;
    p.arp_low = 62;
    p.bass_pattern = 1;
    p.drum_pattern = 1;
    p.motifs = {3, 4, 5, 7};
    return p;
}

// Bouncy and bright: B-flat major at 116, steel drums and sixteenth marimba, claps on the backbeat.
Plan bouncy() {
    Plan p;
    p.seed = 37;
    p.tonic = 58;  // Bb3
    p.bpm = 116;
    p.swing = 0.0;
    p.progressions = {
        "I IV vi V I IV V I", "vi IV I V vi IV V-IV V", "ii V iii vi ii V I I", "I V IV V", "IV V I I",
    };
    p.form = {{3, false, 1, false}, {0, true, 2, false}, {1, true, 3, false},
              {2, true, 2, true},   {1, true, 3, true},  {4, false, 1, false}};
    p.lead = gm::kSteelDrums;
    p.alt_lead = gm::kMarimba;
    p.arp = gm::kMarimba;
    p.comp = Comp::Strum;
    p.lead_centre = 70;  // Bb4
    p.arp_volume = 60;
    p.alt_shift = 12;
    p.arp_low = 65;
    p.arp_sixteenths = true;
    p.bass_pattern = 2;
    p.drum_pattern = 2;
    p.motifs = {0, 1, 2, 6};
    return p;
}

// Island breeze: G major at 92, kalimba tune with a lilting groove.
Plan breeze() {
    Plan p;
    p.seed = 41;
    p.tonic = 67;  // G4
    p.bpm = 92;
    p.swing = 0.12;
    p.progressions = {
        "I iii IV V I iii IV-V I",
        "vi V IV V vi iii IV-V I",
        "I9 IV I9 IV",
        "IV V I9 I9",
    };
    p.form = {{2, false, 0, false}, {0, true, 1, false}, {1, true, 2, false},
              {0, true, 2, true},   {1, true, 3, true},  {3, false, 1, false}};
    p.lead = gm::kKalimba;
    p.alt_lead = gm::kMarimba;
    p.arp = gm::kNylonGuitar;
    p.kit = gm::kRoomKit;
    p.comp = Comp::Stabs;
    p.lead_centre = 79;  // G5
    p.alt_shift = 0;
    p.arp_low = 62;
    p.bass_pattern = 3;
    p.drum_pattern = 3;
    p.motifs = {1, 3, 5, 7};
    return p;
}

}  // namespace

const std::vector<Plan>& playlist() {
    static const std::vector<Plan> list = {sunny(), lagoon(), bouncy(), breeze()};
    return list;
}

}  // namespace soundbake
