#include "audio/AudioManager.hpp"

#include <algorithm>
#include <sstream>
#include <string>

#include "data/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"

namespace audio {

AudioManager* AudioManager::instance = nullptr;

void AudioManager::awake() {
    if (instance && instance != this) {
        // A scene that brings its own audio object finds ours already playing: the newcomer goes.
        object().destroy();
        return;
    }
    instance = this;
    ads = object().get<platform::AudioSource>();
    auto& engine = object().engine();
    arrivalsSeen_ = engine.resources().arrivals();
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = engine.resources().clip("numbers/" + std::to_string(i + 1));

    object().keepAcrossScenes();
    // The effects are decoded ahead of use, a few per frame so the first frame is not held up; each
    // spoken number is decoded when its ball is called and let go a few calls later, so the 75
    // voices are never all held in memory.
    startRoutine(preloadClips().named("preloadClips"));
}

platform::Routine AudioManager::preloadClips() {
    constexpr int kPerFrame = 6;
    std::vector<const platform::Clip*> clips;
    for (const auto* c : {&click, &unlock, &reward, &swipe, &win, &wrong, &bingo, &over, &nice, &coin}) clips.push_back(c);
    auto& device = object().engine().audio();
    for (size_t i = 0; i < clips.size(); ++i) {
        device.preload(*clips[i]);
        if ((i + 1) % kPerFrame == 0) co_await platform::nextFrame();
    }
}

void AudioManager::findMissing() {
    auto& resources = object().engine().resources();
    for (size_t i = 0; i < numbers.size(); ++i)
        if (!numbers[i]) numbers[i] = resources.clip("numbers/" + std::to_string(i + 1));
    if (findClips) findClips(*this);
    startRoutine(preloadClips().named("preloadClips"));
}

void AudioManager::update() {
    if (object().engine().resources().arrivals() != arrivalsSeen_) {
        arrivalsSeen_ = object().engine().resources().arrivals();
        findMissing();
    }
    startReadyVoice();
    if (GameStarts) playlistStep();
}

double AudioManager::secondsToNextWake() const {
    // A voice waiting for its decoding wants the next frame, even on a still screen.
    return pendingVoice_ != 0 ? 0.0 : kNever;
}

void AudioManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManager::playEffect(const platform::Clip& c) {
    if (ads) ads->playOneShot(c);
}

void AudioManager::ballsCall(int x) {
    if (x < 1 || x > static_cast<int>(numbers.size())) return;
    // The settings panel's "Voice" switch: off, the balls are still called and shown but not spoken.
    const platform::Store& store = platform::prefs();
    if (store.hasKey(data::keys::voice) && store.getInt(data::keys::voice) == 0) return;
    // The voice is decoded away from the frame (where the device can), and starts in the first
    // frame that finds it ready: a call's frame decodes no sound.
    auto& device = object().engine().audio();
    const platform::Clip& voice = numbers[static_cast<size_t>(x - 1)];
    device.preloadAhead(voice);
    pendingVoice_ = x;
    startReadyVoice();
    // The voices called before have played (calls come seconds apart, a voice lasts under two):
    // each is let go, or, still sounding, at a later call.
    for (int v : recentVoices_)
        if (v != x) device.unload(numbers[static_cast<size_t>(v - 1)]);
    std::erase_if(recentVoices_, [&](int v) {
        const platform::Clip& c = numbers[static_cast<size_t>(v - 1)];
        return v != x && (!c || !c->native);
    });
    if (std::find(recentVoices_.begin(), recentVoices_.end(), x) == recentVoices_.end()) recentVoices_.push_back(x);
}

void AudioManager::startReadyVoice() {
    if (pendingVoice_ == 0) return;
    const platform::Clip& voice = numbers[static_cast<size_t>(pendingVoice_ - 1)];
    if (!object().engine().audio().ready(voice)) return;
    pendingVoice_ = 0;
    playEffect(voice);
}

void AudioManager::Click() { playEffect(click); }
void AudioManager::Unock() { playEffect(unlock); }
void AudioManager::Rewad() { playEffect(reward); }
void AudioManager::Swipe() { playEffect(swipe); }
void AudioManager::Win() { playEffect(win); }
void AudioManager::Bingo() { playEffect(bingo); }
void AudioManager::Wrong() { playEffect(wrong); }
void AudioManager::Nice() { playEffect(nice); }
void AudioManager::check() {}

void AudioManager::Over() {
    // A voice still being decoded is cut with the rest.
    pendingVoice_ = 0;
    if (!ads) return;
    ads->stop();
    ads->playOneShot(over);
}

void AudioManager::coinSound() {
    if (ads && !ads->isPlaying()) ads->playOneShot(coin);
}

void AudioManager::musics() {
    auto& store = platform::prefs();
    if (!store.hasKey(data::keys::music)) {
        platform::StoreGroup g(store);
        store.setFloat(data::keys::music, 0.3f);
        store.setFloat(data::keys::mute, 0.5f);
        g.commit();
    }
    musicVolume = store.getFloat(data::keys::music);
    audioVolume = store.getFloat(data::keys::mute);
    if (ads) ads->setVolume(audioVolume);
    if (musicPlayer) musicPlayer->setVolume(musicVolume);
    GameStarts = true;
    playlistStep();
}

void AudioManager::playlistStep() {
    if (musicVolume == 0) return;
    if (!musicPlayer || playlist.empty()) return;
    if (musicPlayer->isPlaying()) return;
    // The last track is never drawn; a one-track playlist always plays its only track.
    const int i = platform::Random::range(0, static_cast<int>(playlist.size()) - 2);
    musicPlayer->clip = playlist[static_cast<size_t>(i)];
    musicPlayer->loop = false;
    musicPlayer->play();
}

void AudioManager::findSliders() {
    auto& engine = object().engine();
    if (!muteTogle) {
        if (auto* o = engine.find("audioEffects")) muteTogle.reset(o->get<platform::Slider>());
        if (auto* o = engine.find("musicEffects")) musicTogle.reset(o->get<platform::Slider>());
    }
    if (!musicTogle)
        if (auto* o = engine.find("musicEffects")) musicTogle.reset(o->get<platform::Slider>());
}

void AudioManager::toggleState() {
    findSliders();
    auto& store = platform::prefs();
    musicVolume = store.getFloat(data::keys::music);
    if (auto* s = musicTogle.get()) s->setValue(musicVolume);
    audioVolume = store.getFloat(data::keys::mute);
    if (auto* s = muteTogle.get()) s->setValue(audioVolume);
}

void AudioManager::muteEffects() {
    findSliders();
    auto* s = muteTogle.get();
    if (!s) return;
    audioVolume = s->value();
    platform::prefs().setFloat(data::keys::mute, audioVolume);
    if (ads) ads->setVolume(audioVolume);
}

void AudioManager::muteMusic() {
    findSliders();
    auto* s = musicTogle.get();
    if (!s) return;
    musicVolume = s->value();
    platform::prefs().setFloat(data::keys::music, musicVolume);
    if (musicPlayer) musicPlayer->setVolume(musicVolume);
    std::ostringstream line;
    line << musicVolume;
    platform::log(line.str());
}

void AudioManager::describe(platform::Describer& d) {
    auto path = [](const platform::Clip& c) { return c ? c->path : std::string(); };
    d.field("ads", static_cast<const platform::Component*>(ads));
    d.field("click", path(click));
    d.field("unlock", path(unlock));
    d.field("reward", path(reward));
    d.field("swipe", path(swipe));
    d.field("win", path(win));
    int loaded = 0;
    for (const auto& n : numbers) loaded += n ? 1 : 0;
    d.field("numbers", loaded);
    d.field("musicPlayer", static_cast<const platform::Component*>(musicPlayer));
    d.field("wrong", path(wrong));
    d.field("bingo", path(bingo));
    d.field("over", path(over));
    d.field("nice", path(nice));
    d.field("coin", path(coin));
    auto tracks = nlohmann::json::array();
    for (const auto& t : playlist) tracks.push_back(path(t));
    d.json("playlist", tracks);
    d.field("musicTogle", static_cast<const platform::Component*>(musicTogle.get()));
    d.field("muteTogle", static_cast<const platform::Component*>(muteTogle.get()));
    d.field("musicVolume", musicVolume);
    d.field("audioVolume", audioVolume);
    d.field("GameStarts", GameStarts);

    d.method("ballsCall", [this](const platform::MethodArgs& a) { ballsCall(a.i(0)); });
    d.method("Click", [this](const platform::MethodArgs&) { Click(); });
    d.method("Unock", [this](const platform::MethodArgs&) { Unock(); });
    d.method("Rewad", [this](const platform::MethodArgs&) { Rewad(); });
    d.method("Swipe", [this](const platform::MethodArgs&) { Swipe(); });
    d.method("Win", [this](const platform::MethodArgs&) { Win(); });
    d.method("Bingo", [this](const platform::MethodArgs&) { Bingo(); });
    d.method("Wrong", [this](const platform::MethodArgs&) { Wrong(); });
    d.method("Over", [this](const platform::MethodArgs&) { Over(); });
    d.method("Nice", [this](const platform::MethodArgs&) { Nice(); });
    d.method("check", [this](const platform::MethodArgs&) { check(); });
    d.method("coinSound", [this](const platform::MethodArgs&) { coinSound(); });
    d.method("musics", [this](const platform::MethodArgs&) { musics(); });
    d.method("toggleState", [this](const platform::MethodArgs&) { toggleState(); });
    d.method("muteEffects", [this](const platform::MethodArgs&) { muteEffects(); });
    d.method("muteMusic", [this](const platform::MethodArgs&) { muteMusic(); });
}

}  // namespace audio
