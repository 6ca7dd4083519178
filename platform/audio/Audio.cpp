/*
 * Each player is a number handed out once at construction, and its calls go to the engine's audio
 * device under that number. Playing without a clip does nothing; otherwise the event is logged
 * before the device is asked, so it records a request, not a sound heard.
 */
#include "platform/audio/Audio.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace platform {

namespace {
int g_nextPlayer = 1;
}

AudioSource::AudioSource() : id_(g_nextPlayer++) {}

AudioDevice& AudioSource::device() const { return object().engine().audio(); }

void AudioSource::playOneShot(const Clip& c) {
    if (!c) return;
    Events::push("clip", {{"clip", c->path}, {"player", object().name}});
    device().playOneShot(id_, c, volume_);
}

void AudioSource::play() {
    if (!clip) return;
    Events::push("clip", {{"clip", clip->path}, {"player", object().name}});
    device().play(id_, clip, volume_, loop);
}

void AudioSource::stop() { device().stop(id_); }

bool AudioSource::isPlaying() const { return device().isSounding(id_); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    device().setVolume(id_, volume_);
}

// The device knows sounds by number, so it has to be told here that their player goes.
void AudioSource::onDestroy() { device().stop(id_); }

void AudioSource::describe(Describer& d) {
    d.field("volume", volume_);
    d.field("isPlaying", isPlaying());
}

}  // namespace platform
