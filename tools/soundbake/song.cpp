/*
 * Composes a whole track from a plan and writes it as notes into a score. The mix settings go in
 * first, then the arranger parses the progressions and composes one tune for each before it walks
 * the form bar by bar, letting the accompaniment layers write their notes; a section's tune
 * follows once its bars are done. Everything random comes from generators seeded by the plan, so
 * the same plan and solo choice give the same score. The accompaniment and the tune's timing share
 * one generator, which makes the order of calls part of the result.
 */
#include "tools/soundbake/song.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "tools/soundbake/rng.hpp"
#include "tools/soundbake/theory.hpp"

namespace soundbake {

namespace {

// A breath of silence before the first note, so a track never starts on a click.
constexpr double kLeadIn = 0.05;
// Time after the last bar for the last notes and the room to ring out.
constexpr double kTail = 3.5;
// The reversed cymbal's key and how long it takes at that key to swell to its peak.
constexpr int kRiserKey = 60;
constexpr double kRiserRise = 1.4;
constexpr int kSteps = 16;  // sixteenths per bar

// A rhythm cell: (first sixteenth, length in sixteenths) of each note in one bar.
using Cell = std::vector<std::pair<int, int>>;

// A plan's motif pool holds indices into this list, so reordering the cells changes existing
// tunes; new ones belong at the end.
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

// Every ending closes on a note of 8 or 12 sixteenths, which lets the phrase come to rest.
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
    // The bar counts from the start of the progression, not of the track; step and length are in
    // sixteenths.
    int bar, step, len, degree;
    double vel;
};
using Tune = std::vector<TuneNote>;

// Only the onset decides: a note that starts at step 4 and lasts 12 sixteenths keeps the first
// chord although it sounds through the second half.
Chord chord_at(const Bar& bar, int step) {
    return step < 8 ? bar.first : bar.second;
}

// Returns the chord tone closest to `target` inside [lo, hi], leaning towards `dir` on ties.
int nearest_tone(const Chord& chord, int target, int lo, int hi, int dir) {
    const int lean = dir >= 0 ? 1 : -1;
    // The search widens one degree at a time with the leaning side first: target 3 with an upward
    // lean tries 3, 4, 2, 5, 1 and so on.
    for (int d = 0; d <= 5; ++d) {
        for (int c : {target + d * lean, target - d * lean})
            if (c >= lo && c <= hi && chord_has(chord, c)) return c;
    }
    // With no chord tone within five degrees and inside the range, the target itself is used, so
    // callers can't rely on getting a chord tone.
    return std::clamp(target, lo, hi);
}

// Draws a melodic step: mostly neighbours, some skips, a rare leap.
int draw_move(Rng& rng) {
    // Pairs of move and weight. The weights add up to 89, of which 44 go to upward moves and 38 to
    // downward ones.
    static const std::array<std::pair<int, int>, 8> table = {
        {{-3, 3}, {-2, 9}, {-1, 26}, {0, 7}, {1, 26}, {2, 11}, {3, 5}, {4, 2}}};
    int total = 0;
    for (const auto& e : table) total += e.second;
    int pick = rng.irange(0, total - 1);
    for (const auto& e : table) {
        // Walks down the weights until the pick falls inside one: 12 passes 3 and 9, leaving 0,
        // which lands on the move -1.
        if (pick < e.second) return e.first;
        pick -= e.second;
    }
    return 1;
}

// Writes a tune over a progression: four-bar phrases whose first bar comes back in bar 3
// and again (with its neighbour) at the start of the answering phrase, the first phrase
// ending open and the second coming home to the tonic.
Tune make_tune(const std::vector<Bar>& prog, const std::vector<int>& pool, Rng& rng) {
    // Degrees count scale steps with 7 as the octave, so the tune may range from three steps below
    // the tonic to two above its octave, with 3 exactly in the middle.
    const int lo = -3, hi = 9, centre = 3;
    const auto& cells = motif_cells();
    const auto& endings = ending_cells();
    // Draws up to eight times for a cell other than `avoid`, then settles for the first in the
    // pool, so a pool with a single cell still works. The pool must not be empty.
    auto pick_cell = [&](int avoid) {
        for (int tries = 0; tries < 8; ++tries) {
            const int c = pool[static_cast<std::size_t>(rng.irange(0, static_cast<int>(pool.size()) - 1))];
            if (c != avoid) return c;
        }
        return pool.front();
    };
    // These draws come before any note is chosen; adding or moving one changes the tune that every
    // seed gives.
    const int a = pick_cell(-1);
    const int b = pick_cell(a);
    const int c = pick_cell(a);
    const int end_a = rng.irange(0, static_cast<int>(endings.size()) - 1);
    const int end_b = rng.irange(0, static_cast<int>(endings.size()) - 1);
    // The eight-bar rhythm plan; a longer progression starts it over and a shorter one stops
    // partway.
    const std::array<const Cell*, 8> plan = {&cells[a], &cells[b], &cells[a], &endings[end_a],
                                             &cells[a], &cells[b], &cells[c], &endings[end_b]};
    Tune tune;
    // A shape holds each note's distance from the bar's first note: degrees 2, 4, 3 are kept as 0,
    // 2, 1 and come back from a start on 4 as 4, 6, 5.
    std::array<std::vector<int>, 2> shapes;  // interval shapes of bars 0 and 1
    std::array<int, 2> starts = {0, 0};
    int prev = nearest_tone(prog[0].first, centre, lo, hi, 1);
    for (int bar = 0; bar < static_cast<int>(prog.size()); ++bar) {
        const Cell& cell = *plan[static_cast<std::size_t>(bar % 8)];
        const Bar& harmony = prog[static_cast<std::size_t>(bar)];
        // Bars 2 and 4 of each eight copy bar 0, and bar 5 copies bar 1. The models come from the
        // first eight bars only, so bar 10 goes back to bar 0 and not to bar 8.
        const int model = (bar % 8 == 2 || bar % 8 == 4) ? 0 : (bar % 8 == 5 ? 1 : -1);
        const bool reuse = model >= 0 && shapes[model].size() == cell.size();
        const bool phrase_end = bar % 4 == 3;
        // The last bar counts as home wherever it falls, so a four-bar progression still ends
        // closed.
        const bool home = bar % 8 == 7 || bar == static_cast<int>(prog.size()) - 1;
        const int rise = (bar % 4 < 2) ? 1 : -1;  // phrases arch up, then settle
        std::vector<int> degrees;
        for (std::size_t k = 0; k < cell.size(); ++k) {
            const auto [step, len] = cell[k];
            const Chord chord = chord_at(harmony, step);
            // Notes on a beat, or at least a quarter long, have to fit the chord; short ones
            // between beats may pass through other degrees.
            const bool strong = step % 4 == 0 || len >= 4;
            int deg = 0;
            if (reuse) {
                // Only the opening note is fitted to the new harmony; the rest follow at their old
                // distances, and strong ones that clash are then moved to a chord tone.
                if (k == 0)
                    deg = nearest_tone(chord, starts[model], lo, hi, rise);
                else
                    deg = degrees.front() + shapes[model][k];
                if (strong && !chord_has(chord, deg)) deg = nearest_tone(chord, deg, lo, hi, rise);
            } else if (k == 0 && bar % 4 == 0) {
                deg = nearest_tone(chord, prev + rise, lo, hi, rise);
            } else {
                int move = draw_move(rng);
                // A quarter of the moves that go against the phrase's arc are turned round, which
                // gives it a direction without making it a plain scale.
                if (move * rise < 0 && rng.chance(0.25)) move = -move;
                // Beyond three degrees from the centre, a move further out is turned back 60% of
                // the time: from 7, a step of +2 then leads to 5 instead of 9.
                if (prev - centre > 3 && move > 0 && rng.chance(0.6)) move = -move;
                if (centre - prev > 3 && move < 0 && rng.chance(0.6)) move = -move;
                deg = prev + move;
                if (strong && !chord_has(chord, deg)) deg = nearest_tone(chord, deg, lo, hi, move);
            }
            if (phrase_end && k + 1 == cell.size()) {
                // Home is the nearer of the tonic and its octave: 3 falls to 0, while 4 rises to
                // 7. If the chord lacks the tonic, the nearest chord tone has to do.
                if (home && chord_has(chord, 0)) {
                    deg = std::abs(deg) <= std::abs(deg - 7) ? 0 : 7;
                } else {
                    deg = nearest_tone(chord, deg, lo, hi, -1);
                    // An open phrase end avoids the tonic; it should ask for the answer.
                    for (int d = 1; !home && wrap(deg, 7) == 0 && d <= 3; ++d) {
                        // Looks outward from the tonic, up before down, and the loop stops as soon
                        // as the note has left it.
                        if (chord_has(chord, deg + d) && deg + d <= hi)
                            deg += d;
                        else if (chord_has(chord, deg - d) && deg - d >= lo)
                            deg -= d;
                    }
                }
            }
            // A copied shape can run past the range, since its weak notes are never fitted to
            // anything.
            deg = std::clamp(deg, lo, hi);
            degrees.push_back(deg);
            // Steps 0 and 8 are the strongest, the other two beats come next and everything
            // between is softer, each varied by up to 0.05.
            const double vel = (step % 8 == 0 ? 0.86 : step % 4 == 0 ? 0.78 : 0.68) + rng.range(-0.05, 0.05);
            tune.push_back({bar, step, len, deg, vel});
            prev = deg;
        }
        // Stored after range and chord corrections, so a later copy repeats what was really
        // played.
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
    // Each rotation puts a different chord tone at the bottom and gives one candidate voicing.
    for (std::size_t r = 0; r < base.size(); ++r) {
        std::vector<int> v;
        for (std::size_t k = 0; k < base.size(); ++k) {
            int n = base[(r + k) % base.size()];
            // Every tone goes to its lowest octave above the one before, or from `lo` up for the
            // first. With lo 60 and tones 60, 64, 67, the second rotation becomes 64, 67, 72.
            const int floor = v.empty() ? lo : v.back() + 1;
            while (n < floor) n += 12;
            while (n - 12 >= floor) n -= 12;
            v.push_back(n);
        }
        double cost = 0;
        // The first chord has nothing to glide from, so the voicing whose mean lies nearest to
        // seven semitones above `lo` wins.
        if (prev.empty()) {
            double mean = 0;
            for (int n : v) mean += n;
            cost = std::fabs(mean / static_cast<double>(v.size()) - (lo + 7));
        } else {
            for (int n : v) {
                // The cost of a tone is its distance to the closest previous one, so shared tones
                // are free; 99 only has to exceed a real distance.
                int d = 99;
                for (int p : prev) d = std::min(d, std::abs(n - p));
                cost += d;
            }
        }
        cost += std::max(0, v.back() - (lo + 16)) * 2.0;  // keep the top from climbing away
        // On equal cost the earlier rotation stays, which keeps the choice repeatable.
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
// Indexed by the plan's bass pattern. Every figure ends with an approach at step 14, so it needs
// to know the bar that follows.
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

// The channel of every layer of the mix.
enum Layer : int {
    kLeadCh = 0,
    kAltCh = 1,
    kTwinCh = 2,
    kPadCh = 3,
    kCompCh = 4,
    kArpLeftCh = 5,
    kArpRightCh = 6,
    kBassCh = 7,
    kRiserCh = 8,
    kDrumCh = 9,    // kick and backbeat
    kShakerCh = 10,
    kHatCh = 11,
    kCymbalCh = 12,
};

// Struck instruments ring on after they are let go; their notes are held long enough for it.
bool rings(int program) {
    // The range test takes in every program numbered between the two constants, so it relies on
    // General MIDI's order.
    return (program >= gm::kCelesta && program <= gm::kMarimba) || program == gm::kKalimba ||
           program == gm::kSteelDrums || program == gm::kWoodblock;
}

// How long a note of `program` is held when its part asks for `gate` seconds.
double held(int program, double gate) {
    return rings(program) ? std::max(gate, 1.2) : gate;
}

// Sets every channel's instrument and its place in the mix: level, pan, room and chorus.
void set_up_desk(const Plan& plan, Score& score) {
    // The values follow the field order of Part: program, drums, volume, pan, reverb, chorus.
    // Changing that order would silently scramble the desk.
    score.set_part(kLeadCh, {plan.lead, false, plan.lead_volume, 70, 50, 30});
    score.set_part(kAltCh, {plan.alt_lead, false, 127, 58, 60, 40});
    score.set_part(kTwinCh, {gm::kGlockenspiel, false, 92, 86, 90, 60});
    score.set_part(kPadCh, {gm::kWarmPad, false, 54, 64, 80, 30});
    score.set_part(kCompCh, {plan.comp == Comp::Strum ? gm::kSteelGuitar : gm::kElectricPiano, false, 52, 48, 45, 20});
    // The two arpeggio channels differ only in pan, 24 to either side of the centre, so notes that
    // alternate between them balance.
    score.set_part(kArpLeftCh, {plan.arp, false, plan.arp_volume, 40, 70, 30});
    score.set_part(kArpRightCh, {plan.arp, false, plan.arp_volume, 88, 70, 30});
    score.set_part(kBassCh, {plan.bass, false, 96, 64, 8, 0});
    score.set_part(kRiserCh, {gm::kReverseCymbal, false, 56, 64, 100, 0});
    // Volume, pan and sends apply to a whole channel, so the kit is spread over four channels to
    // place its pieces separately.
    score.set_part(kDrumCh, {plan.kit, true, 127, 66, 30, 0});
    score.set_part(kShakerCh, {plan.kit, true, 83, 90, 40, 0});
    score.set_part(kHatCh, {plan.kit, true, 75, 40, 30, 0});
    score.set_part(kCymbalCh, {plan.kit, true, 73, 64, 100, 0});
}

// Walks through a plan bar by bar and writes every note into the score.
class Arranger {
public:
    // Plan and score are held by reference and must outlive the arranger. A bar is four beats of
    // 60 / bpm seconds: at 120 bpm it lasts 2 s and a sixteenth 0.125 s.
    Arranger(const Plan& plan, Score& score, const std::string& solo)
        : plan_(plan),
          score_(score),
          solo_(solo),
          rng_(plan.seed * 7919 + 1),
          bar_len_(240.0 / plan.bpm),
          step_len_(bar_len_ / kSteps) {
        for (std::size_t p = 0; p < plan.progressions.size(); ++p) {
            progs_.push_back(parse_progression(plan.progressions[p]));
            // Each tune has a generator of its own, so its pitches don't depend on the form, the
            // solo choice or what the other layers draw.
            Rng tune_rng(plan.seed * 31 + p * 977 + 5);
            tunes_.push_back(make_tune(progs_.back(), plan.motifs, tune_rng));
        }
    }

    void run() {
        int bar_index = 0;
        for (std::size_t s = 0; s < plan_.form.size(); ++s) {
            const Section& sec = plan_.form[s];
            const std::vector<Bar>& prog = progs_[static_cast<std::size_t>(sec.progression)];
            const bool final_section = s + 1 == plan_.form.size();
            // The -1 is below any real energy, so the final section triggers neither a fill nor a
            // swell.
            const int next_energy = final_section ? -1 : plan_.form[s + 1].energy;
            for (std::size_t b = 0; b < prog.size(); ++b) {
                const double t0 = kLeadIn + bar_index * bar_len_;
                const Bar& bar = prog[b];
                const bool last = b + 1 == prog.size();
                const Bar& next = last ? next_first_bar(s) : prog[b + 1];
                pads(bar, t0, sec.energy);
                if (sec.energy >= 1) comp(bar, t0, sec.energy);
                // Quiet sections keep the arpeggio only when there is no tune to carry them.
                if (sec.energy >= 1 || !sec.tune) arpeggio(bar, t0, sec.energy);
                bass(bar, next, t0, sec.energy, last && final_section);
                // A fill is played only in the last bar before a section of higher energy.
                drums(t0, sec.energy, last && next_energy > sec.energy, b == 0);
                if (last && next_energy >= 2 && next_energy > sec.energy) swell(t0);
                ++bar_index;
            }
            // The bar counter has already passed the section, so its length is taken off again: at
            // 12 after eight bars, the tune starts in bar 4. Notes therefore don't enter the score
            // in time order.
            if (sec.tune) tune(sec, bar_index - static_cast<int>(prog.size()));
        }
    }

private:
    // A muted layer returns before it draws random numbers, so the small timing shifts in a solo
    // differ from those in the full mix.
    bool on(const char* layer) const { return solo_.empty() || solo_ == "all" || solo_ == layer; }

    const Bar& next_first_bar(std::size_t s) const {
        // Wrapping to the first section keeps the lookup valid at the end of the form; the closing
        // bass note doesn't use the result.
        const std::size_t n = (s + 1) % plan_.form.size();
        return progs_[static_cast<std::size_t>(plan_.form[n].progression)].front();
    }

    // The moment of a sixteenth within a bar, with swing and a touch of human looseness.
    double when(double t0, double step) {
        // Odd sixteenths come late by a fraction of a step: at 120 bpm with a swing of 0.2, step 3
        // moves from 0.375 s to 0.4 s. The random shift adds at most 3 ms either way.
        const bool off = static_cast<int>(step) % 2 == 1;
        return t0 + (step + (off ? plan_.swing : 0.0)) * step_len_ + rng_.range(-0.003, 0.003);
    }

    void pads(const Bar& bar, double t0, int energy) {
        if (!on("pad")) return;
        const double vel = energy == 0 ? 0.62 : energy == 3 ? 0.72 : 0.6;
        // Only the degrees are compared; when they match, the first chord is held for the whole
        // bar.
        const bool split = bar.first.degree != bar.second.degree;
        const std::array<Chord, 2> halves = {bar.first, bar.second};
        for (int h = 0; h < (split ? 2 : 1); ++h) {
            const std::vector<int> v =
                voice_chord(plan_.tonic, halves[static_cast<std::size_t>(h)], pad_voicing_, plan_.tonic - 7);
            // The voicing is kept across bars and sections, so the next chord moves from what
            // sounded last.
            pad_voicing_ = v;
            // Ending 0.05 s early frees a pitch that the next chord strikes again.
            const double gate = (split ? 0.5 : 1.0) * bar_len_ - 0.05;
            for (int n : v) score_.note(kPadCh, n, t0 + h * bar_len_ * 0.5, gate, vel);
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
            // Kept apart from the pad's voicing, because the two layers sit in different registers
            // and each has to glide from its own last chord.
            comp_voicing_ = v;
            const double vel = (energy >= 3 ? 0.66 : 0.56) + rng_.range(-0.05, 0.05);
            const double at = when(t0, step);
            const double gate = len * step_len_ * 0.8;
            // A strum sweeps across the strings; keys strike together.
            const double spread = plan_.comp == Comp::Strum ? 0.012 : 0.0;
            // With the strum's spread of 12 ms, the third tone starts 24 ms after the first.
            for (std::size_t k = 0; k < v.size(); ++k) score_.note(kCompCh, v[k], at + spread * k, gate, vel);
        }
    }

    void arpeggio(const Bar& bar, double t0, int energy) {
        if (!on("arp")) return;
        const int every = plan_.arp_sixteenths ? 1 : 2;
        static const std::array<int, 8> shape = {0, 1, 2, 3, 2, 1, 2, 1};
        // The loop header advances k on skipped steps too, so thinning leaves gaps without
        // shifting the figure or swapping its sides.
        int k = 0;
        for (int step = 0; step < kSteps; step += every, ++k) {
            // Under a tune the figure thins out to leave the tune room; alone it runs on.
            if (energy == 2 && !plan_.arp_sixteenths && (step == 2 || step == 10)) continue;
            // Drops the last sixteenth of each beat, the counterpart of the two eighths dropped
            // above.
            if (energy == 2 && plan_.arp_sixteenths && step % 4 == 3) continue;
            const Chord chord = chord_at(bar, step);
            std::vector<int> tones;
            for (int d : chord_degrees(chord)) {
                int n = scale_midi(plan_.tonic, d);
                while (n < plan_.arp_low) n += 12;
                while (n >= plan_.arp_low + 12) n -= 12;
                tones.push_back(n);
            }
            // Folding into one octave upsets the order: from a low of 60, the tones 67, 71, 74
            // become 67, 71, 62 and are sorted to 62, 67, 71.
            std::sort(tones.begin(), tones.end());
            // The lowest tone comes back an octave up, giving a three-note chord the fourth tone
            // that the figure's peak asks for.
            tones.push_back(tones.front() + 12);
            const int idx = shape[static_cast<std::size_t>(k % 8)] % static_cast<int>(tones.size());
            double vel = (step % 4 == 0 ? 0.72 : 0.55) + rng_.range(-0.06, 0.06);
            if (energy == 0) vel *= 0.8;
            if (plan_.arp_sixteenths) vel *= 0.85;
            // The figure bounces between the two sides of the stereo field.
            const int ch = k % 2 == 0 ? kArpLeftCh : kArpRightCh;
            score_.note(ch, tones[static_cast<std::size_t>(idx)], when(t0, step), held(plan_.arp, every * step_len_),
                        vel);
        }
    }

    int bass_note(const Chord& chord) const {
        // The root is folded into 38..49, so the line stays in one low octave whatever the tonic.
        int n = scale_midi(plan_.tonic, chord.degree);
        while (n < 38) n += 12;
        while (n >= 50) n -= 12;
        return n;
    }

    void bass(const Bar& bar, const Bar& next, double t0, int energy, bool closing) {
        if (!on("bass")) return;
        std::vector<BassHit> hits;
        if (energy == 0 || closing) {
            hits = {{0, 15, 'R'}};
        } else if (energy == 1) {
            // A simpler bar moves to the fifth when the chord stays, and to the new root when it
            // changes.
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
                    // The interval is measured in the scale and then added to the folded root, so
                    // it fits the key and always lies above the root.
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
                    // Both candidates are scale neighbours of the next root, computed as offsets
                    // so that they stay in its folded octave.
                    const int below = scale_midi(plan_.tonic, next.first.degree - 1) -
                                      scale_midi(plan_.tonic, next.first.degree) + target;
                    const int above = scale_midi(plan_.tonic, next.first.degree + 1) -
                                      scale_midi(plan_.tonic, next.first.degree) + target;
                    // The neighbour closer to the current root wins: from 45 to a target of 48
                    // with neighbours 47 and 50, it is 47.
                    n = std::abs(below - root) <= std::abs(above - root) ? below : above;
                    // A neighbour equal to the current root would not move at all, so the line
                    // leaps instead: root 43 goes up to 50, while 47 would pass 52 and drops to
                    // 42.
                    if (n == root) n = root + 7 > 52 ? root - 5 : root + 7;
                    break;
                }
                default:
                    break;
            }
            const double vel = (h.step == 0 ? 0.86 : 0.74) + rng_.range(-0.04, 0.04);
            score_.note(kBassCh, n, when(t0, h.step), h.len * step_len_ * 0.92, vel);
        }
    }

    // Energy adds pieces one by one: shaker alone at 0, backbeat from 1, kick from 2, hats and the
    // crash from 3.
    void drums(double t0, int energy, bool fill, bool downbeat) {
        if (!on("drums")) return;
        const Groove& g = grooves()[static_cast<std::size_t>(plan_.drum_pattern)];
        const int backbeat = g.clap ? gm::kClap : gm::kSideStick;
        for (int s = 0; s < kSteps; ++s) {
            // Time and jitter are drawn even for silent steps, so the number of draws in this loop
            // doesn't depend on energy or groove.
            const double at = when(t0, s);
            const double jitter = rng_.range(0.9, 1.05);
            const std::size_t i = static_cast<std::size_t>(s);
            if (g.shaker[i] > 0 && (energy >= 1 || s % 2 == 0))
                score_.note(kShakerCh, gm::kMaracas, at, 0.2, g.shaker[i] * jitter * (energy == 0 ? 0.7 : 0.9));
            // During a fill the last beat belongs to the fill's own hits, which would otherwise
            // double the backbeat.
            if (energy >= 1 && g.snare[i] > 0 && !(fill && s >= 12)) {
                const double v = g.snare[i] * jitter * (energy == 1 ? 0.75 : 0.9);
                score_.note(kDrumCh, backbeat, at, 0.3, v);
            }
            if (energy >= 2 && g.kick[i] > 0) score_.note(kDrumCh, gm::kKick, at, 0.3, g.kick[i] * jitter * 0.9);
            if (energy >= 3 && g.hat[i] > 0) {
                const bool open = s == 14 && g.hat[i] < 0.5;
                score_.note(kHatCh, open ? gm::kOpenHat : gm::kClosedHat, at, open ? 0.4 : 0.2,
                            open ? 0.7 : g.hat[i] * jitter * 0.8);
            }
        }
        // Four hits on the last beat grow from 0.4 through 0.55 and 0.7 to 0.85, leading into the
        // louder section.
        if (fill) {
            for (int s = 12; s < kSteps; ++s)
                score_.note(kDrumCh, backbeat, when(t0, s), 0.3, 0.4 + 0.15 * (s - 12));
        }
        if (downbeat && energy >= 3) score_.note(kCymbalCh, gm::kCrash, t0, 3.0, 0.6);
    }

    // A reversed cymbal that swells into the next section's downbeat.
    void swell(double t0) {
        if (!on("fx")) return;
        // Starts early enough to peak on the next bar line: in a 2 s bar that is 0.6 s after the
        // bar begins.
        score_.note(kRiserCh, kRiserKey, t0 + bar_len_ - kRiserRise, kRiserRise + 0.05, 0.7);
    }

    void tune(const Section& sec, int first_bar) {
        if (!on("lead") && !on("twin")) return;
        const Tune& t = tunes_[static_cast<std::size_t>(sec.progression)];
        const int program = sec.alt ? plan_.alt_lead : plan_.lead;
        const int ch = sec.alt ? kAltCh : kLeadCh;
        const int shift = sec.alt ? plan_.alt_shift : 0;
        for (const TuneNote& n : t) {
            const double t0 = kLeadIn + (first_bar + n.bar) * bar_len_;
            // Lead and twin share this one moment, so they strike together.
            const double at = when(t0, n.step);
            const int midi = scale_midi(plan_.lead_centre, n.degree) + shift;
            const double gate = n.len * step_len_ * 0.9;
            if (on("lead")) score_.note(ch, midi, at, held(program, gate), n.vel);
            // The twin doubles only longer notes at full energy, an octave above the unshifted
            // tune; taking the shift off again keeps it in its register when the alternative lead
            // is transposed.
            if (on("twin") && sec.energy >= 3 && n.len >= 3)
                score_.note(kTwinCh, midi + 12 - shift, at, held(gm::kGlockenspiel, gate), n.vel * 0.8);
        }
    }

    const Plan& plan_;
    Score& score_;
    std::string solo_;
    Rng rng_;
    // Members are initialised in this order, and the step length is computed from the bar length,
    // so the bar length must stay first.
    double bar_len_, step_len_;
    std::vector<std::vector<Bar>> progs_;
    std::vector<Tune> tunes_;
    std::vector<int> pad_voicing_, comp_voicing_;
};

}  // namespace

// Counts only the bars of the form, without lead-in or tail: 32 bars at 120 bpm give 64 s.
double track_seconds(const Plan& plan) {
    int bars = 0;
    for (const Section& s : plan.form)
        bars += static_cast<int>(parse_progression(plan.progressions[static_cast<std::size_t>(s.progression)]).size());
    return bars * 240.0 / plan.bpm;
}

Score score_track(const Plan& plan, const std::string& solo) {
    Score score;
    score.room = {0.62, 0.35, 0.9, 0.75, 3, 1.4, 0.25, 7.0};
    // The length ignores the solo choice, so solo renders line up with the full track.
    score.length = kLeadIn + track_seconds(plan) + kTail;
    set_up_desk(plan, score);
    Arranger(plan, score, solo).run();
    return score;
}

}  // namespace soundbake
