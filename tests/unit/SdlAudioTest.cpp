// The real sound device opens after the window's first frame: music and loops asked for before
// then start when it opens, single sounds are dropped rather than heard late, what was stopped
// meanwhile stays silent, and the clips to decode ahead are decoded then.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/SdlAudio.hpp"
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

}  // namespace
