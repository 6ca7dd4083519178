// The baked sounds as the game loads them: every effect, spoken number and music track exists,
// runs for about as long as it should, sits at its level without clipping, starts at once where
// the game needs it to and never begins or ends on a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Decode.hpp"

namespace {

const std::string kAssets = BINGO_ASSET_DIR;
constexpr int kRate = 44100;

// A decoded clip: interleaved samples scaled to -1..1.
struct Sound {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<float> samples;

    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
    // The largest magnitude of any channel over frames [from, to).
    double peak(std::size_t from = 0, std::size_t to = SIZE_MAX) const {
        double p = 0;
        to = std::min(to, frames());
        for (std::size_t i = from * channels; i < to * channels; ++i) p = std::max(p, double(std::fabs(samples[i])));
        return p;
    }
    // The first frame where any channel reaches `level`, or frames() when none does.
    std::size_t onset(double level) const {
        for (std::size_t i = 0; i < samples.size(); ++i)
            if (std::fabs(samples[i]) >= level) return i / static_cast<std::size_t>(channels);
        return frames();
    }
    // One channel's samples over frames [from, from + count).
    std::vector<double> channel(int c, std::size_t from, std::size_t count) const {
        std::vector<double> v;
        for (std::size_t f = from; f < std::min(frames(), from + count); ++f)
            v.push_back(samples[f * channels + static_cast<std::size_t>(c)]);
        return v;
    }
};

std::uint32_t le(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Reads a 16-bit PCM WAV file; an empty Sound when it is missing or of another kind.
Sound readWav(const std::string& file) {
    Sound s;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return s;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = le(&b[at + 4], 4);
        const unsigned char* body = &b[at + 8];
        if (at + 8 + size > b.size()) break;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            if (le(body, 2) != 1) return {};  // integer PCM only
            s.channels = static_cast<int>(le(body + 2, 2));
            s.rate = static_cast<int>(le(body + 4, 4));
            s.bits = static_cast<int>(le(body + 14, 2));
        } else if (std::memcmp(&b[at], "data", 4) == 0 && s.bits == 16) {
            for (std::uint32_t i = 0; i + 1 < size; i += 2)
                s.samples.push_back(static_cast<std::int16_t>(le(body + i, 2)) / 32768.0f);
        }
        at += 8 + size + (size & 1);
    }
    return s;
}

double db(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }
std::size_t ms(double m) { return static_cast<std::size_t>(m * kRate / 1000.0); }

// The RMS level of a clip's speech: its 10 ms windows that are not silence.
double speechRmsDb(const Sound& s) {
    const std::size_t w = ms(10);
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t f = 0; f + w <= s.frames(); f += w) {
        double e = 0;
        for (std::size_t i = f * s.channels; i < (f + w) * s.channels; ++i) e += double(s.samples[i]) * s.samples[i];
        e /= double(w * s.channels);
        if (db(std::sqrt(e)) < -45) continue;
        sum += e;
        ++n;
    }
    return n ? db(std::sqrt(sum / double(n))) : -200;
}

// How alike two runs of samples are in shape, whatever their levels: 1 for the same sound.
double likeness(const std::vector<double>& a, const std::vector<double>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) ab += a[i] * b[i], aa += a[i] * a[i], bb += b[i] * b[i];
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// A clip never starts or ends on a click: its first and last milliseconds are close to silence.
void expectQuietEdges(const Sound& s, const std::string& name, double edgeMs, double levelDb) {
    EXPECT_LT(db(s.peak(0, ms(edgeMs))), levelDb) << name << " starts on a click";
    EXPECT_LT(db(s.peak(s.frames() - ms(edgeMs))), levelDb) << name << " ends on a click";
}

// Full scale is never reached: the loudest sample stays clear of the 16-bit limit.
constexpr double kBelowFullScaleDb = -0.5;

TEST(SoundAssets, EffectsExistAtTheirLengthAndLevelAndNeverClip) {
    struct Case {
        const char* name;
        double shortest, longest;  // seconds
        bool voiced;               // opens with a spoken line
    };
    const Case cases[] = {
        {"click", 0.04, 0.15, false}, {"coin", 0.12, 0.4, false},   {"nice", 0.12, 0.4, false},
        {"swipe", 0.15, 0.5, false},  {"wrong", 0.2, 0.6, false},   {"unlock", 0.4, 1.0, false},
        {"reward", 0.7, 1.5, false},  {"win", 1.4, 2.6, false},     {"bingo", 1.0, 2.4, true},
        {"over", 1.5, 3.2, true},
    };
    for (const Case& c : cases) {
        const Sound s = readWav(kAssets + "/sfx/" + c.name + ".wav");
        ASSERT_EQ(s.channels, 2) << c.name << " is missing or not 16-bit stereo PCM";
        EXPECT_EQ(s.rate, kRate) << c.name;
        EXPECT_GE(s.seconds(), c.shortest) << c.name;
        EXPECT_LE(s.seconds(), c.longest) << c.name;
        EXPECT_LT(db(s.peak()), kBelowFullScaleDb) << c.name << " clips";
        EXPECT_GT(db(s.peak()), -12.0) << c.name << " is too quiet";
        expectQuietEdges(s, c.name, 0.5, -30.0);
        // A voiced effect says its line at once; the band follows.
        if (c.voiced) {
            EXPECT_LT(s.onset(0.01), ms(20)) << c.name << " does not open with its spoken line";
        }
    }
}

TEST(SoundAssets, SeventyFiveBallsAreSpokenAtOnceAtOneLoudness) {
    std::vector<Sound> balls;
    for (int n = 1; n <= 75; ++n) {
        const std::string name = "numbers/" + std::to_string(n);
        balls.push_back(readWav(kAssets + "/" + name + ".wav"));
        const Sound& s = balls.back();
        ASSERT_EQ(s.channels, 1) << name << " is missing or not 16-bit mono PCM";
        EXPECT_EQ(s.rate, kRate) << name;
        // Letter, breath and number: longer than a word, and over before the next ball of the
        // fastest games (1.8 s apart).
        EXPECT_GE(s.seconds(), 0.5) << name;
        EXPECT_LE(s.seconds(), 1.7) << name;
        EXPECT_LT(db(s.peak()), kBelowFullScaleDb) << name << " clips";
        EXPECT_GT(db(s.peak()), -12.0) << name << " is too quiet";
        // The voice starts the moment the ball is drawn (-40 dBFS reached within 20 ms).
        EXPECT_LT(s.onset(0.01), ms(20)) << name << " starts late";
        expectQuietEdges(s, name, 0.5, -30.0);
    }
    double quietest = 0, loudest = -200;
    for (const Sound& s : balls) {
        quietest = std::min(quietest, speechRmsDb(s));
        loudest = std::max(loudest, speechRmsDb(s));
    }
    EXPECT_LT(loudest - quietest, 2.0) << "the speech of the 75 clips differs in loudness";

    // Every ball of a column opens with the same spoken letter, and no two columns share one.
    auto letter = [&](int n) { return balls[static_cast<std::size_t>(n - 1)].channel(0, 0, ms(150)); };
    for (int column = 0; column < 5; ++column) {
        const int first = column * 15 + 1;
        for (int n = first + 1; n < first + 15; ++n)
            EXPECT_GT(likeness(letter(first), letter(n)), 0.9) << "ball " << n << " opens with another letter";
        if (column > 0) {
            EXPECT_LT(likeness(letter(first - 15), letter(first)), 0.5) << "column " << column;
        }
    }
}

// Decodes the music as the game's mixer streams it: 16-bit stereo at the mixer's rate.
class MusicAssets : public ::testing::Test {
protected:
    static Sound decode(const std::string& file) {
        Sound s;
        std::string error;
        const auto track = platform::openMusic(file, error);
        if (!track) return s;
        s.rate = platform::Mixer::kRate;
        s.channels = 2;
        s.bits = 16;
        std::vector<std::int16_t> part(2 * 4096);
        while (const int frames = track->read(part.data(), 4096))
            for (int i = 0; i < 2 * frames; ++i) s.samples.push_back(part[static_cast<size_t>(i)] / 32768.0f);
        return s;
    }
};

TEST_F(MusicAssets, TracksRunAboutTwoMinutesAtTheirLevelAndMeetWithoutAClick) {
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "music/track" + std::to_string(n) + ".ogg";
        const Sound s = decode(kAssets + "/" + name);
        ASSERT_EQ(s.channels, 2) << name << " is missing or did not decode";
        ASSERT_EQ(s.rate, kRate) << name;
        EXPECT_GE(s.seconds(), 60.0) << name;
        EXPECT_LE(s.seconds(), 150.0) << name;
        EXPECT_LT(db(s.peak()), kBelowFullScaleDb) << name << " clips";
        EXPECT_GT(db(s.peak()), -8.0) << name << " is too quiet";
        // The playlist runs one track into the next: both ends are silence, so the seam is.
        expectQuietEdges(s, name, 10.0, -50.0);
    }
}

}  // namespace
