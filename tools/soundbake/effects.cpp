#include "tools/soundbake/effects.hpp"

#include "tools/soundbake/gm.hpp"
#include "tools/soundbake/rng.hpp"

namespace soundbake {

namespace {

// Where the band of a voiced effect comes in: just after the spoken line has had its say.
constexpr double kAfterBingo = 0.5;
constexpr double kAfterGameOver = 0.8;

// Scatters tiny high celesta notes over `length` seconds from `at`, `density` per second.
void sparkle(Score& s, int channel, double at, double length, double density, double vel, Rng& rng) {
    static const int glitter[] = {96, 98, 100, 103, 105, 107, 108};
    const int count = static_cast<int>(length * density);
    for (int k = 0; k < count; ++k) {
        const double when = at + rng.range(0.0, length);
        const double fade = 1.0 - (when - at) / length;
        s.note(channel, glitter[rng.irange(0, 6)], when, 0.3, vel * (0.4 + 0.6 * rng.uni()) * (0.3 + 0.7 * fade));
    }
}

Score make_click() {
    Score s;
    s.length = 0.09;
    s.room = {0.15, 0.5, 0.5, 0.3};
    s.set_part(9, {gm::kStandardKit, true, 110, 64, 20, 0});
    s.note(9, gm::kHighWoodBlock, 0.0, 0.05, 0.75);
    return s;
}

Score make_coin() {
    Score s;
    s.length = 0.22;
    s.room = {0.25, 0.3, 0.8, 0.5};
    s.set_part(0, {gm::kGlockenspiel, false, 110, 56, 30, 20});
    s.set_part(1, {gm::kCelesta, false, 80, 72, 30, 20});
    s.note(0, 83, 0.0, 0.2, 0.75);  // B5
    s.note(0, 88, 0.055, 0.2, 1.0);  // E6
    s.note(1, 95, 0.055, 0.2, 0.6);  // an octave of sparkle over it
    return s;
}

Score make_swipe() {
    Score s;
    s.length = 0.3;
    s.room = {0.3, 0.4, 1.0, 0.5};
    // A reversed cymbal pitched high enough to whoosh by in a quarter of a second, sweeping
    // across the stereo field on two channels.
    s.set_part(0, {gm::kReverseCymbal, false, 110, 30, 30, 40});
    s.set_part(1, {gm::kReverseCymbal, false, 100, 100, 30, 40});
    s.note(0, 96, 0.0, 0.16, 0.9);
    s.note(1, 100, 0.06, 0.16, 0.9);
    return s;
}

Score make_nice() {
    Score s;
    s.length = 0.25;
    s.room = {0.3, 0.4, 0.8, 0.5};
    s.set_part(0, {gm::kMarimba, false, 110, 56, 30, 50});
    s.set_part(1, {gm::kCelesta, false, 70, 74, 30, 50});
    s.note(0, 81, 0.0, 0.25, 0.8);    // A5
    s.note(0, 88, 0.06, 0.25, 1.0);   // E6
    s.note(1, 100, 0.06, 0.25, 0.5);  // a glint on top
    return s;
}

Score make_wrong() {
    Score s;
    s.length = 0.38;
    s.room = {0.35, 0.5, 0.8, 0.5};
    // Two soft wooden bonks, the second sagging in pitch as it dies.
    s.set_part(0, {gm::kMarimba, false, 120, 60, 30, 0});
    s.set_part(1, {gm::kAcousticBass, false, 90, 68, 20, 0});
    s.note(0, 62, 0.0, 0.12, 0.85);   // D4
    s.note(1, 50, 0.0, 0.12, 0.7);
    s.note(0, 57, 0.13, 0.25, 1.0);   // A3
    s.note(1, 45, 0.13, 0.25, 0.8);
    for (int k = 1; k <= 8; ++k) {
        const double at = 0.13 + 0.025 * k;
        s.bend(0, at, -0.2 * k);
        s.bend(1, at, -0.2 * k);
    }
    return s;
}

Score make_unlock() {
    Rng rng(404);
    Score s;
    s.length = 0.6;
    s.room = {0.6, 0.35, 1.0, 0.7};
    s.set_part(9, {gm::kStandardKit, true, 90, 64, 30, 0});
    s.set_part(0, {gm::kGlockenspiel, false, 110, 64, 70, 40});
    s.set_part(1, {gm::kCelesta, false, 64, 64, 80, 40});
    // The latch: two soft ticks.
    s.note(9, gm::kClaves, 0.0, 0.1, 0.35);
    s.note(9, gm::kSideStick, 0.035, 0.1, 0.4);
    // A rising run of glassy bars, C major up to the high E.
    const int run[] = {84, 88, 91, 96, 100};
    for (int k = 0; k < 5; ++k) s.note(0, run[k], 0.05 + 0.055 * k, 0.5, 0.6 + 0.08 * k);
    sparkle(s, 1, 0.22, 0.3, 45.0, 0.5, rng);
    return s;
}

Score make_reward() {
    Rng rng(505);
    Score s;
    s.length = 1.05;
    s.room = {0.75, 0.3, 1.0, 0.8};
    s.set_part(0, {gm::kVibraphone, false, 100, 40, 60, 60});
    s.set_part(1, {gm::kGlockenspiel, false, 84, 88, 60, 40});
    s.set_part(2, {gm::kWarmPad, false, 70, 64, 70, 30});
    s.set_part(3, {gm::kCelesta, false, 60, 64, 80, 40});
    // A G major arpeggio climbing two octaves, vibraphone over glass.
    const int run[] = {79, 83, 86, 91, 95, 98, 103};
    for (int k = 0; k < 7; ++k) {
        s.note(0, run[k] - 12, 0.065 * k, 0.6, 0.75);
        s.note(1, run[k], 0.065 * k, 0.5, 0.6);
    }
    // A soft chord swelling underneath.
    for (int m : {55, 62, 66, 71}) s.note(2, m, 0.0, 0.6, 0.6);
    sparkle(s, 3, 0.3, 0.55, 40.0, 0.45, rng);
    return s;
}

Score make_bingo() {
    Rng rng(606);
    const double t = kAfterBingo;
    Score s;
    s.length = t + 1.2;
    s.room = {0.7, 0.35, 1.0, 0.8};
    s.set_part(0, {gm::kBrassSection, false, 110, 64, 50, 30});
    s.set_part(1, {gm::kFingeredBass, false, 100, 64, 10, 0});
    s.set_part(2, {gm::kGlockenspiel, false, 80, 64, 70, 30});
    s.set_part(3, {gm::kCelesta, false, 60, 64, 80, 30});
    s.set_part(9, {gm::kStandardKit, true, 100, 64, 40, 0});
    // "Ba-da-DAAA": two quick pickups on G, then the big C chord.
    for (double at : {0.0, 0.11})
        for (int m : {55, 59, 62, 67}) s.note(0, m, t + at, 0.075, 0.75);
    for (int m : {48, 60, 64, 67, 72, 76}) s.note(0, m, t + 0.22, 0.55, 0.95);
    s.note(1, 36, t + 0.22, 0.5, 0.9);
    s.note(9, gm::kKick, t + 0.22, 0.3, 1.0);
    s.note(9, gm::kCrash, t + 0.22, 1.0, 0.7);
    for (int m : {84, 88, 91}) s.note(2, m, t + 0.22, 0.7, 0.7);
    sparkle(s, 3, t + 0.3, 0.5, 30.0, 0.4, rng);
    return s;
}

Score make_win() {
    Rng rng(707);
    Score s;
    s.length = 2.0;
    s.room = {0.7, 0.35, 1.0, 0.75};
    s.set_part(0, {gm::kNylonGuitar, false, 80, 50, 40, 20});
    s.set_part(1, {gm::kMarimba, false, 110, 76, 40, 20});
    s.set_part(2, {gm::kGlockenspiel, false, 70, 64, 60, 30});
    s.set_part(3, {gm::kElectricPiano, false, 70, 64, 40, 30});
    s.set_part(4, {gm::kFingeredBass, false, 100, 64, 10, 0});
    s.set_part(5, {gm::kCelesta, false, 56, 64, 80, 30});
    s.set_part(9, {gm::kStandardKit, true, 100, 64, 30, 0});
    s.set_part(10, {gm::kStandardKit, true, 70, 90, 30, 0});
    // The tune: G C E G, E G, and a high C that rings out.
    struct Step {
        double at;
        int midi;
        double gate;
    };
    const Step tune[] = {{0.0, 79, 0.1},  {0.1, 84, 0.1},  {0.2, 88, 0.1}, {0.3, 91, 0.22},
                         {0.55, 88, 0.1}, {0.65, 91, 0.3}, {1.0, 96, 0.8}};
    for (const Step& n : tune) {
        s.note(0, n.midi - 12, n.at, n.gate, 0.8);
        s.note(1, n.midi, n.at, 1.0, 0.85);
        s.note(2, n.midi, n.at, n.midi == 96 ? 1.0 : 0.4, 0.5);
    }
    // The harmony under it: C, F, G, then home to C.
    struct Chord {
        double at, gate;
        int root;
        int notes[3];
    };
    const Chord chords[] = {{0.0, 0.45, 48, {60, 64, 67}},
                            {0.5, 0.25, 41, {60, 65, 69}},
                            {0.78, 0.2, 43, {59, 62, 67}},
                            {1.0, 0.7, 36, {60, 64, 67}}};
    for (const Chord& c : chords) {
        for (int m : c.notes) s.note(3, m, c.at, c.gate, 0.6);
        s.note(4, c.root, c.at, c.gate, 0.8);
    }
    for (double at : {0.0, 0.5, 1.0}) s.note(9, gm::kKick, at, 0.3, 0.8);
    for (double at : {0.25, 0.75}) s.note(9, gm::kClap, at, 0.3, 0.6);
    for (int k = 0; k < 10; ++k) s.note(10, gm::kMaracas, 0.1 * k, 0.2, k % 2 == 0 ? 0.5 : 0.8);
    s.note(9, gm::kCrash, 1.0, 1.0, 0.55);
    sparkle(s, 5, 1.05, 0.7, 35.0, 0.4, rng);
    return s;
}

Score make_over() {
    const double t = kAfterGameOver;
    Score s;
    s.length = t + 1.8;
    s.room = {0.8, 0.45, 1.0, 0.8};
    s.set_part(0, {gm::kElectricPiano, false, 110, 72, 60, 40});
    s.set_part(1, {gm::kKalimba, false, 80, 56, 60, 40});
    s.set_part(2, {gm::kWarmPad, false, 80, 64, 70, 30});
    s.set_part(3, {gm::kFingeredBass, false, 90, 64, 10, 0});
    // A minor, stepping down: E D C, and a long A.
    struct Step {
        double at;
        int midi;
        double gate;
    };
    const Step tune[] = {{0.0, 76, 0.28}, {0.3, 74, 0.28}, {0.6, 72, 0.28}, {0.92, 69, 0.6}};
    for (const Step& n : tune) {
        s.note(0, n.midi, t + n.at, n.gate, 0.6);
        s.note(1, n.midi, t + n.at, 1.0, 0.5);
    }
    struct Chord {
        double at, gate;
        int root;
        int notes[3];
    };
    const Chord chords[] = {
        {0.0, 0.55, 45, {57, 60, 64}}, {0.6, 0.28, 41, {57, 62, 65}}, {0.92, 0.5, 45, {57, 60, 64}}};
    for (const Chord& c : chords) {
        for (int m : c.notes) s.note(2, m, t + c.at, c.gate, 0.55);
        s.note(3, c.root, t + c.at, c.gate, 0.6);
    }
    return s;
}

}  // namespace

const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"click", make_click, -19.0, 0.02, ""},     {"unlock", make_unlock, -16.5, 0.12, ""},
        {"reward", make_reward, -17.0, 0.3, ""},    {"swipe", make_swipe, -20.0, 0.06, ""},
        {"win", make_win, -13.0, 0.45, ""},         {"wrong", make_wrong, -16.5, 0.08, ""},
        {"bingo", make_bingo, -14.5, 0.3, "bingo"}, {"over", make_over, -16.0, 0.45, "over"},
        {"nice", make_nice, -17.0, 0.06, ""},       {"coin", make_coin, -16.5, 0.06, ""},
    };
    return list;
}

}  // namespace soundbake
