#include <filesystem>
#include <string>

#include "audio/AudioManager.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Resources.hpp"
#include "scenes/Services.hpp"

namespace scenes {

namespace {

// Effects play at half volume until the first visit of the menu applies the stored one.
constexpr float kEffectsVolumeBeforeMenu = 0.5f;
// The tracks every build ships; further numbered ones are picked up when the baker made them.
constexpr int kShippedTracks = 3;

bool trackFileExists(const platform::Resources& res, int n) {
    std::error_code ec;
    const std::string base = res.root() + "/music/track" + std::to_string(n);
    return std::filesystem::is_regular_file(base + ".ogg", ec) || std::filesystem::is_regular_file(base + ".wav", ec);
}

}  // namespace

void ensureAudioObject(platform::Engine& e) {
    if (audio::AudioManager::instance) return;

    auto& root = e.createObject("AudioManager");
    auto& effects = root.add<platform::AudioSource>();
    effects.setVolume(kEffectsVolumeBeforeMenu);
    auto& am = root.add<audio::AudioManager>();

    auto& musicObject = e.createObject("Music", &root);
    auto& music = musicObject.add<platform::AudioSource>();
    music.loop = false;
    am.musicPlayer = &music;

    auto& res = e.resources();
    am.click = res.clip("sfx/click");
    am.unlock = res.clip("sfx/unlock");
    am.reward = res.clip("sfx/reward");
    am.swipe = res.clip("sfx/swipe");
    am.win = res.clip("sfx/win");
    am.wrong = res.clip("sfx/wrong");
    am.bingo = res.clip("sfx/bingo");
    am.over = res.clip("sfx/over");
    am.nice = res.clip("sfx/nice");
    am.coin = res.clip("sfx/coin");

    // A missing track is left out, so the playlist never draws a silent slot.
    for (int n = 1; n <= kShippedTracks || trackFileExists(res, n); ++n)
        if (auto track = res.music("music/track" + std::to_string(n))) am.playlist.push_back(track);
}

}  // namespace scenes
