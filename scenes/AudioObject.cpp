#include <filesystem>
#include <string>
#include <utility>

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

    // Looked up now and again as files arrive, for those not found yet.
    am.findClips = [](audio::AudioManager& a) {
        auto& res = a.object().engine().resources();
        for (auto [clip, path] : {std::pair{&a.click, "sfx/click"},
                                  {&a.unlock, "sfx/unlock"},
                                  {&a.reward, "sfx/reward"},
                                  {&a.swipe, "sfx/swipe"},
                                  {&a.win, "sfx/win"},
                                  {&a.wrong, "sfx/wrong"},
                                  {&a.bingo, "sfx/bingo"},
                                  {&a.over, "sfx/over"},
                                  {&a.nice, "sfx/nice"},
                                  {&a.coin, "sfx/coin"}})
            if (!*clip) *clip = res.clip(path);
        // A missing track is left out, so the playlist never draws a silent slot.
        a.playlist.clear();
        for (int n = 1; n <= kShippedTracks || trackFileExists(res, n); ++n)
            if (auto track = res.music("music/track" + std::to_string(n))) a.playlist.push_back(track);
    };
    am.findClips(am);
}

}  // namespace scenes
