/*
 * Turns roman-numeral text into bars of chords, and scale degrees into MIDI notes. Degrees count
 * from zero and may run past one octave in either direction. Pitch lookup and chord membership
 * both fold them with wrap, so the two agree on negative degrees too.
 */
#include "tools/soundbake/theory.hpp"

#include <array>
#include <string>

namespace soundbake {

namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};

Chord parse_chord(std::string_view word) {
    static const std::array<std::string_view, 7> names = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    std::string lower;
    std::size_t i = 0;
    while (i < word.size() && (word[i] == 'I' || word[i] == 'V' || word[i] == 'i' || word[i] == 'v')) {
        lower.push_back(static_cast<char>(word[i] | 0x20));
        ++i;
    }
    Chord c;
    for (std::size_t k = 0; k < names.size(); ++k)
        if (lower == names[k]) c.degree = static_cast<int>(k);
    const std::string_view rest = word.substr(i);
    c.seventh = rest.find('7') != std::string_view::npos;
    c.ninth = rest.find('9') != std::string_view::npos;
    return c;
}

}  // namespace

int wrap(int value, int n) {
    // The remainder takes the sign of `value`, so -1 % 7 is -1 and needs n added to become 6.
    const int r = value % n;
    return r < 0 ? r + n : r;
}

std::vector<Bar> parse_progression(std::string_view text) {
    std::vector<Bar> bars;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ') ++end;
        if (end > pos) {
            const std::string_view word = text.substr(pos, end - pos);
            const std::size_t dash = word.find('-');
            Bar bar;
            bar.first = parse_chord(word.substr(0, dash));
            bar.second = dash == std::string_view::npos ? bar.first : parse_chord(word.substr(dash + 1));
            bars.push_back(bar);
        }
        pos = end;
    }
    return bars;
}

int scale_midi(int tonic, int degree) {
    // Removing the wrapped part first makes the division exact, so it rounds down below the tonic:
    // degree -1 gives octave -1, and tonic 60 yields 60 - 12 + 11 = 59.
    const int octave = (degree - wrap(degree, 7)) / 7;
    return tonic + 12 * octave + kMajor[static_cast<std::size_t>(wrap(degree, 7))];
}

bool chord_has(const Chord& chord, int degree) {
    const int d = wrap(degree - chord.degree, 7);
    return d == 0 || d == 2 || d == 4 || (chord.seventh && d == 6);
}

std::vector<int> chord_degrees(const Chord& chord) {
    // Degrees stay unwrapped so that the chord climbs: vii gives 6, 8, 10.
    std::vector<int> out = {chord.degree, chord.degree + 2, chord.degree + 4};
    if (chord.seventh) out.push_back(chord.degree + 6);
    if (chord.ninth) out.push_back(chord.degree + 8);
    return out;
}

}  // namespace soundbake
