#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/audio/Audio.hpp"

namespace platform {

// Headless sound output: nothing is heard, but every player knows for how long its clips sound,
// measured on the game clock, so is-sounding answers as on a real device.
class VirtualAudioDevice : public AudioDevice {
public:
    // clock gives the current game time in seconds.
    explicit VirtualAudioDevice(std::function<double()> clock);

    void playOneShot(int player, const Clip& clip, float volume) override;
    void play(int player, const Clip& clip, float volume, bool loop) override;
    void stop(int player) override;
    bool isSounding(int player) const override;
    void setVolume(int player, float volume) override;
    const char* name() const override { return "virtual"; }

    // The player's current volume, as the tests read it.
    float volume(int player) const;

private:
    struct Player {
        std::vector<double> endsAt;
        bool looping = false;
        float volume = 1.0f;
    };
    std::function<double()> clock_;
    std::map<int, Player> players_;
};

}  // namespace platform
