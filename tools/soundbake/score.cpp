/*
 * Converts musical values into MIDI ranges as they enter the score; bad channels, keys and lengths
 * are dropped silently.
 */
#include "tools/soundbake/score.hpp"

#include <algorithm>
#include <cmath>

namespace soundbake {

void Score::set_part(int channel, Part part) {
    if (channel < 0 || channel >= kChannels) return;
    part.used = true;
    parts_[static_cast<std::size_t>(channel)] = part;
}

void Score::note(int channel, int key, double at, double length, double velocity) {
    if (channel < 0 || channel >= kChannels || key < 0 || key > 127 || length <= 0) return;
    // The floor of 1 matters because MIDI reads a note-on with velocity 0 as a release.
    const int vel = std::clamp(static_cast<int>(std::lround(velocity * 127.0)), 1, 127);
    notes_.push_back({channel, key, std::max(0.0, at), length, vel});
}

void Score::bend(int channel, double at, double semitones) {
    if (channel < 0 || channel >= kChannels) return;
    // One semitone up gives 8192 + 4096 = 12288; two give 16384, which is clamped to 16383.
    const long value = 8192 + std::lround(semitones / 2.0 * 8192.0);
    bends_.push_back({channel, std::max(0.0, at), static_cast<int>(std::clamp(value, 0L, 16383L))});
}

}  // namespace soundbake
