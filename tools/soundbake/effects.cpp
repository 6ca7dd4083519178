#include "tools/soundbake/effects.hpp"

#include <algorithm>
#include <cmath>

#include "tools/soundbake/dsp.hpp"
#include "tools/soundbake/echo.hpp"
#include "tools/soundbake/envelope.hpp"
#include "tools/soundbake/filter.hpp"
#include "tools/soundbake/instruments.hpp"
#include "tools/soundbake/master.hpp"
#include "tools/soundbake/one_pole.hpp"
#include "tools/soundbake/reverb.hpp"

namespace soundbake {

namespace {

// Peaks stay under this, with room for the rounding of the 16-bit file.
constexpr double kCeilingDb = -1.5;
// Loudness is read over this window: about the span the ear sums a short sound over.
constexpr double kWindow = 0.1;

double hz(int midi) {
    return midi_hz(midi);
}

// Lengthens `dry` to `length` seconds and adds a room of the given size to it.
Buffer with_room(Buffer dry, double length, double room, double damp, double wet, double predelay = 0.012) {
    dry.resize(to_frames(length));
    Reverb verb(room, damp, 1.0, predelay);
    const Buffer tail = verb.process(dry);
    dry.mix(tail, 0, wet, wet);
    return dry;
}

// Adds ping-pong repeats of `dry` to it.
void add_echo(Buffer& dry, double delay, double feedback, double wet) {
    const Echo echo(delay, feedback, 5000.0);
    const Buffer rep = echo.process(dry);
    dry.mix(rep, 0, wet, wet);
}

// A rounded "bloop": a tone that glides up into pitch with a quickly closing FM edge.
Buffer blip(double freq, double tau, double glide, double index) {
    Buffer out(to_frames(tau * 7));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freq * std::pow(2.0, -glide * std::exp(-t / 0.012) / 12.0);
        phase += kTwoPi * f / kRate;
        const double idx = index * std::exp(-t / (tau * 0.6));
        const double s = std::sin(phase + idx * std::sin(phase));
        out.left[i] = static_cast<float>(s * strike(t, 0.002, tau));
    }
    out.right = out.left;
    out.fade_out(0.005);
    return out;
}

// A soft, woody "bonk": a tone that drops quickly into pitch, then sags a little.
Buffer bonk(double freq, double tau, double sag) {
    Buffer out(to_frames(tau * 6.5));
    double phase = 0;
    Svf low(Svf::Mode::Low, 1800.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double drop = 1.0 + 0.3 * std::exp(-t / 0.012);
        const double f = freq * drop * std::pow(2.0, -sag * t / (tau * 6.5) / 12.0);
        phase += kTwoPi * f / kRate;
        double s = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
        s = low.process(soft_clip(1.3 * s));
        out.left[i] = static_cast<float>(s * strike(t, 0.003, tau));
    }
    out.right = out.left;
    out.fade_out(0.01);
    return out;
}

// A bright coin ping: harmonic and slightly inharmonic partials that die fast.
Buffer ping(double freq, double tau) {
    return partials(freq,
                    {{1.0, 1.0, tau},
                     {2.0, 0.45, tau * 0.6},
                     {3.0, 0.22, tau * 0.4},
                     {4.17, 0.18, tau * 0.3},
                     {5.43, 0.1, tau * 0.2}},
                    0.0007, tau * 6);
}

// A short high hiss that gives a metal strike its "ch".
Buffer hiss(double length, double centre, double tau, Rng& rng) {
    Buffer out(to_frames(length));
    Svf high(Svf::Mode::High, centre, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out.left[i] = static_cast<float>(high.process(rng.noise()) * strike(t, 0.0008, tau));
        out.right[i] = out.left[i];
    }
    out.fade_out(0.004);
    return out;
}

Buffer make_click() {
    Rng rng(101);
    Buffer out(to_frames(0.06));
    double phase = 0;
    Svf band(Svf::Mode::Band, 3600.0, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 850.0 + 1250.0 * std::exp(-t / 0.006);
        phase += kTwoPi * f / kRate;
        double s = std::sin(phase) + 0.3 * std::sin(2 * phase) * std::exp(-t / 0.004);
        s *= strike(t, 0.0008, 0.011);
        s += band.process(rng.noise()) * 0.5 * strike(t, 0.0004, 0.0015);
        out.left[i] = out.right[i] = static_cast<float>(s);
    }
    out = with_room(out, 0.06, 0.15, 0.5, 0.12, 0.004);
    return out;
}

Buffer make_coin() {
    Rng rng(202);
    Buffer out(to_frames(0.17));
    out.place(ping(hz(83), 0.03), 0.0, 0.7, -0.15);   // B5
    out.place(ping(hz(88), 0.04), 0.055, 1.0, 0.15);  // E6
    out.place(hiss(0.06, 7000.0, 0.012, rng), 0.0, 0.10, 0.0);
    out.place(hiss(0.08, 8000.0, 0.018, rng), 0.055, 0.14, 0.0);
    return with_room(out, 0.17, 0.25, 0.3, 0.14, 0.006);
}

Buffer make_swipe() {
    Rng rng(303);
    const double length = 0.25;
    Buffer out(to_frames(length));
    Svf band_l(Svf::Mode::Band, 600.0, 1.3), band_r(Svf::Mode::Band, 600.0, 1.3);
    Svf air(Svf::Mode::High, 4500.0, 0.7);
    OnePole pinkish(7000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        if (i % 8 == 0) {
            const double f = 550.0 * std::pow(9.0, std::sin(x * kPi * 0.5));
            band_l.set_cutoff(f);
            band_r.set_cutoff(f * 1.12);
        }
        // A swell that peaks a little before the middle, then sighs away.
        const double env = x < 0.38 ? std::pow(std::sin(x / 0.38 * kPi * 0.5), 2.0)
                                    : std::pow(std::cos((x - 0.38) / 0.62 * kPi * 0.5), 1.6);
        const double n = pinkish.process(rng.noise());
        const double a = air.process(n) * 0.3;
        double gl = 0, gr = 0;
        pan_gains(-0.55 + 1.1 * x, gl, gr);
        out.left[i] = static_cast<float>((band_l.process(n) + a) * env * gl);
        out.right[i] = static_cast<float>((band_r.process(n) + a) * env * gr);
    }
    return with_room(out, length, 0.3, 0.4, 0.12, 0.008);
}

Buffer make_nice() {
    Buffer out(to_frames(0.2));
    out.place(blip(hz(81), 0.035, 1.5, 1.2), 0.0, 0.75, -0.1);  // A5
    out.place(blip(hz(88), 0.05, 1.0, 1.0), 0.06, 1.0, 0.1);    // E6
    add_echo(out, 0.055, 0.2, 0.18);
    return with_room(out, 0.2, 0.3, 0.4, 0.12, 0.006);
}

Buffer make_wrong() {
    Buffer out(to_frames(0.35));
    out.place(bonk(hz(62), 0.05, 0.6), 0.0, 0.8, -0.05);   // D4
    out.place(bonk(hz(57), 0.075, 1.5), 0.13, 1.0, 0.05);  // A3, sagging further
    return with_room(out, 0.35, 0.35, 0.5, 0.14, 0.01);
}

Buffer make_unlock() {
    Rng rng(404);
    const double length = 0.6;
    Buffer out(to_frames(length));
    // The latch: two soft ticks.
    out.place(partials(2200.0, {{1.0, 1.0, 0.004}, {1.8, 0.5, 0.003}}, 0.0005, 0.03), 0.0, 0.25, -0.2);
    out.place(partials(1500.0, {{1.0, 1.0, 0.005}, {2.3, 0.4, 0.003}}, 0.0005, 0.03), 0.035, 0.3, 0.2);
    // A rising run of glassy bars, C major up to the high E.
    const int run[] = {84, 88, 91, 96, 100};
    for (int k = 0; k < 5; ++k) {
        const double at = 0.05 + 0.055 * k;
        out.place(glockenspiel(hz(run[k]), 0.6 + 0.08 * k, 0.16), at, 0.45, -0.4 + 0.2 * k);
    }
    out.mix(riser(0.12, 0.25, rng), to_frames(0.02));
    out.mix(sparkle(0.3, 45.0, 0.12, rng), to_frames(0.22));
    out = with_room(out, length, 0.6, 0.35, 0.28);
    out.fade_out(0.12);
    return out;
}

Buffer make_reward() {
    Rng rng(505);
    const double length = 1.05;
    Buffer out(to_frames(length));
    // A G major arpeggio climbing two octaves, bell over glass.
    const int run[] = {79, 83, 86, 91, 95, 98, 103};
    for (int k = 0; k < 7; ++k) {
        const double at = 0.065 * k;
        const double pan = -0.5 + k * (1.0 / 6.0);
        out.place(fm_bell(hz(run[k]), 0.7, 0.22, 2.0, 1.6), at, 0.32, pan);
        out.place(glockenspiel(hz(run[k]), 0.5, 0.25), at, 0.22, -pan);
    }
    // A soft chord swelling underneath.
    for (int m : {55, 62, 66, 71}) out.place(pad(hz(m), 0.55, 0.5, 0.6, rng), 0.0, 0.07, 0.0);
    out.mix(sparkle(0.55, 40.0, 0.1, rng), to_frames(0.3));
    add_echo(out, 0.13, 0.3, 0.2);
    out = with_room(out, length, 0.75, 0.3, 0.3);
    out.fade_out(0.3);
    return out;
}

Buffer make_bingo() {
    Rng rng(606);
    const double length = 1.2;
    Buffer out(to_frames(length));
    // "Ba-da-DAAA": two quick pickups on G, then the big C chord.
    for (double at : {0.0, 0.11})
        for (int m : {55, 59, 62, 67}) out.place(brass(hz(m), 0.075, 0.8, rng), at, 0.24, 0.0);
    const int chord[] = {48, 60, 64, 67, 72, 76};
    for (int k = 0; k < 6; ++k)
        out.place(brass(hz(chord[k]), 0.55, 0.95, rng), 0.22, k == 0 ? 0.12 : 0.16, -0.3 + 0.12 * k);
    out.place(bass(hz(36), 0.5, 0.9), 0.22, 0.4, 0.0);
    out.place(kick(1.0), 0.22, 0.5, 0.0);
    out.place(cymbal(0.5, 0.95, rng), 0.22, 0.22, 0.0);
    for (int m : {84, 88, 91}) out.place(glockenspiel(hz(m), 0.7, 0.3), 0.22, 0.14, 0.0);
    out.mix(sparkle(0.5, 30.0, 0.1, rng), to_frames(0.3));
    out = with_room(out, length, 0.7, 0.35, 0.25);
    out.fade_out(0.3);
    return out;
}

Buffer make_win() {
    Rng rng(707);
    const double length = 2.0;
    Buffer out(to_frames(length));
    // The tune: G C E G, E G, and a high C that rings out.
    struct Step {
        double at;
        int midi;
        double gate;
    };
    const Step tune[] = {{0.0, 79, 0.1},  {0.1, 84, 0.1},  {0.2, 88, 0.1}, {0.3, 91, 0.22},
                         {0.55, 88, 0.1}, {0.65, 91, 0.3}, {1.0, 96, 0.8}};
    for (const Step& s : tune) {
        out.place(pluck(hz(s.midi - 12), s.gate, 0.8, 0.7, rng), s.at, 0.12, -0.15);
        out.place(marimba(hz(s.midi), 0.85, rng), s.at, 0.35, 0.15);
        out.place(glockenspiel(hz(s.midi), 0.5, s.midi == 96 ? 0.5 : 0.2), s.at, 0.13, 0.0);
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
        for (int m : c.notes) out.place(electric_piano(hz(m), c.gate, 0.6), c.at, 0.09, 0.0);
        out.place(bass(hz(c.root), c.gate, 0.8), c.at, 0.3, 0.0);
    }
    for (double at : {0.0, 0.5, 1.0}) out.place(kick(0.8), at, 0.35, 0.0);
    for (double at : {0.25, 0.75}) out.place(clap(0.6, rng), at, 0.16, 0.0);
    for (int k = 0; k < 10; ++k) out.place(shaker(k % 2 == 0 ? 0.5 : 0.8, rng), 0.1 * k, 0.2, 0.3);
    out.place(cymbal(0.5, 1.0, rng), 1.0, 0.22, 0.0);
    out.mix(sparkle(0.7, 35.0, 0.1, rng), to_frames(1.05));
    out = with_room(out, length, 0.7, 0.35, 0.24);
    out.fade_out(0.45);
    return out;
}

Buffer make_over() {
    Rng rng(808);
    const double length = 1.8;
    Buffer out(to_frames(length));
    // A minor, stepping down: E D C, and a long A.
    struct Step {
        double at;
        int midi;
        double gate;
    };
    const Step tune[] = {{0.0, 76, 0.28}, {0.3, 74, 0.28}, {0.6, 72, 0.28}, {0.92, 69, 0.6}};
    for (const Step& s : tune) {
        out.place(electric_piano(hz(s.midi), s.gate, 0.55), s.at, 0.4, 0.1);
        out.place(kalimba(hz(s.midi), 0.5, rng), s.at, 0.2, -0.1);
    }
    struct Chord {
        double at, gate;
        int root;
        int notes[3];
    };
    const Chord chords[] = {
        {0.0, 0.55, 45, {57, 60, 64}}, {0.6, 0.28, 41, {57, 62, 65}}, {0.92, 0.5, 45, {57, 60, 64}}};
    for (const Chord& c : chords) {
        for (int m : c.notes) out.place(pad(hz(m), c.gate, 0.5, 0.3, rng), c.at, 0.1, 0.0);
        out.place(bass(hz(c.root), c.gate, 0.5), c.at, 0.22, 0.0);
    }
    out = with_room(out, length, 0.8, 0.45, 0.3);
    out.fade_out(0.45);
    return out;
}

}  // namespace

const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"click", make_click, -19.0}, {"unlock", make_unlock, -15.0}, {"reward", make_reward, -15.0},
        {"swipe", make_swipe, -18.0}, {"win", make_win, -14.5},       {"wrong", make_wrong, -16.5},
        {"bingo", make_bingo, -14.5}, {"over", make_over, -16.0},     {"nice", make_nice, -17.0},
        {"coin", make_coin, -16.5},
    };
    return list;
}

Buffer bake_effect(const Effect& effect) {
    Buffer b = effect.make();
    finish(b, effect.loudness_db, kWindow, kCeilingDb);
    b.fade_in(0.002);
    b.fade_out(std::min(0.01, b.seconds() * 0.2));
    return b;
}

}  // namespace soundbake
