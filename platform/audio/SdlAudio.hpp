#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/audio/Mixer.hpp"

namespace platform {

// Real sound output: the game's mixer (effects on its channels, one music track streamed from its
// file) played on SDL's sound device. An effect or voice baked in the mixer's own format plays
// straight from its mapped file; others are decoded.
// Made closed, so the program can open it when it suits (the desktop once its first frame is on
// screen): until then single sounds are dropped, as they would come late, while the music, loops,
// volumes, a pause and the clips to decode ahead wait for the device to open.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;

    // Opens the sound device (44.1 kHz 16-bit stereo, 1024-frame buffers; SDL converts for a device
    // that wants another); tried once. Returns ok(): on failure the device stays silent, with a
    // log line.
    bool open();
    // True when the sound device is open.
    bool ok() const { return ok_; }
    // When open() failed: every call goes to device from now on (the virtual device a headless run
    // plays through), and what waited for the real one is handed to it.
    void fallBackTo(std::unique_ptr<AudioDevice> device);

    void playOneShot(int player, const Clip& clip, float volume) override;
    void play(int player, const Clip& clip, float volume, bool loop) override;
    void stop(int player) override;
    bool isSounding(int player) const override;
    void setVolume(int player, float volume) override;
    void preload(const Clip& clip) override;
    void preloadAhead(const Clip& clip) override;
    bool ready(const Clip& clip) override;
    void unload(const Clip& clip) override;
    void pauseAll(bool paused) override;
    void onMusicFinished(void (*hook)()) override;
    const char* name() const override { return fallback_ ? fallback_->name() : "sdl-audio"; }

private:
    // The clip's sound, decoded now when it is not yet (null when it cannot be).
    std::shared_ptr<const Sound> sound(const Clip& clip);
    // Starts sound on a free channel for player; false when every channel is busy.
    bool start(int player, std::shared_ptr<const Sound> sound, float volume, bool loop);
    // Takes what the decoding thread made of clip, waiting for it while it is still decoding;
    // false when the thread was never asked for it.
    bool adoptAhead(const Clip& clip, bool wait);
    void decodeAhead();
    // Clips preloadAhead asked for, decoded one by one on a thread of their own (where there are
    // threads): the queue, and the sounds made, not yet taken by the frame loop.
    struct Ahead;
    std::shared_ptr<Ahead> ahead_;  // shared: the type stays private to the source
    // A loop or music asked for before the device opened.
    struct Held {
        Clip clip;
        bool loop = false;
    };
    // Gives what waited for the device (the open device itself, or the one it falls back to).
    void handOver(AudioDevice& to);
    bool ok_ = false;
    bool tried_ = false;
    bool paused_ = false;
    void (*musicHook_)() = nullptr;
    std::vector<Clip> preloads_;
    std::map<int, Held> held_;
    std::unique_ptr<AudioDevice> fallback_;
    int musicPlayer_ = 0;
    // The mixer, once the device is open, and the device it plays on (its callbacks mix).
    std::unique_ptr<Mixer> mixer_;
    uint32_t device_ = 0;
    std::map<int, int> channelOwner_;
    std::map<int, float> volumes_;
};

}  // namespace platform
