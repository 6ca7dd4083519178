/*
 * Keeps, per player number, the clock times at which its clips end, and isSounding compares them
 * with the clock, so nothing has to run when a clip finishes. Play replaces a player's end times,
 * while playOneShot adds one beside those still running.
 */
#include "platform/audio/VirtualAudio.hpp"

namespace platform {

VirtualAudioDevice::VirtualAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

void VirtualAudioDevice::playOneShot(int player, const Clip& clip, float volume) {
    if (!clip) return;
    auto& p = players_[player];
    p.volume = volume;
    const double now = clock_();
    // Ended clips are dropped here so the list does not grow with every effect; isSounding is
    // const and merely skips them.
    std::erase_if(p.endsAt, [now](double e) { return e <= now; });
    p.endsAt.push_back(now + clip->length());
}

void VirtualAudioDevice::play(int player, const Clip& clip, float volume, bool loop) {
    auto& p = players_[player];
    p.endsAt.clear();
    p.volume = volume;
    // A null clip must not loop, or isSounding would stay true with nothing playing.
    p.looping = loop && clip;
    if (clip) p.endsAt.push_back(clock_() + clip->length());
}

void VirtualAudioDevice::stop(int player) {
    auto& p = players_[player];
    p.endsAt.clear();
    p.looping = false;
}

bool VirtualAudioDevice::isSounding(int player) const {
    auto it = players_.find(player);
    if (it == players_.end()) return false;
    if (it->second.looping) return true;
    const double now = clock_();
    for (double e : it->second.endsAt)
        if (e > now) return true;
    return false;
}

void VirtualAudioDevice::setVolume(int player, float volume) { players_[player].volume = volume; }

float VirtualAudioDevice::volume(int player) const {
    auto it = players_.find(player);
    return it == players_.end() ? 1.0f : it->second.volume;
}

}  // namespace platform
