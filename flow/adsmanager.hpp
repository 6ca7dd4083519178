#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace flow {

// The wrapper around the advertising service: one interstitial and one rewarded ad kept loaded,
// failed loads retried with growing delays, the banner shown in the menu.
// Its class and member names are the game's own and stay as they are.
class adsmanager : public platform::Component {
public:
    BINGO_COMPONENT(adsmanager)

    // The registered single instance, or nullptr.
    static adsmanager* instance;

    // Startit presses since the last interstitial attempt.
    int click = 0;
    // Consecutive failed loads, shared by interstitials and rewarded ads.
    int retryAttempt = 0;
    // The reward type of the rewarded ad asked for last.
    int RewardType = 0;
    // The account key and unit ids of the deployment, set by the scene from the settings file.
    std::string sdkKey;
    std::string rewardAdUnitId;
    std::string adUnitId;
    std::string banner;
    // The colour behind the banner, set by the scene.
    platform::Color bg;

    // Shows an interstitial if one is loaded; otherwise nothing. The network is told how many games
    // the player has started, so its frequency cap can spare a new player.
    void ShowInterstitial();
    // True while a full-screen ad covers the game; the game waits for the screen before it calls.
    static bool screenCovered();
    // Counts presses and shows an interstitial on every third.
    void Startit();
    // Remembers the reward type and shows a rewarded ad, or tells the menu none is ready.
    void showReward(int x);
    // Shows a rewarded ad for the reward type remembered last.
    void ShowReward();
    // Shows the banner at the bottom of the screen.
    void showBanner();
    // Hides the banner.
    void HideBanner();
    // Asks the service for the next interstitial.
    void LoadInterstitial();
    // Asks the service for the next rewarded ad.
    void LoadRewardedAd();

    void awake() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    platform::Routine initial();
    platform::Routine retryInterstitial(double delay);
    platform::Routine retryRewardedAd(double delay);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    double nextRetryDelay();
    void payReward();
};

}  // namespace flow
