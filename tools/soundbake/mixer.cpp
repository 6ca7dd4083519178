/*
 * Collects notes on three buses of equal length and adds the effects only at mixdown. The echo
 * runs before the reverb because its repeats go both to the output and into the room send.
 */
#include "tools/soundbake/mixer.hpp"

#include "tools/soundbake/echo.hpp"
#include "tools/soundbake/reverb.hpp"

namespace soundbake {

Mixer::Mixer(double seconds, double echo_delay)
    : dry_(to_frames(seconds)), verb_(to_frames(seconds)), echo_(to_frames(seconds)), echo_delay_(echo_delay) {}

void Mixer::add(const Buffer& note, double at, const Channel& channel, double level) {
    const double g = channel.gain * level;
    dry_.place(note, at, g, channel.pan);
    // The sends carry the note's own gain too, so turning a channel down lowers its room and echo
    // in proportion.
    if (channel.reverb > 0) verb_.place(note, at, g * channel.reverb, channel.pan);
    if (channel.echo > 0) echo_.place(note, at, g * channel.echo, channel.pan);
}

Buffer Mixer::mixdown(double room, double damp, double room_level) const {
    const Echo echo(echo_delay_, 0.38, 3800.0);
    const Buffer repeats = echo.process(echo_);
    Buffer send = verb_;
    send.mix(repeats, 0, 0.35, 0.35);  // the repeats blur into the room too
    Reverb verb(room, damp, 1.0, 0.022);
    const Buffer wet = verb.process(send);
    Buffer out = dry_;
    out.mix(repeats, 0, 0.6, 0.6);
    out.mix(wet, 0, room_level, room_level);
    return out;
}

}  // namespace soundbake
