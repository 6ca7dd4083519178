#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace flow {

// The wrapper around the advertising service: one interstitial and one rewarded ad kept loaded,
// failed loads retried with growing delays, the banner shown in the menu.
class adsmanager : public platform::Component {
public:
    BINGO_COMPONENT(adsmanager)

    // The registered single instance, or nullptr.
    static adsmanager* instance;

    int click = 0;
    int retryAttempt = 0;
    int RewardType = 0;
    std::string sdkKey;
    std::string rewardAdUnitId;
    std::string adUnitId;
    std::string banner;
    platform::Color bg;

    // Shows an interstitial if one is loaded; otherwise nothing.
    void ShowInterstitial();
    // Counts presses and shows an interstitial on every third.
    void Startit();
    // Remembers the reward type and shows a rewarded ad, or tells the menu none is ready.
    void showReward(int x);
    // Shows a rewarded ad for the reward type remembered last.
    void ShowReward();
    void showBanner();
    void HideBanner();
    void LoadInterstitial();
    void LoadRewardedAd();

    void awake() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;
};

}  // namespace flow
