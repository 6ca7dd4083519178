#pragma once

#include <vector>

#include "tools/soundbake/buffer.hpp"
#include "tools/soundbake/rng.hpp"

namespace soundbake {

// One exponentially decaying sine partial of a struck sound: frequency as a multiple of
// the note's, starting amplitude and time constant in seconds.
struct Partial {
    double ratio, amp, tau;
};

// Sums decaying partials of `freq` into a centred buffer `length` seconds long, with a
// smooth attack of `attack` seconds; the raw material of bars, bells and pings.
Buffer partials(double freq, const std::vector<Partial>& parts, double attack, double length);

// Every instrument renders one note into a fresh buffer that starts at the note's onset
// and lasts until its sound has died away; `freq` is in Hz, `gate` the held time in
// seconds and `vel` the strike strength 0..1 (harder is louder and brighter).

// A wooden bar with a tube resonator: a warm, quickly fading mallet note.
Buffer marimba(double freq, double vel, Rng& rng);
// A thumb-piano tine: rounder than the marimba, with a soft metallic overtone.
Buffer kalimba(double freq, double vel, Rng& rng);
// A small steel bar: bright, long and glassy; the sparkle of chimes and music boxes.
Buffer glockenspiel(double freq, double vel, double decay);
// A two-operator FM bell with a slow shimmer between the channels.
Buffer fm_bell(double freq, double vel, double decay, double ratio = 3.5, double index = 2.5);
// A soft electric piano with a gentle tremolo, for comping chords.
Buffer electric_piano(double freq, double gate, double vel);
// A plucked string (Karplus-Strong) with a picked, slightly muted tone.
Buffer pluck(double freq, double gate, double vel, double brightness, Rng& rng);
// A warm, slowly swelling pad of detuned saws through a breathing low-pass, wide in stereo.
Buffer pad(double freq, double gate, double vel, double brightness, Rng& rng);
// A round, soft bass: a filtered saw over a sine, lightly saturated.
Buffer bass(double freq, double gate, double vel);
// A synth brass section note with a scoop into pitch, an opening filter and vibrato.
Buffer brass(double freq, double gate, double vel, Rng& rng);
// A soft, rounded kick drum.
Buffer kick(double vel);
// A wooden rim click, lighter than a snare, for laid-back backbeats.
Buffer rim(double vel, Rng& rng);
// A hand clap of a few quick bursts and a short room tail.
Buffer clap(double vel, Rng& rng);
// A shaker grain: a short, airy hiss with a soft front.
Buffer shaker(double vel, Rng& rng);
// A closed (or open) hi-hat tick.
Buffer hihat(double vel, bool open, Rng& rng);
// A soft cymbal wash `length` seconds long, for section downbeats and stings.
Buffer cymbal(double vel, double length, Rng& rng);
// A noise swell rising over `length` seconds into the next downbeat.
Buffer riser(double vel, double length, Rng& rng);
// Scattered tiny high pings over `length` seconds, `density` per second: glitter.
Buffer sparkle(double length, double density, double vel, Rng& rng);

}  // namespace soundbake
