// The boot and transition screens: the one-time review request on the first run, the
// interstitial on later runs, the menu after 11 seconds, and the transition into the game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Keys.hpp"
#include "flow/appreview.hpp"
#include "platform/services/AdService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/ReviewService.hpp"
#include "platform/store/Store.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/Services.hpp"
#include "support/TestSupport.hpp"

using nlohmann::json;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// An event and the game time it was recorded at.
struct Seen {
    double gameTime;
    json event;
};

// The real boot or transition screen, with a bare scene standing in for where it leads.
struct FlowScene {
    testing_support::EngineFixture f;
    std::vector<Seen> seen;

    FlowScene(int scene, int next, void (*build)(platform::Engine&)) {
        platform::Events::setRecording(true);
        platform::Events::take();
        f.engine->registerScene(scene, build);
        f.engine->registerScene(next, [](platform::Engine& e) { e.createObject("Next"); });
    }
    ~FlowScene() { platform::Events::setRecording(false); }

    void start(int scene) {
        f.engine->loadSceneNow(scene);
        auto& ads = platform::offlineAds().behaviour();
        ads.fillRate = 1.0;
        ads.latencyMin = ads.latencyMax = 0.5;
        ads.closeDelay = 3.0;
        // The scene flow asks for interstitials at its moments; the network's cap is tested apart.
        ads.interstitialCapSeconds = 0;
        ads.interstitialFreeGames = 0;
        collect();
    }
    void collect() {
        for (auto& e : platform::Events::take()) seen.push_back({f.engine->time(), e});
    }
    // Runs frames for the given real seconds.
    void run(double seconds) {
        const long n = std::lround(seconds / kDt);
        for (long i = 0; i < n; ++i) {
            f.engine->step(kDt);
            collect();
        }
    }
    // Runs until game time reaches t; gives up after a minute of frames, since game time stands
    // still while an ad covers the screen.
    void runUntil(double t) {
        for (int guard = 0; guard < 3600 && f.engine->time() + 1e-6 < t; ++guard) {
            f.engine->step(kDt);
            collect();
        }
    }
    // Game times of the events matching kind, and action when given.
    std::vector<double> when(const std::string& kind, const std::string& action) const {
        std::vector<double> out;
        for (const auto& s : seen)
            if (s.event.value("kind", "") == kind && s.event.value("action", "") == action) out.push_back(s.gameTime);
        return out;
    }
    bool logged(const std::string& line) const {
        for (const auto& s : seen)
            if (s.event.value("kind", "") == "log" && s.event.value("line", "") == line) return true;
        return false;
    }
    std::vector<double> sceneLoads(int index) const {
        std::vector<double> out;
        for (const auto& s : seen)
            if (s.event.value("kind", "") == "scene" && s.event.value("index", -1) == index) out.push_back(s.gameTime);
        return out;
    }
};

TEST(FlowTest, BootMakesTheReviewRequestOnceAndOpensTheMenuAfterElevenSeconds) {
    struct Case {
        const char* name;
        bool reviewStored;      // a later run
        bool reviewObjectGone;  // the review object was lost before the request
    };
    const Case cases[] = {{"first run", false, false}, {"later run", true, false}, {"no review object", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowScene s(0, 1, scenes::buildBoot);
        if (c.reviewStored) s.f.store->setInt(data::keys::review, 1);
        s.start(0);
        platform::offlineReviews().behaviour().failRate = 0;
        s.run(0.5);
        ASSERT_TRUE(s.logged("ok"));
        EXPECT_EQ(flow::appreview::instant != nullptr, !c.reviewStored);
        if (c.reviewObjectGone) {
            s.f.engine->find("appreview")->destroy();
            s.run(kDt);
        }

        s.runUntil(9.9);
        EXPECT_TRUE(s.when("ad", "request").empty());
        EXPECT_EQ(s.f.store->hasKey(data::keys::review), c.reviewStored);

        s.runUntil(10.0);
        s.run(kDt);
        EXPECT_TRUE(s.f.store->hasKey(data::keys::review));
        if (c.reviewStored) {
            // Later runs: an interstitial at 10 s; the game waits while it covers the screen.
            ASSERT_EQ(s.when("ad", "request").size(), 1u);
            EXPECT_NEAR(s.when("ad", "request")[0], 10.0, 0.02);
            EXPECT_EQ(s.when("ad", "displayed").size(), 1u);
            s.run(3.2);
            EXPECT_EQ(s.f.engine->activeScene(), 0);
            s.f.engine->tap({296, 572});
        } else {
            EXPECT_TRUE(s.when("ad", "request").empty());
            EXPECT_TRUE(s.logged("reviw shown"));
            EXPECT_EQ(s.logged("reviw not shown"), c.reviewObjectGone);
        }

        s.runUntil(10.95);
        EXPECT_EQ(s.f.engine->activeScene(), 0);
        s.runUntil(11.05);
        EXPECT_EQ(s.f.engine->activeScene(), 1);
        ASSERT_EQ(s.sceneLoads(1).size(), 1u);
        EXPECT_NEAR(s.sceneLoads(1)[0], 11.0, 0.02);

        const auto requests = s.when("review", "request");
        if (c.reviewStored || c.reviewObjectGone) {
            EXPECT_TRUE(requests.empty());
            continue;
        }
        // The request is made 1 s after the boot screen's 10, from the object that outlived it.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_NEAR(requests[0], 11.0, 0.02);
        s.run(1.6);
        ASSERT_TRUE(platform::offlineReviews().dialogShown());
        s.f.engine->tap({0, -112});  // "not now"
        s.run(0.1);
        EXPECT_FALSE(platform::offlineReviews().dialogShown());
        EXPECT_EQ(s.when("review", "not_now").size(), 1u);
    }
}

TEST(FlowTest, TheTransitionAsksForAnInterstitialAsItLoadsTheGameAfterFourSeconds) {
    FlowScene s(3, 2, scenes::buildTransition);
    s.start(3);
    s.runUntil(3.95);
    EXPECT_EQ(s.f.engine->activeScene(), 3);
    EXPECT_TRUE(s.when("ad", "request").empty());
    s.runUntil(4.0);
    s.run(2 * kDt);
    EXPECT_EQ(s.f.engine->activeScene(), 2);
    ASSERT_EQ(s.when("ad", "request").size(), 1u);
    EXPECT_NEAR(s.when("ad", "request")[0], 4.0, 0.02);
    EXPECT_NEAR(s.sceneLoads(2)[0], 4.0, 0.02);

    // The game scene waits under the ad, though loading it reset the time scale, and runs once closed.
    EXPECT_EQ(platform::offlineAds().showing(), "interstitial");
    const double under = s.f.engine->time();
    s.run(3.2);
    EXPECT_NEAR(s.f.engine->time(), under, 0.02);
    s.f.engine->tap({296, 572});
    s.run(1);
    EXPECT_EQ(platform::offlineAds().showing(), "");
    EXPECT_GT(s.f.engine->time(), under + 0.9);
}

}  // namespace
