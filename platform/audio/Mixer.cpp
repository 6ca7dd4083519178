/*
 * Mixes sounds on numbered channels and one music track into 16-bit stereo. The play calls only
 * set a source and its position; mix() moves the positions on and marks what has ended, but lets
 * go of no sound or track. That is left to release(), or to a later call that halts or replaces
 * the source. Gains run to 128, so sums are kept in 32 bits and scaled back once at the end.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<Sound> Sound::fromDecoded(std::vector<int16_t> samples, int channels) {
    if (channels < 1 || channels > 2 || samples.size() < static_cast<size_t>(channels)) return nullptr;
    auto s = std::make_shared<Sound>();
    s->channels = channels;
    s->decoded = std::move(samples);
    // Taken after the move, so that it points into the vector this sound owns.
    s->samples = s->decoded.data();
    s->frames = s->decoded.size() / static_cast<size_t>(channels);
    return s;
}

std::shared_ptr<Sound> Sound::fromMapped(std::unique_ptr<MappedPcm> pcm) {
    if (!pcm) return nullptr;
    auto s = std::make_shared<Sound>();
    s->channels = pcm->channels();
    // The bytes can be read as native samples because MappedPcm::open refuses machines that are
    // not little-endian.
    s->samples = reinterpret_cast<const int16_t*>(pcm->data());
    s->frames = pcm->size() / (2 * static_cast<size_t>(s->channels));
    s->mapped = std::move(pcm);
    return s;
}

// A buffer's worth of room made once, so the device's thread does not allocate as it mixes.
constexpr int kBufferFrames = 4096;

Mixer::Mixer(int channels) : channels_(static_cast<size_t>(std::max(channels, 1))) {
    sum_.reserve(2 * kBufferFrames);
    // This size also caps a single music read: mix() asks for a longer buffer in several parts.
    musicBuffer_.resize(2 * kBufferFrames);
}

int Mixer::gain(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    // A volume of 0.5 gives 64, and anything above 1 gives 128.
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * 128));
}

bool Mixer::playing(int channel) const {
    return channel >= 0 && channel < channels() && channels_[static_cast<size_t>(channel)].active;
}

int Mixer::freeChannel() const {
    for (int ch = 0; ch < channels(); ++ch)
        if (!channels_[static_cast<size_t>(ch)].active) return ch;
    return -1;
}

bool Mixer::play(int channel, std::shared_ptr<const Sound> sound, bool loop, float volume) {
    // An empty sound must be refused: repeating, it would never advance in mix(), whose loop would
    // not end.
    if (channel < 0 || channel >= channels() || !sound || sound->frames == 0) return false;
    Channel& c = channels_[static_cast<size_t>(channel)];
    c.sound = std::move(sound);
    c.at = 0;
    c.loop = loop;
    c.gain = gain(volume);
    c.active = true;
    return true;
}

void Mixer::halt(int channel) {
    for (int ch = 0; ch < channels(); ++ch)
        if (channel < 0 || ch == channel) {
            channels_[static_cast<size_t>(ch)].active = false;
            channels_[static_cast<size_t>(ch)].sound.reset();
        }
}

void Mixer::setVolume(int channel, float volume) {
    if (channel >= 0 && channel < channels()) channels_[static_cast<size_t>(channel)].gain = gain(volume);
}

const Sound* Mixer::sound(int channel) const {
    return playing(channel) ? channels_[static_cast<size_t>(channel)].sound.get() : nullptr;
}

void Mixer::release() {
    for (Channel& c : channels_)
        if (!c.active) c.sound.reset();
    if (music_ && musicDone_) music_.reset();
}

void Mixer::playMusic(std::unique_ptr<MusicStream> track, bool loop, float volume) {
    music_ = std::move(track);
    musicLoop_ = loop;
    // Without this reset a track that follows a finished one would stay silent.
    musicDone_ = false;
    musicVolume_ = gain(volume);
}

void Mixer::haltMusic() {
    music_.reset();
    musicDone_ = false;
}

void Mixer::mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    const auto total = static_cast<size_t>(frames);
    // One source adds at most 32768 * 128, about 4.2 million, so 32 bits hold some 500 at full
    // volume.
    sum_.assign(2 * total, 0);
    for (Channel& c : channels_) {
        if (!c.active) continue;
        const Sound& s = *c.sound;
        size_t done = 0;
        while (done < total && c.active) {
            // Mixes up to the end of the buffer or of the sound, whichever is nearer. A repeating
            // sound of 400 frames fills 1024 as 400, 400 and 224, and goes on from frame 224 in
            // the next buffer.
            const size_t n = std::min(total - done, s.frames - c.at);
            int32_t* to = sum_.data() + 2 * done;
            if (s.channels == 2) {
                const int16_t* from = s.samples + 2 * c.at;
                for (size_t i = 0; i < 2 * n; ++i) to[i] += from[i] * c.gain;
            } else {
                const int16_t* from = s.samples + c.at;
                for (size_t i = 0; i < n; ++i) {
                    const int32_t v = from[i] * c.gain;
                    to[2 * i] += v;
                    to[2 * i + 1] += v;
                }
            }
            done += n;
            c.at += n;
            if (c.at >= s.frames) {
                c.at = 0;
                // A sound played once ends here but stays referenced until release() or the
                // channel's next use.
                c.active = c.loop;
            }
        }
    }
    if (music_ && !musicDone_) {
        size_t done = 0;
        bool rewound = false;  // a track that gives nothing even from its start ends
        while (done < total) {
            const int want = static_cast<int>(std::min(total - done, musicBuffer_.size() / 2));
            // The clamp keeps a wrong count from the stream from running past the buffers.
            const int got = std::clamp(music_->read(musicBuffer_.data(), want), 0, want);
            for (size_t i = 0; i < 2 * static_cast<size_t>(got); ++i)
                sum_[2 * done + i] += musicBuffer_[i] * musicVolume_;
            done += static_cast<size_t>(got);
            if (got > 0) rewound = false;
            if (got == want) continue;
            // A short read means the track's end. After a rewind the rest of the buffer is filled
            // from the start, and a second rewind is allowed only once frames have come in
            // between.
            if (musicLoop_ && !rewound && music_->rewind()) {
                rewound = true;
                continue;
            }
            musicDone_ = true;
            // Also reached by a repeating track that cannot rewind. The hook runs before out is
            // written, so a slow one delays the buffer.
            if (musicHook_) musicHook_();
            break;
        }
    }
    // The shift by 7 divides by 128: a sample of 20000 at gain 64 comes out as 10000. Two of 30000
    // at full gain make 60000, which is held to 32767 rather than wrapping round.
    for (size_t i = 0; i < 2 * total; ++i) out[i] = static_cast<int16_t>(std::clamp(sum_[i] >> 7, -32768, 32767));
}

}  // namespace platform
