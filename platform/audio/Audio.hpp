#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Resources.hpp"

namespace platform {

// The sound output the audio players play through: the game's mixer on SDL's audio, or a virtual
// device for headless runs that knows each clip's length and answers against the game clock.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays clip once on the player, overlapping whatever it already plays.
    virtual void playOneShot(int player, const Clip& clip, float volume) = 0;
    // Replaces what the player plays with clip (streamed when the clip is music).
    virtual void play(int player, const Clip& clip, float volume, bool loop) = 0;
    // Silences everything the player is sounding.
    virtual void stop(int player) = 0;
    // True while anything started on the player is still sounding.
    virtual bool isSounding(int player) const = 0;
    // Changes the player's volume (0..1), for what sounds now and what comes later.
    virtual void setVolume(int player, float volume) = 0;
    // Decodes a clip ahead of its first play so that it starts without delay.
    virtual void preload(const Clip&) {}
    // Starts decoding a clip away from the frame loop where the device can (preload decodes it at
    // once elsewhere), so that a play once ready() says so starts a sound already decoded.
    virtual void preloadAhead(const Clip& clip) { preload(clip); }
    // False while the clip is being decoded ahead (a play now would wait for it); true otherwise.
    virtual bool ready(const Clip&) { return true; }
    // Lets go of a clip's decoded sound once nothing plays it; it is decoded again when next played.
    virtual void unload(const Clip&) {}
    // Holds (true) or lets go on (false) everything that sounds, music included, where it is: the
    // program has lost the screen.
    virtual void pauseAll(bool) {}
    // Sets what the device calls when a music track has played to its end (from any thread; the
    // frame loop uses it to wake up, since nothing else moves while the screen is still).
    virtual void onMusicFinished(void (*)()) {}
    // "sdl-audio" or "virtual".
    virtual const char* name() const = 0;
};

// An audio player on an object: plays clips once (overlapping) or one clip at a time, with a volume.
class AudioSource : public Component {
public:
    BINGO_COMPONENT(AudioSource)
    AudioSource();

    // The clip play() starts.
    Clip clip;
    // Whether play() repeats the clip.
    bool loop = false;

    // Plays c once, overlapping what already sounds on this player.
    void playOneShot(const Clip& c);
    // Starts clip from the beginning, replacing what this player plays.
    void play();
    // Silences this player.
    void stop();
    // True while anything started on this player still sounds.
    bool isPlaying() const;
    // The player's volume, 0..1.
    float volume() const { return volume_; }
    // The number the device knows this player by.
    int id() const { return id_; }
    void setVolume(float v);

    void onDestroy() override;
    void describe(Describer& d) override;

private:
    AudioDevice& device() const;
    int id_;
    float volume_ = 1.0f;
};

}  // namespace platform
