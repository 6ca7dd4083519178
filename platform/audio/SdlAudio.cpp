#include "platform/audio/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include "platform/audio/MappedPcm.hpp"
#include "platform/core/Log.hpp"
#include "platform/web/WebPlatform.hpp"

namespace platform {

namespace {
constexpr int kChannels = 32;
int toMix(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

// The mixer's functions the device calls. The desktop loads SDL_mixer (and the codecs, synthesizer
// and sound servers it brings) only when the device opens, after the first frame is on screen,
// so a start does not wait for the dynamic linker to load them; the browser build links it.
struct Mixer {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_VolumeMusic) VolumeMusic;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_HaltMusic) HaltMusic;
    decltype(&Mix_GetChunk) GetChunk;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_PauseMusic) PauseMusic;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_ResumeMusic) ResumeMusic;
    decltype(&Mix_HookMusicFinished) HookMusicFinished;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
};
Mixer g_mix{};

// Fills g_mix; false (with one log line) when the library or one of its functions is missing.
bool loadMixer() {
#if defined(__EMSCRIPTEN__)
    g_mix = {Mix_Init,        Mix_Quit,        Mix_OpenAudio,    Mix_CloseAudio,   Mix_AllocateChannels, Mix_LoadWAV,
             Mix_FreeChunk,   Mix_LoadMUS,     Mix_FreeMusic,    Mix_Playing,      Mix_PlayingMusic,     Mix_Volume,
             Mix_VolumeMusic, Mix_PlayChannel, Mix_PlayMusic,    Mix_HaltChannel,  Mix_HaltMusic,        Mix_GetChunk,
             Mix_Pause,       Mix_PauseMusic,  Mix_Resume,       Mix_ResumeMusic,  Mix_HookMusicFinished,
             Mix_QuerySpec,   Mix_QuickLoad_RAW};
    return true;
#else
    if (g_mix.Init) return true;
    // Loaded once and never unloaded: the mixer's threads and callbacks live as long as the program.
    void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        warn("audio", std::string("no sound: SDL_mixer could not be loaded: ") + dlerror());
        return false;
    }
    Mixer m{};
    bool found = true;
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (!fn && found) {
            warn("audio", std::string("no sound: SDL_mixer lacks ") + name);
            found = false;
        }
    };
    get(m.Init, "Mix_Init");
    get(m.Quit, "Mix_Quit");
    get(m.OpenAudio, "Mix_OpenAudio");
    get(m.CloseAudio, "Mix_CloseAudio");
    get(m.AllocateChannels, "Mix_AllocateChannels");
    get(m.LoadWAV, "Mix_LoadWAV");
    get(m.FreeChunk, "Mix_FreeChunk");
    get(m.LoadMUS, "Mix_LoadMUS");
    get(m.FreeMusic, "Mix_FreeMusic");
    get(m.Playing, "Mix_Playing");
    get(m.PlayingMusic, "Mix_PlayingMusic");
    get(m.Volume, "Mix_Volume");
    get(m.VolumeMusic, "Mix_VolumeMusic");
    get(m.PlayChannel, "Mix_PlayChannel");
    get(m.PlayMusic, "Mix_PlayMusic");
    get(m.HaltChannel, "Mix_HaltChannel");
    get(m.HaltMusic, "Mix_HaltMusic");
    get(m.GetChunk, "Mix_GetChunk");
    get(m.Pause, "Mix_Pause");
    get(m.PauseMusic, "Mix_PauseMusic");
    get(m.Resume, "Mix_Resume");
    get(m.ResumeMusic, "Mix_ResumeMusic");
    get(m.HookMusicFinished, "Mix_HookMusicFinished");
    get(m.QuerySpec, "Mix_QuerySpec");
    get(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
    if (!found) return false;
    g_mix = m;
    return true;
#endif
}

// A channel that sounds nothing, so its volume can be set before a clip starts on it (nothing then
// plays louder for a mixer period); -1 when every channel is busy.
int freeChannel() {
    for (int ch = 0; ch < kChannels; ++ch)
        if (!g_mix.Playing(ch)) return ch;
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

bool SdlAudioDevice::open() {
    if (tried_) return ok_;
    tried_ = true;
    // On a failure what waited for the device stays, for fallBackTo.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        info("audio", std::string("no audio device: ") + SDL_GetError());
        return false;
    }
    if (!loadMixer()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_mix.Init(MIX_INIT_OGG);
    if (g_mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warn("audio", std::string("could not open the mixer: ") + Mix_GetError());
        g_mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_mix.AllocateChannels(kChannels);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Sounds already in the format the mixer plays are played straight from their files.
    if (g_mix.QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS) {
        mapRate_ = rate;
        mapChannels_ = channels;
    }
    ok_ = true;
    handOver(*this);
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
        for (auto& [clip, c] : ahead_->made)
            if (c) g_mix.FreeChunk(c);
        ahead_.reset();
    }
    if (!ok_) return;
    g_mix.HaltChannel(-1);
    g_mix.HaltMusic();
    g_mix.CloseAudio();
    g_mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::mapped(const Clip& clip) {
    if (!mapRate_) return false;
    std::shared_ptr<MappedPcm> pcm = MappedPcm::open(clip->file, mapRate_, mapChannels_);
    if (!pcm) return false;
    // The mixer only reads the samples it is lent (no effects are set on its channels).
    Mix_Chunk* c = g_mix.QuickLoad_RAW(const_cast<Uint8*>(pcm->data()), static_cast<Uint32>(pcm->size()));
    if (!c) return false;
    // Freeing the chunk halts the channels that play it, so the mapping goes after.
    clip->native = std::shared_ptr<void>(c, [pcm](void* p) { g_mix.FreeChunk(static_cast<Mix_Chunk*>(p)); });
    return true;
}

void* SdlAudioDevice::chunk(const Clip& clip) {
    if (!clip->native && adoptAhead(clip, true)) return clip->native.get();
    if (!clip->native && mapped(clip)) return clip->native.get();
    if (!clip->native) {
        Mix_Chunk* c = g_mix.LoadWAV(clip->file.c_str());
        if (!c) {
            warn("audio", "could not decode " + clip->path + ": " + Mix_GetError());
            return nullptr;
        }
        clip->native = std::shared_ptr<void>(c, [](void* p) { g_mix.FreeChunk(static_cast<Mix_Chunk*>(p)); });
    }
    return clip->native.get();
}

void* SdlAudioDevice::musicStream(const Clip& clip) {
    if (!clip->native) {
        Mix_Music* m = g_mix.LoadMUS(clip->file.c_str());
        if (!m) {
            warn("audio", "could not open music " + clip->path + ": " + Mix_GetError());
            return nullptr;
        }
        clip->native = std::shared_ptr<void>(m, [](void* p) { g_mix.FreeMusic(static_cast<Mix_Music*>(p)); });
    }
    return clip->native.get();
}

void SdlAudioDevice::preload(const Clip& clip) {
    if (fallback_) return fallback_->preload(clip);
    if (!clip || clip->streamed) return;
    if (ok_)
        chunk(clip);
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
    if (clip->native || mapped(clip)) return;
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
        // or the mixer's own thread touches.
        Mix_Chunk* c = g_mix.LoadWAV(clip->file.c_str());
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
    clip->native = std::shared_ptr<void>(c, [](void* p) { g_mix.FreeChunk(static_cast<Mix_Chunk*>(p)); });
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
    // Heard later, it would be stale and pile up with the others held back.
    if (!audioStartsNow()) return;
    auto* c = static_cast<Mix_Chunk*>(chunk(clip));
    if (!c) return;
    const int free = freeChannel();
    if (free < 0) return;  // every channel busy: this one is dropped
    g_mix.Volume(free, toMix(volume));
    const int ch = g_mix.PlayChannel(free, c, 0);
    if (ch < 0) return;
    channelOwner_[ch] = player;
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
        auto* m = static_cast<Mix_Music*>(musicStream(clip));
        if (!m) return;
        musicPlayer_ = player;
        g_mix.VolumeMusic(toMix(volume));
        g_mix.PlayMusic(m, loop ? -1 : 0);
        return;
    }
    // A single play held back by the browser would sound late; a loop may start whenever sound does.
    if (!loop && !audioStartsNow()) return;
    auto* c = static_cast<Mix_Chunk*>(chunk(clip));
    if (!c) return;
    const int free = freeChannel();
    if (free < 0) return;
    g_mix.Volume(free, toMix(volume));
    const int ch = g_mix.PlayChannel(free, c, loop ? -1 : 0);
    if (ch < 0) return;
    channelOwner_[ch] = player;
}

void SdlAudioDevice::stop(int player) {
    if (fallback_) return fallback_->stop(player);
    held_.erase(player);
    if (!ok_) return;
    if (player == musicPlayer_) g_mix.HaltMusic();
    for (auto it = channelOwner_.begin(); it != channelOwner_.end();) {
        if (it->second == player) {
            g_mix.HaltChannel(it->first);
            it = channelOwner_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlAudioDevice::isSounding(int player) const {
    if (fallback_) return fallback_->isSounding(player);
    if (!ok_) return false;
    if (player == musicPlayer_ && g_mix.PlayingMusic()) return true;
    for (const auto& [ch, owner] : channelOwner_)
        if (owner == player && g_mix.Playing(ch)) return true;
    return false;
}

void SdlAudioDevice::setVolume(int player, float volume) {
    if (fallback_) return fallback_->setVolume(player, volume);
    volumes_[player] = volume;
    if (!ok_) return;
    if (player == musicPlayer_) g_mix.VolumeMusic(toMix(volume));
    for (const auto& [ch, owner] : channelOwner_)
        if (owner == player) g_mix.Volume(ch, toMix(volume));
}

void SdlAudioDevice::unload(const Clip& clip) {
    if (fallback_) return fallback_->unload(clip);
    // A sound decoded ahead and never played goes too.
    if (ok_ && clip && !clip->native && !clip->streamed) adoptAhead(clip, false);
    if (!ok_ || !clip || !clip->native || clip->streamed) return;
    // A chunk still sounding on a channel stays until a later call finds it silent.
    auto* c = static_cast<Mix_Chunk*>(clip->native.get());
    for (int ch = 0; ch < g_mix.AllocateChannels(-1); ++ch)
        if (g_mix.Playing(ch) && g_mix.GetChunk(ch) == c) return;
    clip->native.reset();
}

void SdlAudioDevice::pauseAll(bool paused) {
    if (fallback_) return fallback_->pauseAll(paused);
    paused_ = paused;
    if (!ok_) return;
    if (paused) {
        g_mix.Pause(-1);
        g_mix.PauseMusic();
    } else {
        g_mix.Resume(-1);
        g_mix.ResumeMusic();
    }
}

void SdlAudioDevice::onMusicFinished(void (*hook)()) {
    if (fallback_) return fallback_->onMusicFinished(hook);
    musicHook_ = hook;
    if (ok_) g_mix.HookMusicFinished(hook);
}

}  // namespace platform
