#include "platform/audio/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Log.hpp"
#include "platform/web/WebPlatform.hpp"

namespace platform {

namespace {
constexpr int kChannels = 32;
int toMix(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

// A channel that sounds nothing, so its volume can be set before a clip starts on it (nothing then
// plays louder for a mixer period); -1 when every channel is busy.
int freeChannel() {
    for (int ch = 0; ch < kChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}
}  // namespace

struct SdlAudioDevice::Ahead {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Clip> queue;
    ClipData* decoding = nullptr;
    std::map<ClipData*, Mix_Chunk*> made;  // nullptr: the file could not be decoded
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

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        info("audio", std::string("no audio device: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn("audio", std::string("could not open the mixer: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    ok_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (ahead_) {
        {
            std::lock_guard<std::mutex> g(ahead_->lock);
            ahead_->quit = true;
        }
        ahead_->changed.notify_all();
        if (ahead_->thread.joinable()) ahead_->thread.join();
        for (auto& [clip, c] : ahead_->made)
            if (c) Mix_FreeChunk(c);
        ahead_.reset();
    }
    if (!ok_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* SdlAudioDevice::chunk(const Clip& clip) {
    if (!clip->native && adoptAhead(clip, true)) return clip->native.get();
    if (!clip->native) {
        Mix_Chunk* c = Mix_LoadWAV(clip->file.c_str());
        if (!c) {
            warn("audio", "could not decode " + clip->path + ": " + Mix_GetError());
            return nullptr;
        }
        clip->native = std::shared_ptr<void>(c, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    }
    return clip->native.get();
}

void* SdlAudioDevice::musicStream(const Clip& clip) {
    if (!clip->native) {
        Mix_Music* m = Mix_LoadMUS(clip->file.c_str());
        if (!m) {
            warn("audio", "could not open music " + clip->path + ": " + Mix_GetError());
            return nullptr;
        }
        clip->native = std::shared_ptr<void>(m, [](void* p) { Mix_FreeMusic(static_cast<Mix_Music*>(p)); });
    }
    return clip->native.get();
}

void SdlAudioDevice::preload(const Clip& clip) {
    if (ok_ && clip && !clip->streamed) chunk(clip);
}

void SdlAudioDevice::preloadAhead(const Clip& clip) {
#if defined(__EMSCRIPTEN__)
    // No threads in the page: decoded at once, as a preload.
    preload(clip);
#else
    if (!ok_ || !clip || clip->streamed || clip->native) return;
    if (!ahead_) {
        ahead_ = std::make_unique<Ahead>();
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
        // or the mixer's own thread touches.
        Mix_Chunk* c = Mix_LoadWAV(clip->file.c_str());
        g.lock();
        ahead_->decoding = nullptr;
        ahead_->made[clip.get()] = c;
        ahead_->changed.notify_all();
    }
}

bool SdlAudioDevice::adoptAhead(const Clip& clip, bool wait) {
    if (!ahead_) return false;
    std::unique_lock<std::mutex> g(ahead_->lock);
    if (wait) ahead_->changed.wait(g, [&] { return !ahead_->pending(clip.get()); });
    auto it = ahead_->made.find(clip.get());
    if (it == ahead_->made.end()) return false;
    Mix_Chunk* c = it->second;
    ahead_->made.erase(it);
    if (!c) {
        warn("audio", "could not decode " + clip->path);
        return false;
    }
    clip->native = std::shared_ptr<void>(c, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    return true;
}

bool SdlAudioDevice::ready(const Clip& clip) {
    if (!ok_ || !clip || clip->streamed || clip->native || !ahead_) return true;
    adoptAhead(clip, false);
    if (clip->native) return true;
    std::lock_guard<std::mutex> g(ahead_->lock);
    return !ahead_->pending(clip.get());
}

void SdlAudioDevice::playOneShot(int player, const Clip& clip, float volume) {
    if (!ok_ || !clip) return;
    volumes_[player] = volume;
    // Heard later, it would be stale and pile up with the others held back.
    if (!audioStartsNow()) return;
    auto* c = static_cast<Mix_Chunk*>(chunk(clip));
    if (!c) return;
    const int free = freeChannel();
    if (free < 0) return;  // every channel busy: this one is dropped
    Mix_Volume(free, toMix(volume));
    const int ch = Mix_PlayChannel(free, c, 0);
    if (ch < 0) return;
    channelOwner_[ch] = player;
}

void SdlAudioDevice::play(int player, const Clip& clip, float volume, bool loop) {
    if (!ok_) return;
    stop(player);
    volumes_[player] = volume;
    if (!clip) return;
    if (clip->streamed) {
        auto* m = static_cast<Mix_Music*>(musicStream(clip));
        if (!m) return;
        musicPlayer_ = player;
        Mix_VolumeMusic(toMix(volume));
        Mix_PlayMusic(m, loop ? -1 : 0);
        return;
    }
    // A single play held back by the browser would sound late; a loop may start whenever sound does.
    if (!loop && !audioStartsNow()) return;
    auto* c = static_cast<Mix_Chunk*>(chunk(clip));
    if (!c) return;
    const int free = freeChannel();
    if (free < 0) return;
    Mix_Volume(free, toMix(volume));
    const int ch = Mix_PlayChannel(free, c, loop ? -1 : 0);
    if (ch < 0) return;
    channelOwner_[ch] = player;
}

void SdlAudioDevice::stop(int player) {
    if (!ok_) return;
    if (player == musicPlayer_) Mix_HaltMusic();
    for (auto it = channelOwner_.begin(); it != channelOwner_.end();) {
        if (it->second == player) {
            Mix_HaltChannel(it->first);
            it = channelOwner_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlAudioDevice::isSounding(int player) const {
    if (!ok_) return false;
    if (player == musicPlayer_ && Mix_PlayingMusic()) return true;
    for (const auto& [ch, owner] : channelOwner_)
        if (owner == player && Mix_Playing(ch)) return true;
    return false;
}

void SdlAudioDevice::setVolume(int player, float volume) {
    if (!ok_) return;
    volumes_[player] = volume;
    if (player == musicPlayer_) Mix_VolumeMusic(toMix(volume));
    for (const auto& [ch, owner] : channelOwner_)
        if (owner == player) Mix_Volume(ch, toMix(volume));
}

void SdlAudioDevice::unload(const Clip& clip) {
    // A sound decoded ahead and never played goes too.
    if (ok_ && clip && !clip->native && !clip->streamed) adoptAhead(clip, false);
    if (!ok_ || !clip || !clip->native || clip->streamed) return;
    // A chunk still sounding on a channel stays until a later call finds it silent.
    auto* c = static_cast<Mix_Chunk*>(clip->native.get());
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return;
    clip->native.reset();
}

void SdlAudioDevice::pauseAll(bool paused) {
    if (!ok_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SdlAudioDevice::onMusicFinished(void (*hook)()) {
    if (ok_) Mix_HookMusicFinished(hook);
}

}  // namespace platform
