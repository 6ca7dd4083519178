// The bingo banner's showing and hiding, and a flying coin's way to its target.
#include <gtest/gtest.h>

#include <string>

#include "game/Bingowin.hpp"
#include "game/Gold.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Object.hpp"
#include "support/TestSupport.hpp"

using platform::Object;

namespace {

struct BannerTest : ::testing::Test {
    testing_support::EngineFixture f;
    game::Bingowin* banner = nullptr;

    void SetUp() override {
        Object& root = f.engine->createObject("Banner");
        banner = &root.add<game::Bingowin>();
        // The component sits on the root, and only this child is switched on and off. Both fields
        // are set before flushAwake, so they are in place when the component wakes.
        banner->holder = &f.engine->createObject("Holder", &root);
        banner->bingodbl = &banner->holder->add<platform::Image>();
        f.engine->flushAwake();
        f.frames(1);
    }
    std::string picture() const { return banner->bingodbl->sprite ? banner->bingodbl->sprite->path : ""; }
};

TEST_F(BannerTest, HiddenAtStartAndHiddenByTheFirstCallsTimer) {
    EXPECT_EQ(game::Bingowin::instant, banner);
    EXPECT_FALSE(banner->holder->activeSelf());

    banner->Win(1);
    EXPECT_TRUE(banner->holder->activeSelf());
    EXPECT_EQ(picture(), "effects/bingo1");
    f.advance(1.0);
    banner->Win(2);
    EXPECT_EQ(picture(), "effects/bingo2");
    f.advance(2.45);  // 3.45 s after the first call
    EXPECT_TRUE(banner->holder->activeSelf());
    f.advance(0.1);
    EXPECT_FALSE(banner->holder->activeSelf()) << "hidden 3.5 s after the first call, not the second";
    // This reaches 5.05 s, past the 4.5 s at which a timer counted from the second call would end,
    // and the banner must still be hidden.
    f.advance(1.5);
    EXPECT_FALSE(banner->holder->activeSelf());
}

TEST_F(BannerTest, ASecondBannerRemovesItself) {
    Object& other = f.engine->createObject("Other");
    // The Ref turns false once its component is destroyed, whereas a plain pointer would be left
    // dangling and could not be tested.
    platform::Ref<game::Bingowin> second(&other.add<game::Bingowin>());
    f.engine->flushAwake();
    f.frames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(game::Bingowin::instant, banner);
}

struct CoinTest : ::testing::Test {
    testing_support::EngineFixture f;
    Object* counter = nullptr;

    void SetUp() override {
        counter = &f.engine->createObject("Counter");
        counter->localPosition = {-220, 580, 0};
        f.frames(1);
    }
    // A coin released at pos, flying to the counter.
    platform::Ref<Object> release(platform::Vec3 pos) {
        Object& coin = f.engine->createObject("Coin");
        coin.localPosition = pos;
        coin.add<game::Gold>();
        f.engine->flushAwake();
        // Move comes after flushAwake, so the coin is awake when it starts. It may already be due
        // for destruction on return, which is why callers get a Ref.
        coin.get<game::Gold>()->Move(counter);
        return platform::Ref<Object>(&coin);
    }
};

TEST_F(CoinTest, ACoinReleasedAtTheCounterGoesAtItsFirstStep) {
    auto coin = release({-219, 581, 0});
    ASSERT_TRUE(coin);
    // The coin starts about 1.4 units from the counter. Move takes the first step itself, so
    // destruction is pending before a frame has run, and the next frame removes the object.
    EXPECT_TRUE(coin->destroyPending());
    f.frames(1);
    EXPECT_FALSE(coin);
}

TEST_F(CoinTest, FliesToTheCounterWithinASecondAtFrameRate) {
    auto coin = release({0, -580, 0});
    auto* gold = coin->get<game::Gold>();
    EXPECT_TRUE(gold->moving);
    float last = platform::distance(coin->worldPosition(), counter->worldPosition());
    int frames = 0;
    // The coin is tested first because gold points into it and is valid only while it lives. The
    // cap of 120 frames, two seconds, makes a stuck coin fail instead of looping forever.
    while (coin && frames < 120) {
        EXPECT_LE(gold->remainingDistance, last + 1e-3f) << "the coin never moves away from the counter";
        last = gold->remainingDistance;
        f.frames(1);
        ++frames;
    }
    EXPECT_FALSE(coin);
    EXPECT_LE(frames, 61) << "arrived at the latest in the first frame after one second of flight";
}

TEST_F(CoinTest, ALongFrameLandsTheCoinInThatStep) {
    auto coin = release({0, -580, 0});
    f.frames(1);
    ASSERT_TRUE(coin);
    ASSERT_FALSE(coin->destroyPending());
    // One frame longer than the whole one-second flight must end at the target and not overshoot
    // it.
    f.frames(1, 1.25f);
    EXPECT_FALSE(coin);
}

TEST_F(CoinTest, ACoinWhoseTargetIsGoneDoesNotLinger) {
    auto coin = release({0, -580, 0});
    counter->destroy();
    f.frames(2);
    EXPECT_FALSE(coin);
}

}  // namespace
