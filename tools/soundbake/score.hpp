#pragma once

#include <array>
#include <vector>

namespace soundbake {

// The sample rate of every clip the baker writes.
inline constexpr int kRate = 44100;

// One MIDI channel's instrument and its place in the mix (controller values 0..127).
struct Part {
    int program = 0;      // General MIDI program, or the kit number on a drum channel
    bool drums = false;   // the channel plays a percussion kit
    int volume = 100;     // channel volume (CC 7)
    int pan = 64;         // 0 left, 64 centre, 127 right (CC 10)
    int reverb = 30;      // reverb send (CC 91)
    int chorus = 0;       // chorus send (CC 93)
    bool used = false;    // set by Score::set_part; unused channels stay silent
};

// The synthesizer's shared room: its reverb and chorus, as FluidSynth takes them.
struct Room {
    double size = 0.5;   // reverb room size 0..1
    double damp = 0.3;   // high-frequency damping 0..1
    double width = 0.8;  // stereo spread 0..100
    double level = 0.7;  // reverb output level 0..1
    int chorus_voices = 3;
    double chorus_level = 1.2;
    double chorus_speed = 0.3;  // Hz
    double chorus_depth = 6.0;  // ms
};

// One note: channel, MIDI key, onset and held length in seconds, MIDI velocity 1..127.
struct Note {
    int channel, key;
    double at, length;
    int velocity;
};

// A pitch bend of a channel at a moment, 0..16383 with 8192 for none.
struct Bend {
    int channel;
    double at;
    int value;
};

// Everything one clip plays: the instrument of each channel, its notes and bends, the room
// they sound in and how long the clip runs. The renderer turns it into sound.
class Score {
public:
    // The number of MIDI channels a score can use.
    static constexpr int kChannels = 16;

    // Gives a channel its instrument and mix settings.
    void set_part(int channel, Part part);
    // Adds a note; `velocity` is the strike strength 0..1 (mapped onto MIDI 1..127).
    void note(int channel, int key, double at, double length, double velocity);
    // Bends a channel's pitch at `at` by `semitones`, within the default range of two.
    void bend(int channel, double at, double semitones);

    // Returns the parts, indexed by channel.
    const std::array<Part, kChannels>& parts() const { return parts_; }
    // Returns the notes in the order they were added.
    const std::vector<Note>& notes() const { return notes_; }
    // Returns the bends in the order they were added.
    const std::vector<Bend>& bends() const { return bends_; }

    // The room the whole score sounds in.
    Room room;
    // How many seconds are rendered, tails included.
    double length = 1.0;

private:
    std::array<Part, kChannels> parts_{};
    std::vector<Note> notes_;
    std::vector<Bend> bends_;
};

}  // namespace soundbake
