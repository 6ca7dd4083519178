// The game's mixer: channels summed at their volumes and held to the 16-bit range, a mono sound in
// both ears, sounds that end or repeat across buffers, music that ends (telling once) or repeats,
// and finished sounds let go only when asked, off the device's thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.hpp"

namespace {

using platform::Mixer;
using platform::Sound;

// Drives a Mixer by hand, with no audio device: a test starts sounds or music, pulls frames
// through mix and compares the interleaved stereo that comes out. Position carries over from one
// mix to the next, so the order and size of those calls decide the expected numbers. Track plays
// the part of a music file, and g_finished counts how often the mixer reports the end of one.
std::shared_ptr<const Sound> sound(std::vector<int16_t> samples, int channels) {
    return Sound::fromDecoded(std::move(samples), channels);
}

std::vector<int16_t> mix(Mixer& m, int frames) {
    // Filled with a value no test expects, so a sample that mix leaves unwritten fails the
    // comparison instead of passing as silence.
    std::vector<int16_t> out(2 * static_cast<size_t>(frames), 12345);
    m.mix(out.data(), frames);
    return out;
}

TEST(MixerTest, ChannelsAreSummedAtTheirVolumesAndHeldToTheSixteenBitRange) {
    struct Case {
        const char* name;
        std::vector<int16_t> a;
        int aChannels;
        float aVolume;
        std::vector<int16_t> b;  // stereo, at full volume; empty: no second sound
        std::vector<int16_t> expect;
    };
    // Each case mixes two frames. Half of 63 is 31.5 and comes out as 31; 30000 + 30000 would be
    // 60000 and is held at 32767, while 20000 + 100 passes unchanged as 20100.
    const Case cases[] = {
        {"one stereo sound as it is", {100, -200, 300, -400}, 2, 1.0f, {}, {100, -200, 300, -400}},
        {"mono in both ears", {100, -300}, 1, 1.0f, {}, {100, 100, -300, -300}},
        {"half volume", {1000, -1000, 64, 63}, 2, 0.5f, {}, {500, -500, 32, 31}},
        {"silent at no volume, at a negative one and at none at all",
         {1000, 1000, 1000, 1000},
         2,
         -1.0f,
         {},
         {0, 0, 0, 0}},
        {"two summed", {1000, 2000, 3000, 4000}, 2, 1.0f, {10, 20, 30, 40}, {1010, 2020, 3030, 4040}},
        {"held at the top and the bottom",
         {30000, -30000, 20000, -20000},
         2,
         1.0f,
         {30000, -30000, 100, -100},
         {32767, -32768, 20100, -20100}},
        {"a volume over one is one", {100, 200, 300, 400}, 2, 7.0f, {}, {100, 200, 300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(4);
        ASSERT_TRUE(m.play(0, sound(c.a, c.aChannels), false, c.aVolume));
        if (!c.b.empty()) {
            // Channel 3 is the last of the four, with idle channels between it and channel 0.
            ASSERT_TRUE(m.play(3, sound(c.b, 2), false, 1.0f));
        }
        EXPECT_EQ(mix(m, 2), c.expect);
    }
    Mixer m(1);
    // NAN compares false with everything, so it can slip through a clamp written as plain
    // comparisons; it has to come out as silence.
    ASSERT_TRUE(m.play(0, sound({1000, 1000}, 2), false, NAN));
    EXPECT_EQ(mix(m, 1), (std::vector<int16_t>{0, 0}));
    EXPECT_FALSE(m.play(1, sound({1, 1}, 2), false, 1.0f)) << "no such channel";
    EXPECT_FALSE(m.play(0, nullptr, false, 1.0f)) << "no sound";
}

TEST(MixerTest, ASoundEndsOrRepeatsAcrossBuffersAndFinishedSoundsGoOnlyWhenReleased) {
    Mixer m(2);
    std::shared_ptr<const Sound> once = sound({1, 1, 2, 2, 3, 3}, 2);
    std::weak_ptr<const Sound> watch = once;
    ASSERT_TRUE(m.play(0, once, false, 1.0f));
    ASSERT_TRUE(m.play(1, sound({10, 20}, 1), true, 1.0f));
    // Drops the test's own reference, so from here the mixer alone keeps the sound alive and the
    // weak pointer shows when it lets go.
    once.reset();
    EXPECT_EQ(m.freeChannel(), -1);
    EXPECT_EQ(mix(m, 2), (std::vector<int16_t>{11, 11, 22, 22}));
    // Channel 0 has only its frame of 3 left, while the two-frame loop gives 10, 20, 10: the sums
    // are 13, 20 and 10.
    EXPECT_EQ(mix(m, 3), (std::vector<int16_t>{13, 13, 20, 20, 10, 10})) << "the first ends, the loop goes round";
    EXPECT_FALSE(m.playing(0));
    EXPECT_TRUE(m.playing(1));
    EXPECT_EQ(m.freeChannel(), 0);
    EXPECT_EQ(m.sound(0), nullptr);
    EXPECT_FALSE(watch.expired()) << "the device's thread frees nothing";
    // The ended sound already reads as null through sound(0), but its memory stays until this
    // call.
    m.release();
    EXPECT_TRUE(watch.expired()) << "let go when released";
    m.setVolume(1, 0.5f);
    // Five frames into a loop of two, the next sample is 20, and half of it is 10: a volume change
    // keeps the position.
    EXPECT_EQ(mix(m, 1), (std::vector<int16_t>{10, 10}));
    // Here -1 stands for no single channel, and the loop on channel 1 stops.
    m.halt(-1);
    EXPECT_FALSE(m.playing(1));
    EXPECT_EQ(mix(m, 1), (std::vector<int16_t>{0, 0}));
}

// A track of a fixed number of frames, each frame's samples its number; it can refuse to rewind,
// or give nothing at all.
class Track : public platform::MusicStream {
public:
    // The counter belongs to the caller and has to stay alive as long as rewind may be called.
    Track(int frames, bool canRewind, int* rewinds) : frames_(frames), canRewind_(canRewind), rewinds_(rewinds) {}
    // Returns fewer frames than asked for when the track runs out, then 0. Samples start at 1, so
    // a real frame differs from silence.
    int read(int16_t* stereo, int frames) override {
        int n = 0;
        for (; n < frames && at_ < frames_; ++n, ++at_)
            stereo[2 * n] = stereo[2 * n + 1] = static_cast<int16_t>(at_ + 1);
        return n;
    }
    bool rewind() override {
        ++*rewinds_;
        // Goes back even when it then reports failure, so a mixer that ignored the result would be
        // caught playing frame 1 again.
        at_ = 0;
        return canRewind_;
    }

private:
    int frames_, at_ = 0;
    bool canRewind_;
    int* rewinds_;
};

// At namespace scope so that the callback below can reach it without a capture; set to 0 before
// each case.
int g_finished = 0;

TEST(MixerTest, MusicEndsTellingOnceOrRepeatsAndATrackThatGivesNothingEnds) {
    struct Case {
        const char* name;
        int frames;
        bool loop, canRewind;
        std::vector<int16_t> expect;  // left channel of five frames
        int finished;
    };
    // Two frames repeated over five give 1, 2, 1, 2, 1, with two rewinds inside one buffer. The
    // empty looping track must end, or filling the buffer would rewind without end.
    const Case cases[] = {
        {"once", 3, false, true, {1, 2, 3, 0, 0}, 1},
        {"repeating", 2, true, true, {1, 2, 1, 2, 1}, 0},
        {"repeating, but it cannot go back", 2, true, false, {1, 2, 0, 0, 0}, 1},
        {"repeating, with nothing in it", 0, true, true, {0, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(1);
        g_finished = 0;
        m.onMusicFinished([] { ++g_finished; });
        int rewinds = 0;
        m.playMusic(std::make_unique<Track>(c.frames, c.canRewind, &rewinds), c.loop, 1.0f);
        EXPECT_TRUE(m.musicPlaying());
        const std::vector<int16_t> out = mix(m, 5);
        std::vector<int16_t> left;
        for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
        EXPECT_EQ(left, c.expect);
        // A second buffer after the end would raise the count again if the mixer reported each
        // silent buffer.
        mix(m, 5);
        EXPECT_EQ(g_finished, c.finished) << "told once";
        EXPECT_EQ(m.musicPlaying(), c.finished == 0);
    }
    Mixer m(1);
    int rewinds = 0;
    m.playMusic(std::make_unique<Track>(100, true, &rewinds), false, 0.5f);
    m.setMusicVolume(0.25f);
    EXPECT_EQ(mix(m, 1), (std::vector<int16_t>{0, 0})) << "a quarter of 1 rounds to nothing";
    // Stops a track that still has most of its 100 frames to play.
    m.haltMusic();
    EXPECT_FALSE(m.musicPlaying());
}

}  // namespace
