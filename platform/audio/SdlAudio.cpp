#include "platform/audio/SdlAudio.hpp"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/audio/Decode.hpp"
#include "platform/core/Log.hpp"
#include "platform/web/WebPlatform.hpp"

namespace platform {

namespace {
constexpr int kChannels = 32;

// Holds the sound device's lock: its thread mixes only between the calls that change the mixer.
class Locked {
public:
    explicit Locked(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
    ~Locked() { SDL_UnlockAudioDevice(id_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID id_;
};

void SDLCALL fill(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}
}  // namespace

struct SdlAudioDevice::Ahead {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Clip> queue;
    ClipData* decoding = nullptr;
    struct Made {
        std::shared_ptr<const Sound> sound;  // null: the file could not be decoded, for this reason:
        std::string error;
    };
    std::map<ClipData*, Made> made;
    bool quit = false;
    std::thread thread;

    // Whether clip is queued or being decoded (the lock held).
    bool pending(const ClipData* clip) const {
        if (decoding == clip) return true;
        for (const Clip& c : queue)
            if (c.get() == clip) return true;
        return false;
    }
};

bool SdlAudioDevice::open() {
    if (tried_) return ok_;
    tried_ = true;
    // On a failure what waited for the device stays, for fallBackTo.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        info("audio", std::string("no audio device: ") + SDL_GetError());
        return false;
    }
    auto mixer = std::make_unique<Mixer>(kChannels);
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = mixer.get();
    // No changes allowed: the mixer always mixes its own format, and SDL converts to the device's.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        warn("audio", std::string("could not open the sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_ = std::move(mixer);
    device_ = id;
    ok_ = true;
    handOver(*this);
    if (!paused_) SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::fallBackTo(std::unique_ptr<AudioDevice> device) {
    if (ok_ || !device) return;
    fallback_ = std::move(device);
    handOver(*fallback_);
}

void SdlAudioDevice::handOver(AudioDevice& to) {
    // What was asked for while the device was not open: the music hook, the clips to decode
    // ahead, the loops and the music that were started and not stopped since, and a pause.
    std::vector<Clip> preloads = std::move(preloads_);
    std::map<int, Held> held = std::move(held_);
    preloads_.clear();
    held_.clear();
    if (musicHook_) to.onMusicFinished(musicHook_);
    for (const Clip& clip : preloads) to.preload(clip);
    for (const auto& [player, h] : held) to.play(player, h.clip, volumes_[player], h.loop);
    if (paused_) to.pauseAll(true);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (ahead_) {
        {
            std::lock_guard<std::mutex> g(ahead_->lock);
            ahead_->quit = true;
        }
        ahead_->changed.notify_all();
        if (ahead_->thread.joinable()) ahead_->thread.join();
        ahead_.reset();
    }
    if (!ok_) return;
    // The clips keep the sounds they hold: they need neither the device nor the mixer.
    SDL_CloseAudioDevice(device_);
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const Sound> SdlAudioDevice::sound(const Clip& clip) {
    if (!clip->native) adoptAhead(clip, true);
    if (!clip->native) {
        std::string error;
        std::shared_ptr<Sound> made = loadSound(clip->file, error);
        if (!made) {
            warn("audio", "could not decode " + clip->path + ": " + error);
            return nullptr;
        }
        clip->native = made;
    }
    return std::static_pointer_cast<const Sound>(clip->native);
}

bool SdlAudioDevice::start(int player, std::shared_ptr<const Sound> sound, float volume, bool loop) {
    Locked lock(device_);
    const int channel = mixer_->freeChannel();
    if (channel < 0 || !mixer_->play(channel, std::move(sound), loop, volume))
        return false;  // every channel busy: dropped
    channelOwner_[channel] = player;
    return true;
}

void SdlAudioDevice::preload(const Clip& clip) {
    if (fallback_) return fallback_->preload(clip);
    if (!clip || clip->streamed) return;
    if (ok_)
        sound(clip);
    else if (!tried_)
        preloads_.push_back(clip);
}

void SdlAudioDevice::preloadAhead(const Clip& clip) {
    if (fallback_) return fallback_->preloadAhead(clip);
#if defined(__EMSCRIPTEN__)
    // No threads in the page: decoded at once, as a preload.
    preload(clip);
#else
    // Before the device opens (or without one), a preload waits for it as before.
    if (!ok_ || !clip || clip->streamed) {
        preload(clip);
        return;
    }
    if (clip->native) return;
    // A sound played straight from its file needs no decoding, nor the thread.
    if (std::shared_ptr<Sound> mapped = mapSound(clip->file)) {
        clip->native = std::move(mapped);
        return;
    }
    if (!ahead_) {
        ahead_ = std::make_shared<Ahead>();
        ahead_->thread = std::thread([this] { decodeAhead(); });
    }
    std::lock_guard<std::mutex> g(ahead_->lock);
    if (ahead_->pending(clip.get()) || ahead_->made.count(clip.get())) return;
    ahead_->queue.push_back(clip);
    ahead_->changed.notify_all();
#endif
}

void SdlAudioDevice::decodeAhead() {
    std::unique_lock<std::mutex> g(ahead_->lock);
    while (true) {
        ahead_->changed.wait(g, [this] { return ahead_->quit || !ahead_->queue.empty(); });
        if (ahead_->quit) return;
        Clip clip = ahead_->queue.front();
        ahead_->queue.pop_front();
        ahead_->decoding = clip.get();
        g.unlock();
        // Decoding reads the file and converts it to the mixer's format: nothing the frame loop
        // or the device's thread touches. Only what could not be mapped is queued.
        Ahead::Made made;
        made.sound = decodeSound(clip->file, made.error);
        g.lock();
        ahead_->decoding = nullptr;
        ahead_->made[clip.get()] = std::move(made);
        ahead_->changed.notify_all();
    }
}

bool SdlAudioDevice::adoptAhead(const Clip& clip, bool wait) {
    if (!ahead_) return false;
    std::unique_lock<std::mutex> g(ahead_->lock);
    if (wait) ahead_->changed.wait(g, [&] { return !ahead_->pending(clip.get()); });
    auto it = ahead_->made.find(clip.get());
    if (it == ahead_->made.end()) return false;
    Ahead::Made made = std::move(it->second);
    ahead_->made.erase(it);
    if (!made.sound) {
        warn("audio", "could not decode " + clip->path + ": " + made.error);
        return false;
    }
    clip->native = std::const_pointer_cast<Sound>(made.sound);
    return true;
}

bool SdlAudioDevice::ready(const Clip& clip) {
    if (fallback_) return fallback_->ready(clip);
    if (!ok_ || !clip || clip->streamed || clip->native || !ahead_) return true;
    adoptAhead(clip, false);
    if (clip->native) return true;
    std::lock_guard<std::mutex> g(ahead_->lock);
    return !ahead_->pending(clip.get());
}

void SdlAudioDevice::playOneShot(int player, const Clip& clip, float volume) {
    if (fallback_) return fallback_->playOneShot(player, clip, volume);
    if (!ok_ || !clip) return;
    volumes_[player] = volume;
    // Heard later (once the browser lets sound start, or the pause ends), it would be stale and
    // pile up with the others held back.
    if (paused_ || !audioStartsNow()) return;
    if (auto s = sound(clip)) start(player, std::move(s), volume, false);
}

void SdlAudioDevice::play(int player, const Clip& clip, float volume, bool loop) {
    if (fallback_) return fallback_->play(player, clip, volume, loop);
    if (!ok_) {
        // Music and loops start once the device opens; a single sound would come late, and goes.
        held_.erase(player);
        volumes_[player] = volume;
        if (!tried_ && clip && (loop || clip->streamed)) held_[player] = {clip, loop};
        return;
    }
    stop(player);
    volumes_[player] = volume;
    if (!clip) return;
    if (clip->streamed) {
        std::string error;
        std::unique_ptr<MusicStream> track = openMusic(clip->file, error);
        if (!track) {
            warn("audio", "could not open music " + clip->path + ": " + error);
            return;
        }
        musicPlayer_ = player;
        Locked lock(device_);
        mixer_->playMusic(std::move(track), loop, volume);
        return;
    }
    // A single play held back by the browser or the pause would sound late; a loop may start
    // whenever sound does.
    if (!loop && (paused_ || !audioStartsNow())) return;
    if (auto s = sound(clip)) start(player, std::move(s), volume, loop);
}

void SdlAudioDevice::stop(int player) {
    if (fallback_) return fallback_->stop(player);
    held_.erase(player);
    if (!ok_) return;
    Locked lock(device_);
    if (player == musicPlayer_) mixer_->haltMusic();
    for (auto it = channelOwner_.begin(); it != channelOwner_.end();) {
        if (it->second == player) {
            mixer_->halt(it->first);
            it = channelOwner_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlAudioDevice::isSounding(int player) const {
    if (fallback_) return fallback_->isSounding(player);
    if (!ok_) return false;
    Locked lock(device_);
    if (player == musicPlayer_ && mixer_->musicPlaying()) return true;
    for (const auto& [ch, owner] : channelOwner_)
        if (owner == player && mixer_->playing(ch)) return true;
    return false;
}

void SdlAudioDevice::setVolume(int player, float volume) {
    if (fallback_) return fallback_->setVolume(player, volume);
    volumes_[player] = volume;
    if (!ok_) return;
    Locked lock(device_);
    if (player == musicPlayer_) mixer_->setMusicVolume(volume);
    for (const auto& [ch, owner] : channelOwner_)
        if (owner == player) mixer_->setVolume(ch, volume);
}

void SdlAudioDevice::unload(const Clip& clip) {
    if (fallback_) return fallback_->unload(clip);
    // A sound decoded ahead and never played goes too.
    if (ok_ && clip && !clip->native && !clip->streamed) adoptAhead(clip, false);
    if (!ok_ || !clip || !clip->native || clip->streamed) return;
    // A channel still playing the sound holds it until it is done; the finished ones let go now.
    clip->native.reset();
    Locked lock(device_);
    mixer_->release();
}

void SdlAudioDevice::pauseAll(bool paused) {
    if (fallback_) return fallback_->pauseAll(paused);
    // The whole device holds: what sounds, the music and the loops started meanwhile go on from
    // where they were once it lets go.
    paused_ = paused;
    if (ok_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::onMusicFinished(void (*hook)()) {
    if (fallback_) return fallback_->onMusicFinished(hook);
    musicHook_ = hook;
    if (!ok_) return;
    Locked lock(device_);
    mixer_->onMusicFinished(hook);
}

}  // namespace platform
