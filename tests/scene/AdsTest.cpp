// The ad wrapper over the offline advertising service: retries with growing delays on one shared
// counter, every third Startit, rewarded videos that pay only when watched to the end, the
// banner, one wrapper for the whole program, and the settings file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Keys.hpp"
#include "flow/adsmanager.hpp"
#include "platform/services/AdService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "scenes/Services.hpp"
#include "support/TestSupport.hpp"

using flow::adsmanager;
using nlohmann::json;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr platform::Vec2 kClose{296, 572};

// One "ad" event and the frame time (real, not game time) it was recorded at.
struct Seen {
    double at;
    std::string format;
    std::string action;
    json detail;
};

// A scene holding only the ad object, over a stand-in with fixed one-second loads.
struct AdsScene {
    testing_support::EngineFixture f;
    platform::OfflineAdService* service = nullptr;
    adsmanager* ads = nullptr;
    double clock = 0;
    std::vector<Seen> seen;

    // configured: the ad object made from its template, with the settings file's account values;
    // otherwise a bare wrapper with none, as when the settings file is missing.
    explicit AdsScene(double fillRate, bool configured = true) {
        platform::Events::setRecording(true);
        platform::Events::take();
        if (configured)
            f.engine->registerScene(1, [](platform::Engine& e) { scenes::ensureAdsObject(e); });
        else
            f.engine->registerScene(1, [](platform::Engine& e) { e.createObject("adsmanager").add<adsmanager>(); });
        f.engine->loadSceneNow(1);
        service = &platform::offlineAds();
        service->behaviour().fillRate = fillRate;
        service->behaviour().latencyMin = 1.0;
        service->behaviour().latencyMax = 1.0;
        service->behaviour().closeDelay = 3.0;
        service->behaviour().videoLength = 6.0;
        // The wrapper's own behaviour is tested with the network's frequency cap off.
        service->behaviour().interstitialCapSeconds = 0;
        service->behaviour().interstitialFreeGames = 0;
        ads = adsmanager::instance;
    }
    ~AdsScene() { platform::Events::setRecording(false); }

    // Runs frames for the given real seconds, noting every ad event as it comes.
    void run(double seconds) {
        const long n = std::lround(seconds / kDt);
        for (long i = 0; i < n; ++i) {
            f.engine->step(kDt);
            clock += kDt;
            for (auto& e : platform::Events::take())
                if (e.value("kind", "") == "ad")
                    seen.push_back({clock, e.value("format", ""), e.value("action", ""), e});
        }
    }
    // Frame times of the events of one format and action, in order.
    std::vector<double> times(const std::string& format, const std::string& action) const {
        std::vector<double> out;
        for (const auto& s : seen)
            if (s.format == format && s.action == action) out.push_back(s.at);
        return out;
    }
    // Reward types paid to the menu, in order.
    std::vector<int> paid() const {
        std::vector<int> out;
        for (const auto& s : seen)
            if (s.action == "pay") out.push_back(s.detail.value("type", -1));
        return out;
    }
    size_t count(const std::string& format, const std::string& action) const { return times(format, action).size(); }
    void tap(platform::Vec2 p) {
        f.engine->tap(p);
        run(kDt);
    }
};

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.1) << "entry " << i;
}

TEST(AdsTest, FailedLoadsWaitLongerEachTimeOnOneCounterThatAnySuccessResets) {
    AdsScene s(0.0);
    // Both formats load 3 s after the object exists; each failure doubles the wait for either.
    s.run(10);
    expectTimes(s.times("interstitial", "load"), {3, 6});
    expectTimes(s.times("rewarded", "load"), {3, 8});
    expectTimes(s.times("interstitial", "load_failed"), {4, 7});
    expectTimes(s.times("rewarded", "load_failed"), {4, 9});
    EXPECT_EQ(s.ads->retryAttempt, 4);

    // Waits so far: 2 (interstitial), 4 (rewarded), 8 (interstitial), 16 (rewarded).
    s.service->behaviour().fillRate = 1.0;
    s.run(6.5);
    expectTimes(s.times("interstitial", "load"), {3, 6, 15});
    expectTimes(s.times("interstitial", "loaded"), {16});
    EXPECT_EQ(s.ads->retryAttempt, 0);

    // The interstitial's success reset the counter, so the rewarded ad's next failure waits 2 s.
    s.service->behaviour().fillRate = 0.0;
    s.run(12);
    expectTimes(s.times("rewarded", "load"), {3, 8, 25, 28});
    EXPECT_EQ(s.ads->retryAttempt, 1);
}

TEST(AdsTest, StartitShowsAnInterstitialOnEveryThirdCallAndTheAdCatchesTaps) {
    AdsScene s(1.0);
    int pressed = 0;
    auto& behind = s.f.engine->createObject("Behind");
    behind.size = {720, 1280};
    behind.add<platform::Button>().onClick([&] { ++pressed; });
    s.run(5);
    ASSERT_TRUE(s.service->isInterstitialReady(s.ads->adUnitId));

    s.ads->Startit();
    s.ads->Startit();
    EXPECT_EQ(s.service->showing(), "");
    s.ads->Startit();
    EXPECT_EQ(s.service->showing(), "interstitial");

    // The ad covers the game: taps land on it, and it cannot be closed before its button appears.
    s.tap({0, 0});
    s.tap(kClose);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(s.service->showing(), "interstitial");
    EXPECT_EQ(s.count("interstitial", "clicked"), 1u);
    s.run(3);
    s.tap(kClose);
    EXPECT_EQ(s.service->showing(), "");
    s.run(1.5);
    ASSERT_TRUE(s.service->isInterstitialReady(s.ads->adUnitId));

    // Presses four and five only count; the sixth shows the next one.
    s.ads->Startit();
    s.ads->Startit();
    EXPECT_EQ(s.service->showing(), "");
    s.ads->Startit();
    EXPECT_EQ(s.service->showing(), "interstitial");
    s.run(kDt);
    EXPECT_EQ(s.count("interstitial", "displayed"), 2u);
    EXPECT_EQ(s.ads->click, 0);
}

TEST(AdsTest, TheNetworkCapsInterstitialsButNeverRewardedVideos) {
    AdsScene s(1.0);
    s.service->behaviour().interstitialCapSeconds = 180;
    s.service->behaviour().interstitialFreeGames = 1;
    s.run(5);
    ASSERT_TRUE(s.service->isInterstitialReady(s.ads->adUnitId));

    // A player in their first game sees none; the ad stays loaded for later.
    platform::prefs().setInt(data::keys::gamesplayed, 1);
    s.ads->ShowInterstitial();
    s.run(kDt);
    EXPECT_EQ(s.service->showing(), "");
    EXPECT_EQ(s.count("interstitial", "capped"), 1u);
    EXPECT_TRUE(s.service->isInterstitialReady(s.ads->adUnitId));

    // From the second game on one shows, and the next is declined for three minutes of play.
    platform::prefs().setInt(data::keys::gamesplayed, 2);
    s.ads->ShowInterstitial();
    EXPECT_EQ(s.service->showing(), "interstitial");
    s.run(3.1);
    s.tap(kClose);
    s.run(2);
    ASSERT_TRUE(s.service->isInterstitialReady(s.ads->adUnitId));
    s.ads->ShowInterstitial();
    s.run(kDt);
    EXPECT_EQ(s.service->showing(), "");
    EXPECT_EQ(s.count("interstitial", "capped"), 2u);

    // A rewarded video the player asks for is never capped.
    s.ads->showReward(3);
    EXPECT_EQ(s.service->showing(), "rewarded");
    s.run(6.5);
    s.tap(kClose);
    EXPECT_EQ(s.paid(), std::vector<int>{3});

    // Three minutes after the last one, the network serves again.
    s.run(175);
    s.ads->ShowInterstitial();
    EXPECT_EQ(s.service->showing(), "interstitial");
}

TEST(AdsTest, RewardedVideosPayTheirTypeOnlyWhenWatchedToTheEnd) {
    AdsScene s(0.0);
    s.run(5);

    // None loaded: the menu is told, nothing is paid, nothing covers the screen.
    s.ads->showReward(2);
    s.run(0.5);
    EXPECT_EQ(s.ads->RewardType, 2);
    EXPECT_EQ(s.count("rewarded", "not_ready"), 1u);
    EXPECT_EQ(s.service->showing(), "");

    s.service->behaviour().fillRate = 1.0;
    s.ads->LoadRewardedAd();
    s.run(1.5);

    // Closed early: nothing paid; the game stood still behind the video and moves on afterwards.
    s.ads->showReward(2);
    EXPECT_EQ(s.service->showing(), "rewarded");
    const double frozenAt = s.f.engine->time();
    s.run(2);
    EXPECT_NEAR(s.f.engine->time(), frozenAt, 0.02);
    s.tap(kClose);
    EXPECT_EQ(s.service->showing(), "");
    s.run(1.5);
    EXPECT_GT(s.f.engine->time(), frozenAt + 1.0);
    EXPECT_TRUE(s.paid().empty());

    // Watched to the end: paid once, before the player closes it.
    s.ads->showReward(2);
    s.run(6.2);
    EXPECT_EQ(s.paid(), std::vector<int>{2});
    s.tap(kClose);
    s.run(1.5);
    EXPECT_EQ(s.paid(), std::vector<int>{2});

    // ShowReward keeps the type asked for last.
    s.ads->showReward(3);
    s.run(6.2);
    s.tap(kClose);
    s.run(1.5);
    s.ads->ShowReward();
    s.run(6.2);
    s.tap(kClose);
    EXPECT_EQ(s.paid(), (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(s.count("rewarded", "reward_earned"), 3u);
}

TEST(AdsTest, TheBannerShowsOnceLoadedAndHidesWhenAsked) {
    AdsScene s(1.0);
    s.ads->showBanner();  // asked for before the banner exists: it shows once it has loaded
    s.run(3.5);
    EXPECT_FALSE(s.service->bannerVisible());
    s.run(1);
    EXPECT_TRUE(s.service->bannerVisible());
    const auto* strip = s.f.engine->findPath("AdService/Banner");
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->worldPosition().y, -585.0f);
    s.ads->HideBanner();
    EXPECT_FALSE(s.service->bannerVisible());
    EXPECT_EQ(s.f.engine->find("Banner"), nullptr);
}

TEST(AdsTest, OneWrapperServesTheProgramAndItsRetriesEndWithIt) {
    AdsScene s(0.0);
    s.f.engine->registerScene(2, [](platform::Engine& e) { scenes::ensureAdsObject(e); });
    s.f.engine->loadSceneNow(2);
    EXPECT_EQ(adsmanager::instance, s.ads);

    // A second copy removes itself at the end of the frame.
    s.f.engine->instantiate("import/adsmanager", {0, 0, 0});
    s.run(kDt);
    int wrappers = 0;
    s.f.engine->forEachObject([&](platform::Object& o) { wrappers += o.get<adsmanager>() != nullptr; });
    EXPECT_EQ(wrappers, 1);
    EXPECT_EQ(adsmanager::instance, s.ads);

    // Once the object goes, its pending retries are dropped.
    s.run(5);
    const size_t loads = s.count("interstitial", "load");
    s.ads->object().destroy();
    s.run(kDt);
    EXPECT_EQ(adsmanager::instance, nullptr);
    s.run(70);
    EXPECT_EQ(s.count("interstitial", "load"), loads);
}

TEST(AdsTest, SettingsFileGivesTheAccountValuesAndABadOneKeepsAdsOffWithoutLeakingThem) {
    const std::string dir = testing_support::makeTempDir("adsettings");
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file at all
        bool valid;
    };
    const Case cases[] = {
        {"good", R"({"sdkKey":"K-123-secret","adUnitId":"U-int","rewardAdUnitId":"U-rew","banner":"U-ban",
                    "offline":{"fillRate":7,"latencyMin":2,"latencyMax":1}})",
         true},
        {"missing", nullptr, false},
        {"broken", R"({"sdkKey":"K-123-secret", "adUnitId": )", false},
        {"partial", R"({"sdkKey":"K-123-secret","adUnitId":5,"rewardAdUnitId":"U-rew","banner":""})", false},
    };
    platform::Events::setRecording(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir + "/" + c.name + ".json";
        if (c.content) std::ofstream(file) << c.content;
        platform::Events::take();
        const platform::AdSettings s = platform::readAdSettings(file);
        EXPECT_EQ(s.valid, c.valid);
        for (auto& e : platform::Events::take()) {
            const std::string line = e.value("line", "");
            EXPECT_EQ(line.find("K-123"), std::string::npos) << line;
            EXPECT_EQ(line.find("U-"), std::string::npos) << line;
        }
        if (c.valid) {
            EXPECT_EQ(s.sdkKey, "K-123-secret");
            EXPECT_EQ(s.banner, "U-ban");
            EXPECT_DOUBLE_EQ(s.offline.fillRate, 1.0);
            EXPECT_DOUBLE_EQ(s.offline.latencyMin, 1.0);
            EXPECT_DOUBLE_EQ(s.offline.latencyMax, 2.0);
        } else {
            EXPECT_TRUE(s.adUnitId.empty());
        }
        std::remove(file.c_str());
    }
    std::remove(dir.c_str());
    platform::Events::setRecording(false);

    // Without an account key the service never starts: loads fail and are retried.
    {
        AdsScene off(1.0, false);
        off.run(9);
        expectTimes(off.times("interstitial", "load"), {3, 6});
        expectTimes(off.times("rewarded", "load"), {3, 8});
        EXPECT_EQ(off.count("interstitial", "loaded") + off.count("rewarded", "loaded"), 0u);
        for (const auto& e : off.seen) {
            if (e.action == "load_failed") {
                EXPECT_EQ(e.detail.value("error", 0), platform::aderror::notInitialised);
            }
        }
    }

    // The inspector never lists the account values.
    AdsScene on(1.0);
    ASSERT_FALSE(on.ads->sdkKey.empty());
    platform::Describer d;
    on.ads->describe(d);
    const std::string listed = d.fields().dump();
    for (const std::string* secret : {&on.ads->sdkKey, &on.ads->adUnitId, &on.ads->rewardAdUnitId, &on.ads->banner})
        EXPECT_EQ(listed.find(*secret), std::string::npos);
}

}  // namespace
