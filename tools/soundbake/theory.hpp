#pragma once

#include <string_view>
#include <vector>

namespace soundbake {

// A diatonic chord of a major key, named by the scale degree of its root (0 = I .. 6 = vii).
struct Chord {
    int degree = 0;
    bool seventh = false;
    bool ninth = false;
};

// One bar of a progression: `first` sounds from beat 1, `second` from beat 3 (the same
// chord unless the bar is split).
struct Bar {
    Chord first, second;
};

// Reads a progression written in roman numerals, one bar per word ("I V vi IV"); "7" and
// "9" add the seventh or the ninth ("ii7", "I9") and "IV-V" splits a bar in two halves.
// Unknown words read as I, so a typo still gives music.
std::vector<Bar> parse_progression(std::string_view text);

// Returns the MIDI note of scale degree `degree` counted from the tonic `tonic` of a major
// key; degrees past 6 climb into higher octaves and negative ones go below the tonic.
int scale_midi(int tonic, int degree);

// Returns whether scale degree `degree` (any octave) is one of the chord's tones.
bool chord_has(const Chord& chord, int degree);

// Returns the chord's tones as scale degrees from its root upward (root, third, fifth,
// then the seventh and ninth when the chord has them).
std::vector<int> chord_degrees(const Chord& chord);

// Returns `value` reduced into 0..n-1, also for negative values.
int wrap(int value, int n);

}  // namespace soundbake
