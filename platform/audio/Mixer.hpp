#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/MappedPcm.hpp"

namespace platform {

// A sound ready to mix: 16-bit samples at the mixer's rate, one channel (heard in both ears) or
// two interleaved, decoded into memory of its own or mapped from its file.
struct Sound {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    int channels = 2;
    std::vector<int16_t> decoded;       // the samples, when decoded
    std::unique_ptr<MappedPcm> mapped;  // or the file they are mapped from

    // A sound over decoded samples (taken) or over a mapped file; null when there is no sound.
    static std::shared_ptr<Sound> fromDecoded(std::vector<int16_t> samples, int channels);
    static std::shared_ptr<Sound> fromMapped(std::unique_ptr<MappedPcm> pcm);
};

// A music track, decoded as it plays.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    // Writes up to frames stereo frames at the mixer's rate; returns how many, fewer only at the
    // track's end (0 there, or on a decoding error).
    virtual int read(int16_t* stereo, int frames) = 0;
    // Back to the track's start; false when it cannot go back.
    virtual bool rewind() = 0;
};

// The game's mixer: sounds on numbered channels, each with its volume, and one music track, mixed
// into 16-bit stereo at kRate. It knows no device or thread: the caller locks the sound device
// around every call, and the device's thread calls mix() for each buffer it plays.
class Mixer {
public:
    static constexpr int kRate = 44100;

    explicit Mixer(int channels);

    int channels() const { return static_cast<int>(channels_.size()); }
    // True while the channel plays (false for a channel out of range).
    bool playing(int channel) const;
    // The first channel that plays nothing, or -1.
    int freeChannel() const;
    // Plays sound on channel from its start at volume (0..1), once or repeating; false when the
    // channel is out of range or there is no sound.
    bool play(int channel, std::shared_ptr<const Sound> sound, bool loop, float volume);
    // Silences a channel, or every channel with -1.
    void halt(int channel);
    void setVolume(int channel, float volume);
    // The sound a channel plays (null when it plays nothing).
    const Sound* sound(int channel) const;
    // Lets go of the sounds of channels that have finished. Not done by mix(), which runs on the
    // device's thread, where freeing a sound could keep the buffer waiting.
    void release();

    // Replaces the music with track from its start, once or repeating.
    void playMusic(std::unique_ptr<MusicStream> track, bool loop, float volume);
    void haltMusic();
    bool musicPlaying() const { return music_ && !musicDone_; }
    void setMusicVolume(float volume) { musicVolume_ = gain(volume); }
    // Called from mix() when a track that does not repeat has played to its end.
    void onMusicFinished(void (*hook)()) { musicHook_ = hook; }

    // Fills out with frames stereo frames: every playing channel and the music, each at its
    // volume, summed and held to the 16-bit range.
    void mix(int16_t* out, int frames);

private:
    // Volumes are kept as gains out of 128, as integer mixing wants them.
    static int gain(float volume);
    struct Channel {
        std::shared_ptr<const Sound> sound;
        size_t at = 0;  // next frame
        bool loop = false;
        bool active = false;
        int gain = 128;
    };
    std::vector<Channel> channels_;
    std::unique_ptr<MusicStream> music_;
    bool musicLoop_ = false;
    bool musicDone_ = false;
    int musicVolume_ = 128;
    void (*musicHook_)() = nullptr;
    std::vector<int32_t> sum_;
    std::vector<int16_t> musicBuffer_;
};

}  // namespace platform
