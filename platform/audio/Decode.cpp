/*
 * Turns a sound file into a whole Sound or a MusicStream for the mixer. Ogg is recognised by its
 * first bytes, not by its extension; anything else is taken for a WAV. loadSound tries the mapping
 * first and decodes only when that gives nothing, and both decoders end in convert, which brings
 * samples to 16 bits at Mixer::kRate. For music, an Ogg file stays open and is decoded read by
 * read, while other tracks are loaded whole.
 */
#include "platform/audio/Decode.hpp"

#include <SDL.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace platform {

namespace {

// Samples in any layout SDL knows, as 16-bit at the mixer's rate: one channel stays one (the
// mixer plays it in both ears), more are mixed down to two.
std::shared_ptr<Sound> convert(SDL_AudioFormat format, int channels, int rate, const void* data, size_t bytes,
                               std::string& error) {
    // SDL takes the channel count in 8 bits and the length as an int, so both are checked before
    // the casts below.
    if (channels < 1 || channels > 8 || rate <= 0 || bytes == 0 || bytes > INT_MAX / 4) {
        error = "no sound, or a layout the mixer cannot take";
        return nullptr;
    }
    const int outChannels = channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt{};
    // Negative means SDL cannot convert this layout, 0 that the samples already fit, and positive
    // that SDL_ConvertAudio has to run.
    const int needed = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                         static_cast<Uint8>(outChannels), Mixer::kRate);
    if (needed < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Converted whole and in place, in samples that have room for every step of the conversion.
    std::vector<int16_t> out((bytes * static_cast<size_t>(needed ? cvt.len_mult : 1) + 1) / 2);
    // The room is counted in samples and rounded up, so an odd byte count still fits: 5 bytes
    // without conversion get (5 + 1) / 2 = 3 samples, or 6 bytes.
    std::memcpy(out.data(), data, bytes);
    if (needed) {
        cvt.buf = reinterpret_cast<Uint8*>(out.data());
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        out.resize(static_cast<size_t>(cvt.len_cvt) / 2);
    } else {
        out.resize(bytes / 2);
    }
    // Drops a last frame that is cut short: 7 samples in two channels become 6, or 3 whole frames.
    out.resize(out.size() - out.size() % static_cast<size_t>(outChannels));
    auto sound = Sound::fromDecoded(std::move(out), outChannels);
    if (!sound && error.empty()) error = "no sound in it";
    return sound;
}

// A file that cannot be opened or has fewer than four bytes counts as not Ogg, so the WAV path
// gets to report the error.
bool isOgg(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::memcmp(magic, "OggS", 4) == 0;
}

std::shared_ptr<Sound> loadOgg(const std::string& file, std::string& error) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &samples);
    // The decoder gives a negative count on failure. The buffer comes from its malloc, so it is
    // freed with free on this path and after convert, which has copied it by then.
    if (frames <= 0 || !samples || channels < 1) {
        std::free(samples);
        error = "not an Ogg Vorbis sound";
        return nullptr;
    }
    auto sound = convert(AUDIO_S16SYS, channels, rate, samples,
                         static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2, error);
    std::free(samples);
    return sound;
}

// Ogg Vorbis decoded as it plays, converted to the mixer's rate when baked at another.
class OggMusic : public MusicStream {
public:
    // Takes over both handles and frees them in the destructor. A null rate means the track is
    // already at the mixer's rate.
    OggMusic(stb_vorbis* vorbis, SDL_AudioStream* rate) : vorbis_(vorbis), rate_(rate) {}
    ~OggMusic() override {
        if (rate_) SDL_FreeAudioStream(rate_);
        stb_vorbis_close(vorbis_);
    }
    int read(int16_t* stereo, int frames) override {
        // The decoder is told the room in shorts, two per frame, but answers in frames.
        if (!rate_) return std::max(stb_vorbis_get_samples_short_interleaved(vorbis_, 2, stereo, frames * 2), 0);
        // From here on sizes are in bytes, 4 to a stereo frame: 1024 frames are 4096 bytes.
        const int want = frames * 4;
        // Feeds the converter up to 1024 frames at a time until it can give all that is wanted or
        // the track ends.
        while (!ended_ && SDL_AudioStreamAvailable(rate_) < want) {
            short part[2 * 1024];
            const int got = stb_vorbis_get_samples_short_interleaved(vorbis_, 2, part, 2 * 1024);
            if (got > 0) {
                SDL_AudioStreamPut(rate_, part, got * 4);
            } else {
                // The converter holds back some input while it waits for more; without the flush
                // the track's last moments would be lost.
                SDL_AudioStreamFlush(rate_);
                ended_ = true;
            }
        }
        return std::max(SDL_AudioStreamGet(rate_, stereo, want), 0) / 4;
    }
    bool rewind() override {
        if (!stb_vorbis_seek_start(vorbis_)) return false;
        // Drops converted sound left from the old position, which would otherwise be heard before
        // the track's start.
        if (rate_) SDL_AudioStreamClear(rate_);
        ended_ = false;
        return true;
    }

private:
    stb_vorbis* vorbis_;
    SDL_AudioStream* rate_;
    bool ended_ = false;
};

// A track that is a whole sound (a WAV), played from memory or its mapped file.
class SoundMusic : public MusicStream {
public:
    explicit SoundMusic(std::shared_ptr<Sound> sound) : sound_(std::move(sound)) {}
    int read(int16_t* stereo, int frames) override {
        const Sound& s = *sound_;
        // A negative count becomes 0 before the cast, which would make it huge. at_ never passes
        // s.frames, so the subtraction cannot wrap.
        const size_t n = std::min(static_cast<size_t>(std::max(frames, 0)), s.frames - at_);
        for (size_t i = 0; i < n; ++i) {
            const size_t from = (at_ + i) * static_cast<size_t>(s.channels);
            stereo[2 * i] = s.samples[from];
            // With one channel the same sample goes to both ears.
            stereo[2 * i + 1] = s.samples[from + (s.channels == 2 ? 1 : 0)];
        }
        at_ += n;
        return static_cast<int>(n);
    }
    bool rewind() override {
        at_ = 0;
        return true;
    }

private:
    std::shared_ptr<Sound> sound_;
    size_t at_ = 0;
};

}  // namespace

std::shared_ptr<Sound> mapSound(const std::string& file) {
    return Sound::fromMapped(MappedPcm::open(file, Mixer::kRate));
}

std::shared_ptr<Sound> decodeSound(const std::string& file, std::string& error) {
    error.clear();
    if (isOgg(file)) return loadOgg(file, error);
    SDL_AudioSpec layout{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &layout, &data, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto sound = convert(layout.format, layout.channels, layout.freq, data, bytes, error);
    SDL_FreeWAV(data);
    return sound;
}

std::shared_ptr<Sound> loadSound(const std::string& file, std::string& error) {
    error.clear();
    // The mapping gives no reason when it fails, so any error comes from the decoding that
    // follows.
    if (auto mapped = mapSound(file)) return mapped;
    return decodeSound(file, error);
}

std::unique_ptr<MusicStream> openMusic(const std::string& file, std::string& error) {
    error.clear();
    if (!isOgg(file)) {
        auto sound = loadSound(file, error);
        if (!sound) return nullptr;
        return std::make_unique<SoundMusic>(std::move(sound));
    }
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
    if (!vorbis) {
        error = "not an Ogg Vorbis track (error " + std::to_string(code) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    SDL_AudioStream* rate = nullptr;
    // Only a track at another rate gets a converter. It is stereo on both sides, since OggMusic
    // asks the decoder for two channels whatever the file has.
    if (info.sample_rate != static_cast<unsigned>(Mixer::kRate)) {
        if (info.sample_rate == 0 || info.sample_rate > 384000 ||
            !(rate = SDL_NewAudioStream(AUDIO_S16SYS, 2, static_cast<int>(info.sample_rate), AUDIO_S16SYS, 2,
                                        Mixer::kRate))) {
            // No OggMusic owns the decoder yet, so it is closed by hand.
            stb_vorbis_close(vorbis);
            error = "a track at a rate the mixer cannot take";
            return nullptr;
        }
    }
    return std::make_unique<OggMusic>(vorbis, rate);
}

}  // namespace platform
