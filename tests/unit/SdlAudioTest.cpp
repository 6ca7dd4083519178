// The real sound device opens after the window's first frame: music and loops asked for before
// then start when it opens, single sounds are dropped rather than heard late, what was stopped
// meanwhile stays silent, and the clips to decode ahead are decoded then; where it cannot open,
// the virtual device takes over.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/SdlAudio.hpp"
#include "platform/audio/VirtualAudio.hpp"
#include "platform/core/Resources.hpp"

namespace {

TEST(SdlAudioTest, WhatIsAskedForBeforeTheDeviceOpensWaitsForItOrGoes) {
    ASSERT_EQ(SDL_Init(0), 0);
    platform::Resources res(BINGO_ASSET_DIR);
    const platform::Clip loop = res.clip("sfx/click"), once = res.clip("sfx/win"), stopped = res.clip("sfx/swipe");
    const platform::Clip music = res.music("music/track1");
    ASSERT_TRUE(loop && once && stopped && music);
    enum { kLoop = 1, kOnce, kStopped, kMusic };
    {
        platform::SdlAudioDevice device;
        device.preload(once);
        device.play(kLoop, loop, 0.5f, true);
        device.playOneShot(kOnce, once, 1.0f);
        device.play(kStopped, stopped, 1.0f, true);
        device.stop(kStopped);
        device.play(kMusic, music, 0.3f, false);
        device.setVolume(kMusic, 0.2f);
        for (int p : {kLoop, kOnce, kStopped, kMusic}) EXPECT_FALSE(device.isSounding(p)) << "nothing sounds while closed";
        EXPECT_FALSE(once->native) << "nothing is decoded before the device opens";

        ASSERT_TRUE(device.open()) << "the dummy sound driver opens";
        EXPECT_TRUE(device.isSounding(kLoop)) << "the loop starts as the device opens";
        EXPECT_TRUE(device.isSounding(kMusic)) << "and so does the music";
        EXPECT_FALSE(device.isSounding(kOnce)) << "the single sound was dropped";
        EXPECT_FALSE(device.isSounding(kStopped)) << "the loop stopped before the device opened stays silent";
        EXPECT_TRUE(once->native) << "the clip asked to be decoded ahead is decoded as the device opens";
        device.stop(kLoop);
        device.stop(kMusic);
        EXPECT_FALSE(device.isSounding(kLoop));
    }
    SDL_Quit();
}

// Where no sound device opens, the game plays on the virtual device of a headless run instead, as
// it did before a window opened its sound late: what waited for the real device goes to it, and
// clips sound there for their length.
TEST(SdlAudioTest, WithoutASoundDeviceTheVirtualOneTakesWhatWaited) {
    ASSERT_EQ(SDL_Init(0), 0);
    platform::Resources res(BINGO_ASSET_DIR);
    const platform::Clip loop = res.clip("sfx/click"), once = res.clip("sfx/win");
    ASSERT_TRUE(loop && once);
    double now = 0;
    platform::SdlAudioDevice device;
    device.play(1, loop, 0.5f, true);
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(device.open());
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto virtualDevice = std::make_unique<platform::VirtualAudioDevice>([&now] { return now; });
    const platform::VirtualAudioDevice* fallback = virtualDevice.get();
    device.fallBackTo(std::move(virtualDevice));
    EXPECT_STREQ(device.name(), "virtual");
    EXPECT_TRUE(device.isSounding(1)) << "the loop asked for before goes on on the virtual device";
    EXPECT_FLOAT_EQ(fallback->volume(1), 0.5f);
    device.playOneShot(2, once, 1.0f);
    EXPECT_TRUE(device.isSounding(2));
    now = once->length() + 0.1;
    EXPECT_FALSE(device.isSounding(2)) << "a clip sounds for its length";
    SDL_Quit();
}

}  // namespace
