#include "tools/soundbake/song.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "tools/soundbake/dsp.hpp"
#include "tools/soundbake/filter.hpp"
#include "tools/soundbake/instruments.hpp"
#include "tools/soundbake/master.hpp"
#include "tools/soundbake/mixer.hpp"
#include "tools/soundbake/theory.hpp"

namespace soundbake {

namespace {

// Music sits a little under the effects so they always cut through it.
constexpr double kMusicLoudnessDb = -18.0;
// Lossy compression overshoots peaks by a decibel or two; leave room for it.
constexpr double kCeilingDb = -3.0;
// Room left after the last bar for tails, folded back onto the start afterwards.
constexpr double kTail = 5.0;
constexpr int kSteps = 16;  // sixteenths per bar

// A rhythm cell: (first sixteenth, length in sixteenths) of each note in one bar.
using Cell = std::vector<std::pair<int, int>>;

const std::vector<Cell>& motif_cells() {
    static const std::vector<Cell> cells = {
        {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},           // 0: quarter, two eighths, quarters
        {{0, 3}, {3, 3}, {6, 2}, {8, 3}, {11, 3}, {14, 2}},  // 1: three-three-two, twice
        {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},  // 2: eighth pairs and quarters
        {{0, 6}, {6, 2}, {8, 4}, {12, 2}, {14, 2}},          // 3: dotted quarter lilt
        {{2, 2}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},           // 4: starts after a breath
        {{0, 4}, {6, 2}, {8, 2}, {10, 6}},                   // 5: call with a rest
        {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 4}},   // 6: running eighths
        {{0, 3}, {3, 5}, {8, 3}, {11, 5}},                   // 7: lazy syncopation
    };
    return cells;
}

const std::vector<Cell>& ending_cells() {
    static const std::vector<Cell> cells = {
        {{0, 4}, {4, 4}, {8, 8}},
        {{0, 6}, {6, 2}, {8, 8}},
        {{0, 12}},
        {{0, 2}, {2, 2}, {4, 12}},
    };
    return cells;
}

// One note of a tune, in scale degrees from the tonic of the lead's octave.
struct TuneNote {
    int bar, step, len, degree;
    double vel;
};
using Tune = std::vector<TuneNote>;

Chord chord_at(const Bar& bar, int step) {
    return step < 8 ? bar.first : bar.second;
}

// Returns the chord tone closest to `target` inside [lo, hi], leaning towards `dir` on ties.
int nearest_tone(const Chord& chord, int target, int lo, int hi, int dir) {
    const int lean = dir >= 0 ? 1 : -1;
    for (int d = 0; d <= 5; ++d) {
        for (int c : {target + d * lean, target - d * lean})
            if (c >= lo && c <= hi && chord_has(chord, c)) return c;
    }
    return std::clamp(target, lo, hi);
}

// Draws a melodic step: mostly neighbours, some skips, a rare leap.
int draw_move(Rng& rng) {
    static const std::array<std::pair<int, int>, 8> table = {
        {{-3, 3}, {-2, 9}, {-1, 26}, {0, 7}, {1, 26}, {2, 11}, {3, 5}, {4, 2}}};
    int total = 0;
    for (const auto& e : table) total += e.second;
    int pick = rng.irange(0, total - 1);
    for (const auto& e : table) {
        if (pick < e.second) return e.first;
        pick -= e.second;
    }
    return 1;
}

// Writes a tune over a progression: four-bar phrases whose first bar comes back in bar 3
// and again (with its neighbour) at the start of the answering phrase, the first phrase
// ending open and the second coming home to the tonic.
Tune make_tune(const std::vector<Bar>& prog, const std::vector<int>& pool, Rng& rng) {
    const int lo = -3, hi = 9, centre = 3;
    const auto& cells = motif_cells();
    const auto& endings = ending_cells();
    auto pick_cell = [&](int avoid) {
        for (int tries = 0; tries < 8; ++tries) {
            const int c = pool[static_cast<std::size_t>(rng.irange(0, static_cast<int>(pool.size()) - 1))];
            if (c != avoid) return c;
        }
        return pool.front();
    };
    const int a = pick_cell(-1);
    const int b = pick_cell(a);
    const int c = pick_cell(a);
    const int end_a = rng.irange(0, static_cast<int>(endings.size()) - 1);
    const int end_b = rng.irange(0, static_cast<int>(endings.size()) - 1);
    const std::array<const Cell*, 8> plan = {&cells[a], &cells[b], &cells[a], &endings[end_a],
                                             &cells[a], &cells[b], &cells[c], &endings[end_b]};
    Tune tune;
    std::array<std::vector<int>, 2> shapes;  // interval shapes of bars 0 and 1
    std::array<int, 2> starts = {0, 0};
    int prev = nearest_tone(prog[0].first, centre, lo, hi, 1);
    for (int bar = 0; bar < static_cast<int>(prog.size()); ++bar) {
        const Cell& cell = *plan[static_cast<std::size_t>(bar % 8)];
        const Bar& harmony = prog[static_cast<std::size_t>(bar)];
        const int model = (bar % 8 == 2 || bar % 8 == 4) ? 0 : (bar % 8 == 5 ? 1 : -1);
        const bool reuse = model >= 0 && shapes[model].size() == cell.size();
        const bool phrase_end = bar % 4 == 3;
        const bool home = bar % 8 == 7 || bar == static_cast<int>(prog.size()) - 1;
        const int rise = (bar % 4 < 2) ? 1 : -1;  // phrases arch up, then settle
        std::vector<int> degrees;
        for (std::size_t k = 0; k < cell.size(); ++k) {
            const auto [step, len] = cell[k];
            const Chord chord = chord_at(harmony, step);
            const bool strong = step % 4 == 0 || len >= 4;
            int deg = 0;
            if (reuse) {
                if (k == 0)
                    deg = nearest_tone(chord, starts[model], lo, hi, rise);
                else
                    deg = degrees.front() + shapes[model][k];
                if (strong && !chord_has(chord, deg)) deg = nearest_tone(chord, deg, lo, hi, rise);
            } else if (k == 0 && bar % 4 == 0) {
                deg = nearest_tone(chord, prev + rise, lo, hi, rise);
            } else {
                int move = draw_move(rng);
                if (move * rise < 0 && rng.chance(0.25)) move = -move;
                if (prev - centre > 3 && move > 0 && rng.chance(0.6)) move = -move;
                if (centre - prev > 3 && move < 0 && rng.chance(0.6)) move = -move;
                deg = prev + move;
                if (strong && !chord_has(chord, deg)) deg = nearest_tone(chord, deg, lo, hi, move);
            }
            if (phrase_end && k + 1 == cell.size()) {
                if (home && chord_has(chord, 0)) {
                    deg = std::abs(deg) <= std::abs(deg - 7) ? 0 : 7;
                } else {
                    deg = nearest_tone(chord, deg, lo, hi, -1);
                    // An open phrase end avoids the tonic; it should ask for the answer.
                    for (int d = 1; !home && wrap(deg, 7) == 0 && d <= 3; ++d) {
                        if (chord_has(chord, deg + d) && deg + d <= hi)
                            deg += d;
                        else if (chord_has(chord, deg - d) && deg - d >= lo)
                            deg -= d;
                    }
                }
            }
            deg = std::clamp(deg, lo, hi);
            degrees.push_back(deg);
            const double vel = (step % 8 == 0 ? 0.86 : step % 4 == 0 ? 0.78 : 0.68) + rng.range(-0.05, 0.05);
            tune.push_back({bar, step, len, deg, vel});
            prev = deg;
        }
        if (bar < 2) {
            starts[bar] = degrees.front();
            shapes[bar].clear();
            for (int d : degrees) shapes[bar].push_back(d - degrees.front());
        }
    }
    return tune;
}

// Places the chord's tones as a close voicing inside [lo, lo + 12) + extensions, choosing
// the inversion that moves least from `prev` so chord changes glide instead of jump.
std::vector<int> voice_chord(int tonic, const Chord& chord, const std::vector<int>& prev, int lo) {
    std::vector<int> base;
    for (int d : chord_degrees(chord)) base.push_back(scale_midi(tonic, d));
    std::vector<int> best;
    double best_cost = 1e9;
    for (std::size_t r = 0; r < base.size(); ++r) {
        std::vector<int> v;
        for (std::size_t k = 0; k < base.size(); ++k) {
            int n = base[(r + k) % base.size()];
            const int floor = v.empty() ? lo : v.back() + 1;
            while (n < floor) n += 12;
            while (n - 12 >= floor) n -= 12;
            v.push_back(n);
        }
        double cost = 0;
        if (prev.empty()) {
            double mean = 0;
            for (int n : v) mean += n;
            cost = std::fabs(mean / static_cast<double>(v.size()) - (lo + 7));
        } else {
            for (int n : v) {
                int d = 99;
                for (int p : prev) d = std::min(d, std::abs(n - p));
                cost += d;
            }
        }
        cost += std::max(0, v.back() - (lo + 16)) * 2.0;  // keep the top from climbing away
        if (cost < best_cost) {
            best_cost = cost;
            best = v;
        }
    }
    return best;
}

// The bass figures, per bar: (sixteenth, length, role) with roles R root, F fifth,
// O octave, T third, A approach (a step towards the next bar's root).
struct BassHit {
    int step, len;
    char role;
};
const std::vector<std::vector<BassHit>>& bass_patterns() {
    static const std::vector<std::vector<BassHit>> p = {
        {{0, 6, 'R'}, {6, 2, 'R'}, {8, 4, 'F'}, {12, 2, 'O'}, {14, 2, 'A'}},
        {{0, 7, 'R'}, {8, 5, 'F'}, {14, 2, 'A'}},
        {{0, 2, 'R'}, {2, 2, 'O'}, {4, 2, 'R'}, {6, 2, 'O'}, {8, 2, 'R'}, {10, 2, 'O'}, {12, 2, 'F'}, {14, 2, 'A'}},
        {{0, 3, 'R'}, {3, 3, 'R'}, {6, 2, 'F'}, {8, 3, 'O'}, {11, 3, 'T'}, {14, 2, 'A'}},
    };
    return p;
}

// A drum groove: velocities per sixteenth for each piece (0 is silent).
struct Groove {
    std::array<double, 16> kick, snare, hat, shaker;
    bool clap;  // the backbeat is a clap rather than a rim click
};
const std::vector<Groove>& grooves() {
    static const std::vector<Groove> g = {
        // 0: easy pop
        {{1, 0, 0, 0, 0, 0, 0, 0, 0.9, 0, 0.55, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0.25},
         {0, 0, 0.8, 0, 0, 0, 0.8, 0, 0, 0, 0.8, 0, 0, 0, 0.8, 0},
         {0.7, 0.3, 0.55, 0.3, 0.7, 0.3, 0.55, 0.3, 0.7, 0.3, 0.55, 0.3, 0.7, 0.3, 0.55, 0.35},
         false},
        // 1: laid back, half-time backbeat
        {{1, 0, 0, 0, 0, 0, 0, 0.45, 0, 0, 0.8, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.3, 0},
         {0, 0, 0, 0, 0.6, 0, 0, 0, 0, 0, 0, 0, 0.6, 0, 0, 0},
         {0.7, 0.25, 0.5, 0.25, 0.7, 0.25, 0.5, 0.3, 0.7, 0.25, 0.5, 0.25, 0.7, 0.25, 0.5, 0.3},
         false},
        // 2: bouncy
        {{1, 0, 0, 0, 0, 0, 0.6, 0, 0.95, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0.4},
         {0.5, 0.25, 0.4, 0.25, 0.5, 0.25, 0.4, 0.25, 0.5, 0.25, 0.4, 0.25, 0.5, 0.25, 0.4, 0.25},
         true},
        // 3: island lilt
        {{1, 0, 0, 0, 0, 0, 0, 0, 0.85, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0.5, 0, 0, 0.8, 0, 0, 0, 0, 0, 1, 0, 0, 0},
         {0, 0, 0.6, 0, 0, 0, 0.6, 0, 0, 0, 0.6, 0, 0, 0, 0.6, 0},
         {0.7, 0, 0.45, 0, 0.7, 0, 0.45, 0, 0.7, 0, 0.45, 0, 0.7, 0, 0.45, 0.3},
         false},
    };
    return g;
}

// Renders one note of a melodic voice.
Buffer play(Voice voice, int midi, double gate, double vel, Rng& rng) {
    const double f = midi_hz(midi);
    // Each voice is trimmed so that a tune sits at the same level whoever plays it.
    Buffer b;
    double trim = 1.0;
    switch (voice) {
        case Voice::Marimba:
            b = marimba(f, vel, rng);
            break;
        case Voice::Kalimba:
            b = kalimba(f, vel, rng), trim = 0.75;
            break;
        case Voice::Pluck:
            b = pluck(f, gate, vel, 0.55, rng), trim = 1.6;
            break;
        case Voice::Glockenspiel:
            b = glockenspiel(f, vel, 0.45), trim = 0.75;
            break;
        case Voice::Bell:
            b = fm_bell(f, vel, 0.5, 1.0, 1.4), trim = 0.5;
            break;
        case Voice::Piano:
            b = electric_piano(f, gate, vel), trim = 0.9;
            break;
    }
    b.scale(trim);
    return b;
}

// A place for every layer of the mix.
struct Desk {
    Channel lead{0.42, 0.1, 0.22, 0.16};
    Channel alt{0.4, -0.1, 0.26, 0.2};
    Channel twin{0.085, 0.3, 0.4, 0.3};
    Channel pad{0.1, 0.0, 0.35, 0.0};
    Channel comp{0.085, -0.2, 0.2, 0.05};
    Channel arp{0.08, 0.0, 0.3, 0.12};
    Channel bass{0.42, 0.0, 0.0, 0.0};
    Channel kick{0.38, 0.0, 0.03, 0.0};
    Channel snare{0.2, 0.12, 0.25, 0.0};
    Channel hat{0.07, -0.3, 0.1, 0.0};
    Channel shaker{0.085, 0.35, 0.12, 0.0};
    Channel fx{0.09, 0.0, 0.4, 0.0};
};

// Walks through a plan bar by bar and lays every note into the mixer.
class Arranger {
public:
    Arranger(const Plan& plan, Mixer& mix, const std::string& solo)
        : plan_(plan),
          mix_(mix),
          solo_(solo),
          rng_(plan.seed * 7919 + 1),
          sound_rng_(plan.seed * 104729 + 3),
          bar_len_(240.0 / plan.bpm),
          step_len_(bar_len_ / kSteps) {
        for (std::size_t p = 0; p < plan.progressions.size(); ++p) {
            progs_.push_back(parse_progression(plan.progressions[p]));
            Rng tune_rng(plan.seed * 31 + p * 977 + 5);
            tunes_.push_back(make_tune(progs_.back(), plan.motifs, tune_rng));
        }
    }

    void run() {
        int bar_index = 0;
        for (std::size_t s = 0; s < plan_.form.size(); ++s) {
            const Section& sec = plan_.form[s];
            const std::vector<Bar>& prog = progs_[static_cast<std::size_t>(sec.progression)];
            const int next_energy = s + 1 < plan_.form.size() ? plan_.form[s + 1].energy : -1;
            for (std::size_t b = 0; b < prog.size(); ++b) {
                const double t0 = bar_index * bar_len_;
                const Bar& bar = prog[b];
                const bool last = b + 1 == prog.size();
                const Bar& next = last ? next_first_bar(s) : prog[b + 1];
                pads(bar, t0, sec.energy);
                if (sec.energy >= 1) comp(bar, t0, sec.energy);
                if (sec.energy >= 1 || !sec.tune) arpeggio(bar, t0, sec.energy);
                bass(bar, next, t0, sec.energy);
                drums(t0, sec.energy, last && next_energy > sec.energy, b == 0);
                if (last && next_energy >= 2 && next_energy > sec.energy) swell(t0);
                ++bar_index;
            }
            if (sec.tune) tune(sec, bar_index - static_cast<int>(prog.size()));
        }
    }

private:
    bool on(const char* layer) const { return solo_.empty() || solo_ == "all" || solo_ == layer; }

    const Bar& next_first_bar(std::size_t s) const {
        const std::size_t n = (s + 1) % plan_.form.size();
        return progs_[static_cast<std::size_t>(plan_.form[n].progression)].front();
    }

    // The moment of a sixteenth within a bar, with swing and a touch of human looseness.
    double when(double t0, double step) {
        const bool off = static_cast<int>(step) % 2 == 1;
        return t0 + (step + (off ? plan_.swing : 0.0)) * step_len_ + rng_.range(-0.003, 0.003);
    }

    void pads(const Bar& bar, double t0, int energy) {
        if (!on("pad")) return;
        const double level = energy == 0 ? 0.9 : energy == 3 ? 1.0 : 0.85;
        const bool split = bar.first.degree != bar.second.degree;
        const std::array<Chord, 2> halves = {bar.first, bar.second};
        for (int h = 0; h < (split ? 2 : 1); ++h) {
            const std::vector<int> v =
                voice_chord(plan_.tonic, halves[static_cast<std::size_t>(h)], pad_voicing_, plan_.tonic - 7);
            pad_voicing_ = v;
            const double gate = (split ? 0.5 : 1.0) * bar_len_ - 0.05;
            for (int n : v)
                mix_.add(pad(midi_hz(n), gate, 0.8, 0.35 + 0.1 * energy, sound_rng_), t0 + h * bar_len_ * 0.5,
                         desk_.pad, level);
        }
    }

    void comp(const Bar& bar, double t0, int energy) {
        if (!on("comp") || plan_.comp == Comp::None) return;
        Cell hits;
        switch (plan_.comp) {
            case Comp::Offbeats:
                hits = {{2, 2}, {6, 2}, {10, 2}, {14, 2}};
                break;
            case Comp::Stabs:
                hits = {{0, 3}, {6, 2}, {10, 4}};
                break;
            case Comp::Strum:
                hits = {{0, 4}, {6, 2}, {8, 4}, {14, 2}};
                break;
            case Comp::None:
                break;
        }
        for (const auto& [step, len] : hits) {
            const Chord chord = chord_at(bar, step);
            const std::vector<int> v = voice_chord(plan_.tonic, chord, comp_voicing_, plan_.tonic);
            comp_voicing_ = v;
            const double vel = (energy >= 3 ? 0.62 : 0.52) + rng_.range(-0.05, 0.05);
            const double at = when(t0, step);
            for (std::size_t k = 0; k < v.size(); ++k) {
                const double gate = len * step_len_ * 0.8;
                if (plan_.comp == Comp::Strum) {
                    mix_.add(pluck(midi_hz(v[k]), gate, vel, 0.4, sound_rng_), at + 0.012 * k, desk_.comp, 1.3);
                } else {
                    mix_.add(electric_piano(midi_hz(v[k]), gate, vel), at, desk_.comp);
                }
            }
        }
    }

    void arpeggio(const Bar& bar, double t0, int energy) {
        if (!on("arp")) return;
        const int every = plan_.arp_sixteenths ? 1 : 2;
        static const std::array<int, 8> shape = {0, 1, 2, 3, 2, 1, 2, 1};
        int k = 0;
        for (int step = 0; step < kSteps; step += every, ++k) {
            // Under a tune the figure thins out to leave the tune room; alone it runs on.
            if (energy == 2 && !plan_.arp_sixteenths && (step == 2 || step == 10)) continue;
            if (energy == 2 && plan_.arp_sixteenths && step % 4 == 3) continue;
            const Chord chord = chord_at(bar, step);
            std::vector<int> tones;
            for (int d : chord_degrees(chord)) {
                int n = scale_midi(plan_.tonic, d);
                while (n < plan_.arp_low) n += 12;
                while (n >= plan_.arp_low + 12) n -= 12;
                tones.push_back(n);
            }
            std::sort(tones.begin(), tones.end());
            tones.push_back(tones.front() + 12);
            const int idx = shape[static_cast<std::size_t>(k % 8)] % static_cast<int>(tones.size());
            double vel = (step % 4 == 0 ? 0.75 : 0.55) + rng_.range(-0.06, 0.06);
            if (energy == 0) vel *= 0.8;
            const double pan = (k % 2 == 0 ? -0.35 : 0.35);
            Channel ch = desk_.arp;
            ch.pan = pan;
            mix_.add(play(plan_.arp, tones[static_cast<std::size_t>(idx)], every * step_len_, vel, sound_rng_),
                     when(t0, step), ch, plan_.arp_sixteenths ? 0.8 : 1.0);
        }
    }

    int bass_note(const Chord& chord) const {
        int n = scale_midi(plan_.tonic, chord.degree);
        while (n < 38) n += 12;
        while (n >= 50) n -= 12;
        return n;
    }

    void bass(const Bar& bar, const Bar& next, double t0, int energy) {
        if (!on("bass")) return;
        std::vector<BassHit> hits;
        if (energy == 0) {
            hits = {{0, 15, 'R'}};
        } else if (energy == 1) {
            hits = {{0, 7, 'R'}, {8, 7, bar.first.degree == bar.second.degree ? 'F' : 'R'}};
        } else {
            hits = bass_patterns()[static_cast<std::size_t>(plan_.bass_pattern)];
        }
        for (const BassHit& h : hits) {
            const Chord chord = chord_at(bar, h.step);
            const int root = bass_note(chord);
            int n = root;
            switch (h.role) {
                case 'F':
                    n = scale_midi(plan_.tonic, chord.degree + 4) - scale_midi(plan_.tonic, chord.degree) + root;
                    break;
                case 'O':
                    n = root + 12;
                    break;
                case 'T':
                    n = scale_midi(plan_.tonic, chord.degree + 2) - scale_midi(plan_.tonic, chord.degree) + root;
                    break;
                case 'A': {
                    const int target = bass_note(next.first);
                    const int below = scale_midi(plan_.tonic, next.first.degree - 1) -
                                      scale_midi(plan_.tonic, next.first.degree) + target;
                    const int above = scale_midi(plan_.tonic, next.first.degree + 1) -
                                      scale_midi(plan_.tonic, next.first.degree) + target;
                    n = std::abs(below - root) <= std::abs(above - root) ? below : above;
                    if (n == root) n = root + 7 > 52 ? root - 5 : root + 7;
                    break;
                }
                default:
                    break;
            }
            const double vel = (h.step == 0 ? 0.9 : 0.75) + rng_.range(-0.04, 0.04);
            mix_.add(soundbake::bass(midi_hz(n), h.len * step_len_ * 0.92, vel), when(t0, h.step), desk_.bass);
        }
    }

    void drums(double t0, int energy, bool fill, bool downbeat) {
        if (!on("drums")) return;
        const Groove& g = grooves()[static_cast<std::size_t>(plan_.drum_pattern)];
        for (int s = 0; s < kSteps; ++s) {
            const double at = when(t0, s);
            const double jitter = rng_.range(0.9, 1.05);
            const std::size_t i = static_cast<std::size_t>(s);
            if (g.shaker[i] > 0 && (energy >= 1 || s % 2 == 0))
                mix_.add(shaker(g.shaker[i] * jitter, sound_rng_), at, desk_.shaker, energy == 0 ? 0.6 : 1.0);
            if (energy >= 1 && g.snare[i] > 0 && !(fill && s >= 12)) {
                const double v = g.snare[i] * jitter * (energy == 1 ? 0.75 : 1.0);
                mix_.add(g.clap ? clap(v, sound_rng_) : rim(v, sound_rng_), at, desk_.snare);
            }
            if (energy >= 2 && g.kick[i] > 0) mix_.add(kick(g.kick[i] * jitter), at, desk_.kick);
            if (energy >= 3 && g.hat[i] > 0) {
                const bool open = s == 14 && g.hat[i] < 0.5;
                mix_.add(hihat(open ? 0.8 : g.hat[i] * jitter, open, sound_rng_), at, desk_.hat);
            }
        }
        if (fill) {
            for (int s = 12; s < kSteps; ++s) {
                const double v = 0.35 + 0.15 * (s - 12);
                mix_.add(g.clap ? clap(v, sound_rng_) : rim(v, sound_rng_), when(t0, s), desk_.snare);
            }
        }
        if (downbeat && energy >= 3) mix_.add(cymbal(0.5, 2.5, sound_rng_), t0, desk_.fx);
    }

    void swell(double t0) {
        if (!on("fx")) return;
        mix_.add(riser(0.5, bar_len_ * 0.5, sound_rng_), t0 + bar_len_ * 0.5, desk_.fx);
    }

    void tune(const Section& sec, int first_bar) {
        if (!on("lead") && !on("twin")) return;
        const Tune& t = tunes_[static_cast<std::size_t>(sec.progression)];
        const Voice voice = sec.alt ? plan_.alt_lead : plan_.lead;
        const int shift = sec.alt ? plan_.alt_shift : 0;
        for (const TuneNote& n : t) {
            const double t0 = (first_bar + n.bar) * bar_len_;
            const double at = when(t0, n.step);
            const int midi = scale_midi(plan_.lead_centre, n.degree) + shift;
            const double gate = n.len * step_len_ * 0.9;
            if (on("lead"))
                mix_.add(play(voice, midi, gate, n.vel, sound_rng_), at, sec.alt ? desk_.alt : desk_.lead,
                         plan_.lead_gain);
            if (on("twin") && sec.energy >= 3 && n.len >= 3)
                mix_.add(glockenspiel(midi_hz(midi + 12 - shift), n.vel, 0.35), at, desk_.twin);
        }
    }

    const Plan& plan_;
    Mixer& mix_;
    std::string solo_;
    Rng rng_, sound_rng_;
    double bar_len_, step_len_;
    std::vector<std::vector<Bar>> progs_;
    std::vector<Tune> tunes_;
    std::vector<int> pad_voicing_, comp_voicing_;
    Desk desk_;
};

}  // namespace

double track_seconds(const Plan& plan) {
    int bars = 0;
    for (const Section& s : plan.form)
        bars += static_cast<int>(parse_progression(plan.progressions[static_cast<std::size_t>(s.progression)]).size());
    return bars * 240.0 / plan.bpm;
}

Buffer render_track(const Plan& plan, const std::string& solo) {
    const double length = track_seconds(plan);
    Mixer mix(length + kTail, 0.75 * 60.0 / plan.bpm);
    Arranger(plan, mix, solo).run();
    Buffer out = mix.mixdown(0.72, 0.45, 1.0);
    // Fold the tail past the last bar onto the start, so the end runs into the beginning.
    const std::size_t n = to_frames(length);
    for (std::size_t i = n; i < out.size(); ++i) {
        out.left[i - n] += out.left[i];
        out.right[i - n] += out.right[i];
    }
    out.resize(n);
    for (std::vector<float>* ch : {&out.left, &out.right}) {
        Svf rumble(Svf::Mode::High, 28.0, 0.6);
        for (float& s : *ch) s = static_cast<float>(rumble.process(s));
    }
    // A solo keeps its raw level, so layers can be compared with each other.
    if (solo.empty()) finish(out, kMusicLoudnessDb, length, kCeilingDb);
    out.fade_in(0.004);
    out.fade_out(0.004);
    return out;
}

}  // namespace soundbake
