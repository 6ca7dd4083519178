/*
 * Loads, shows and reloads interstitial and rewarded ads through platform::ads(), and creates the
 * banner. awake configures and initializes the service; 3 seconds later initial subscribes to the
 * ad events and makes the first loads. From then on the events drive the work: a hidden ad or a
 * failed display loads the next one at once, while a failed load is retried after nextRetryDelay.
 * The two full-screen formats share retryAttempt. A reward travels from showReward through
 * RewardType to payReward, which hands it to the MenuManager once the service reports it earned.
 */
#include "flow/adsmanager.hpp"

#include <algorithm>
#include <cmath>

#include "data/Keys.hpp"
#include "menu/MenuManager.hpp"
#include "platform/services/AdService.hpp"
#include "platform/store/Store.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"

namespace flow {

using platform::AdEvent;
using platform::AdFormat;
using platform::AdInfo;

adsmanager* adsmanager::instance = nullptr;

namespace {

// Pushes one "ad" event. format and action are written after the caller's extra fields, so they
// replace any of the same name; record("rewarded", "pay", {{"type", 2}}) pushes type 2, format
// "rewarded" and action "pay".
void record(const char* format, const char* action, nlohmann::json extra = nlohmann::json::object()) {
    extra["format"] = format;
    extra["action"] = action;
    platform::Events::push("ad", std::move(extra));
}

// The account values are the deployment's: the inspector only learns whether they are set.
std::string masked(const std::string& secret) { return secret.empty() ? "" : "(set)"; }

}  // namespace

void adsmanager::awake() {
    if (instance == nullptr) {
        instance = this;
    } else {
        object().destroy();
    }
    auto& service = platform::ads();
    service.onInitialized([] {}, lifeToken());
    service.setSdkKey(sdkKey);
    service.setUserId("USER_ID");
    service.initialize();
    // Subscriptions and first loads are left to this routine, which starts them a fixed 3 seconds
    // later; the initialized callback above is empty and triggers nothing.
    startRoutine(initial().named("initial"));
}

void adsmanager::onDestroy() {
    // Only the registered component clears the pointer; the removal of a duplicate must leave the
    // working instance reachable.
    if (instance == this) instance = nullptr;
}

platform::Routine adsmanager::initial() {
    co_await platform::seconds(3);
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// Counts the failure first, then doubles the wait with each one: 2 seconds after the first, 4
// after the second, up to 64 after the sixth. The exponent is capped at 6, so a seventh failure
// also waits 64.
double adsmanager::nextRetryDelay() {
    ++retryAttempt;
    return std::pow(2.0, std::min(6, retryAttempt));
}

// ---------------------------------------------------------------- interstitials

void adsmanager::InitializeInterstitialAds() {
    auto& s = platform::ads();
    const auto owner = lifeToken();
    // The subscriptions precede the first load at the end of this method, so its outcome finds a
    // handler. A success also resets the delay for rewarded ads, because both formats use this one
    // counter.
    s.subscribe(AdFormat::Interstitial, AdEvent::Loaded, [this](const AdInfo&) { retryAttempt = 0; }, owner);
    s.subscribe(
        AdFormat::Interstitial, AdEvent::LoadFailed,
        [this](const AdInfo&) { startRoutine(retryInterstitial(nextRetryDelay()).named("retryInterstitial")); }, owner);
    s.subscribe(AdFormat::Interstitial, AdEvent::Displayed, [](const AdInfo&) {}, owner);
    s.subscribe(AdFormat::Interstitial, AdEvent::Clicked, [](const AdInfo&) {}, owner);
    // Each ad is used up by being shown, so closing it requests the replacement; without this,
    // later ShowInterstitial calls would find nothing ready.
    s.subscribe(AdFormat::Interstitial, AdEvent::Hidden, [this](const AdInfo&) { LoadInterstitial(); }, owner);
    s.subscribe(AdFormat::Interstitial, AdEvent::DisplayFailed, [this](const AdInfo&) { LoadInterstitial(); }, owner);
    LoadInterstitial();
}

void adsmanager::LoadInterstitial() { platform::ads().loadInterstitial(adUnitId); }

platform::Routine adsmanager::retryInterstitial(double delay) {
    co_await platform::seconds(delay);
    LoadInterstitial();
}

// Static so callers need no instance of their own; with none registered it returns false without
// asking the service.
bool adsmanager::screenCovered() { return instance && platform::ads().showingFullScreen(); }

void adsmanager::ShowInterstitial() {
    auto& s = platform::ads();
    // The count is refreshed on every request, before readiness is checked, so the service has the
    // current value when the ad is shown.
    s.setExtraParameter("games_played", std::to_string(platform::prefs().getInt(data::keys::gamesplayed)));
    const bool ready = s.isInterstitialReady(adUnitId);
    // Recorded whether or not an ad is ready, so the events also count requests that showed
    // nothing.
    record("interstitial", "request", {{"ready", ready}});
    if (ready) s.showInterstitial(adUnitId);
}

// The first two calls only count; the third sets click back to 0 and requests the ad. The reset
// comes before the request, so if no ad is loaded the next attempt is again three calls away.
void adsmanager::Startit() {
    ++click;
    if (click < 3) return;
    click = 0;
    ShowInterstitial();
}

// ---------------------------------------------------------------- rewarded ads

void adsmanager::InitializeRewardedAds() {
    auto& s = platform::ads();
    const auto owner = lifeToken();
    s.subscribe(AdFormat::Rewarded, AdEvent::Loaded, [this](const AdInfo&) { retryAttempt = 0; }, owner);
    s.subscribe(
        AdFormat::Rewarded, AdEvent::LoadFailed,
        [this](const AdInfo&) { startRoutine(retryRewardedAd(nextRetryDelay()).named("retryRewardedAd")); }, owner);
    s.subscribe(AdFormat::Rewarded, AdEvent::Displayed, [](const AdInfo&) {}, owner);
    s.subscribe(AdFormat::Rewarded, AdEvent::Clicked, [](const AdInfo&) {}, owner);
    s.subscribe(AdFormat::Rewarded, AdEvent::RevenuePaid, [](const AdInfo&) {}, owner);
    s.subscribe(AdFormat::Rewarded, AdEvent::Hidden, [this](const AdInfo&) { LoadRewardedAd(); }, owner);
    s.subscribe(AdFormat::Rewarded, AdEvent::DisplayFailed, [this](const AdInfo&) { LoadRewardedAd(); }, owner);
    // The reward is paid on this event alone; Hidden only loads the next ad, so closing an ad
    // early pays nothing by itself.
    s.subscribe(AdFormat::Rewarded, AdEvent::RewardEarned, [this](const AdInfo&) { payReward(); }, owner);
    LoadRewardedAd();
}

void adsmanager::LoadRewardedAd() { platform::ads().loadRewardedAd(rewardAdUnitId); }

platform::Routine adsmanager::retryRewardedAd(double delay) {
    co_await platform::seconds(delay);
    LoadRewardedAd();
}

void adsmanager::showReward(int x) {
    // Stored before the readiness check because payReward reads it later, when the ad is earned.
    // It also stays set when no ad is ready: after showReward(2) fails, a later ShowReward still
    // asks for type 2.
    RewardType = x;
    auto& s = platform::ads();
    const bool ready = s.isRewardedAdReady(rewardAdUnitId);
    record("rewarded", "request", {{"ready", ready}, {"type", x}});
    if (ready) {
        s.showRewardedAd(rewardAdUnitId);
        return;
    }
    record("rewarded", "not_ready");
    if (auto* m = menu::MenuManager::menuManager) m->REwardNotREAdy();
}

// Unlike showReward, it keeps the stored type and neither records "not_ready" nor tells the menu
// when no ad is loaded.
void adsmanager::ShowReward() {
    auto& s = platform::ads();
    const bool ready = s.isRewardedAdReady(rewardAdUnitId);
    record("rewarded", "request", {{"ready", ready}, {"type", RewardType}});
    if (ready) s.showRewardedAd(rewardAdUnitId);
}

// Uses the type stored by the latest showReward. The unlock is set before UpdateValues is called.
// Without a registered MenuManager only the event is recorded.
void adsmanager::payReward() {
    record("rewarded", "pay", {{"type", RewardType}});
    if (auto* m = menu::MenuManager::menuManager) {
        m->UnlockedSet(RewardType);
        m->UpdateValues();
    }
}

// ---------------------------------------------------------------- the banner

void adsmanager::InitializeBannerAds() {
    auto& s = platform::ads();
    s.createBanner(banner, platform::BannerPosition::BottomCenter);
    s.setBannerBackgroundColor(banner, bg);
    const auto owner = lifeToken();
    for (AdEvent e : {AdEvent::Loaded, AdEvent::LoadFailed, AdEvent::Clicked, AdEvent::RevenuePaid, AdEvent::Expanded,
                      AdEvent::Collapsed})
        s.subscribe(AdFormat::Banner, e, [](const AdInfo&) {}, owner);
}

void adsmanager::showBanner() {
    record("banner", "show");
    platform::ads().showBanner(banner);
}

void adsmanager::HideBanner() {
    record("banner", "hide");
    platform::ads().hideBanner(banner);
}

// ---------------------------------------------------------------- inspector

void adsmanager::describe(platform::Describer& d) {
    d.field("click", click);
    d.field("retryAttempt", retryAttempt);
    d.field("RewardType", RewardType);
    d.field("sdkKey", masked(sdkKey));
    d.field("rewardAdUnitId", masked(rewardAdUnitId));
    d.field("adUnitId", masked(adUnitId));
    d.field("banner", masked(banner));
    d.field("bg", bg);
    d.method("ShowInterstitial", [this](const platform::MethodArgs&) { ShowInterstitial(); });
    d.method("Startit", [this](const platform::MethodArgs&) { Startit(); });
    d.method("showReward", [this](const platform::MethodArgs& a) { showReward(a.i(0)); });
    d.method("ShowReward", [this](const platform::MethodArgs&) { ShowReward(); });
    d.method("showBanner", [this](const platform::MethodArgs&) { showBanner(); });
    d.method("HideBanner", [this](const platform::MethodArgs&) { HideBanner(); });
    d.method("LoadInterstitial", [this](const platform::MethodArgs&) { LoadInterstitial(); });
    d.method("LoadRewardedAd", [this](const platform::MethodArgs&) { LoadRewardedAd(); });
}

}  // namespace flow
