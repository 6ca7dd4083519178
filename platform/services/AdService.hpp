#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/DelayedCalls.hpp"
#include "platform/core/Describe.hpp"
#include "platform/core/Math.hpp"

namespace platform {

class Engine;
class Object;
class Image;
class Text;

// The three kinds of advertisement the service serves.
enum class AdFormat { Interstitial, Rewarded, Banner };

// What the service tells its listeners about an advertisement.
enum class AdEvent { Loaded, LoadFailed, Displayed, Clicked, Hidden, DisplayFailed, RevenuePaid, RewardEarned, Expanded, Collapsed };

// Where a banner sits on the screen.
enum class BannerPosition { BottomCenter, TopCenter };

// What every notification carries: the unit it is about and, for failures, why.
struct AdInfo {
    std::string unitId;
    int errorCode = 0;
};

// The band the banner takes across the bottom of the canvas (canvas units, y up): announcements,
// popups and panels stand above its top edge, so the banner never covers what the player reads.
inline constexpr float kBannerHeight = 110;
inline constexpr float kBannerCentreY = -585;
inline constexpr float kBannerTop = kBannerCentreY + kBannerHeight / 2;

// Error codes the offline stand-in reports.
namespace aderror {
inline constexpr int notInitialised = -1;
inline constexpr int noUnit = -2;
inline constexpr int noFill = 204;
inline constexpr int notReady = -23;
inline constexpr int screenBusy = -24;
// Declined by the network's frequency cap.
inline constexpr int frequencyCapped = -25;
}  // namespace aderror

// How the offline advertising stand-in behaves: how often loads succeed, how long they take,
// how long before an interstitial can be closed and how long a rewarded video runs.
struct OfflineAdBehaviour {
    double fillRate = 0.8;
    double latencyMin = 0.5;
    double latencyMax = 2.0;
    double closeDelay = 3.0;
    double videoLength = 6.0;
    // Freezes game time while a full-screen ad covers the game, as a phone pauses the app behind it.
    bool pauseGame = true;
    // The network's frequency cap: at most one interstitial in this many seconds of play (0: none).
    double interstitialCapSeconds = 180;
    // Interstitials are declined until the player has started more games than this (the
    // "games_played" parameter the app passes on), so a new player's first game has none.
    int interstitialFreeGames = 1;
    // Seed of the stand-in's own random source, so its fills do not shift the game's draws.
    uint64_t seed = 0x0ff11e5eedULL;
};

// How the offline review stand-in behaves: how often a request fails and how long it takes.
struct OfflineReviewBehaviour {
    double failRate = 0.1;
    double latencyMin = 0.5;
    double latencyMax = 1.5;
    // Seed of the stand-in's own random source.
    uint64_t seed = 20261223ULL;
};

// The deployment's account settings and the stand-ins' behaviour, read from settings/ads.json.
// The key and the unit ids are secrets of the deployment: they are never logged or shown.
struct AdSettings {
    // True when the file was read and held every account value.
    bool valid = false;
    std::string sdkKey;
    std::string adUnitId;
    std::string rewardAdUnitId;
    std::string banner;
    OfflineAdBehaviour offline;
    OfflineReviewBehaviour review;
};

// Reads the settings file; a missing or malformed file gives empty account values and a log line
// that names the file but none of its values.
AdSettings readAdSettings(const std::string& file);
// The running program's settings, read once from <assets>/settings/ads.json.
const AdSettings& adSettings();

// The advertising service the game's ad wrapper drives. Notifications are delivered later, on the
// main thread, from the frame loop; never inside the call that caused them.
class AdService {
public:
    using Handler = std::function<void(const AdInfo&)>;
    virtual ~AdService() = default;

    // Gives the service the account key.
    virtual void setSdkKey(const std::string& key) = 0;
    // Sets the identifier of the player the ads are served to.
    virtual void setUserId(const std::string& id) = 0;
    // Starts the service; the initialised handlers hear when it is ready.
    virtual void initialize() = 0;
    // True once initialisation has finished.
    virtual bool initialized() const = 0;
    // Adds a handler run when initialisation has finished, for as long as owner lives.
    virtual void onInitialized(std::function<void()> handler, std::weak_ptr<void> owner) = 0;
    // Adds a handler for one notification of one format, for as long as owner lives.
    virtual void subscribe(AdFormat format, AdEvent event, Handler handler, std::weak_ptr<void> owner) = 0;

    // Starts loading an interstitial of the unit.
    virtual void loadInterstitial(const std::string& unitId) = 0;
    // True when an interstitial of the unit is loaded and can be shown.
    virtual bool isInterstitialReady(const std::string& unitId) const = 0;
    // Shows the loaded interstitial of the unit over everything.
    virtual void showInterstitial(const std::string& unitId) = 0;

    // Starts loading a rewarded ad of the unit.
    virtual void loadRewardedAd(const std::string& unitId) = 0;
    // True when a rewarded ad of the unit is loaded and can be shown.
    virtual bool isRewardedAdReady(const std::string& unitId) const = 0;
    // Shows the loaded rewarded ad of the unit over everything.
    virtual void showRewardedAd(const std::string& unitId) = 0;

    // Creates the banner of the unit at a screen position; it starts loading at once.
    virtual void createBanner(const std::string& unitId, BannerPosition position) = 0;
    // Sets the colour behind the banner's picture.
    virtual void setBannerBackgroundColor(const std::string& unitId, Color color) = 0;
    // Shows the banner (as soon as it has loaded).
    virtual void showBanner(const std::string& unitId) = 0;
    // Hides the banner.
    virtual void hideBanner(const std::string& unitId) = 0;
    // Passes the network an extra targeting parameter of the app (as "games_played").
    virtual void setExtraParameter(const std::string& key, const std::string& value) = 0;
    // True while a full-screen ad covers the app.
    virtual bool showingFullScreen() const = 0;
};

// The advertising service of the running program: the offline stand-in on this platform.
AdService& ads();

// An offline stand-in for the advertising network. Loads take a little time and fail at a set
// rate; its screens are persistent objects drawn over everything, under the object layer.
class OfflineAdService : public AdService {
public:
    // Name of the layer object the service's screens live on.
    static constexpr const char* kHostName = "AdService";

    OfflineAdService(Engine& engine, Object& layer, OfflineAdBehaviour behaviour);

    // The behaviour knobs; changes apply from the next load or show.
    OfflineAdBehaviour& behaviour() { return behaviour_; }

    void setSdkKey(const std::string& key) override;
    void setUserId(const std::string& id) override;
    void initialize() override;
    bool initialized() const override { return initialized_; }
    void onInitialized(std::function<void()> handler, std::weak_ptr<void> owner) override;
    void subscribe(AdFormat format, AdEvent event, Handler handler, std::weak_ptr<void> owner) override;
    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialReady(const std::string& unitId) const override;
    void showInterstitial(const std::string& unitId) override;
    void loadRewardedAd(const std::string& unitId) override;
    bool isRewardedAdReady(const std::string& unitId) const override;
    void showRewardedAd(const std::string& unitId) override;
    void createBanner(const std::string& unitId, BannerPosition position) override;
    void setBannerBackgroundColor(const std::string& unitId, Color color) override;
    void showBanner(const std::string& unitId) override;
    void hideBanner(const std::string& unitId) override;
    void setExtraParameter(const std::string& key, const std::string& value) override;
    bool showingFullScreen() const override { return screen_ != Screen::None; }

    // True when the frequency cap would decline an interstitial shown now.
    bool interstitialCapped() const;

    // Advances the service's own clock by dt real seconds, moves its screens on and delivers the
    // notifications that are due. Its host object calls it once a frame.
    void tick(float dt);
    // The full-screen ad on show: "interstitial", "rewarded" or "".
    std::string showing() const;
    // Real seconds until the service needs its next tick: at once while a full-screen ad moves on
    // screen, otherwise when its next notification or retry falls due.
    double secondsToNextWake() const { return screen_ != Screen::None ? 0.0 : calls_.secondsToNext(); }
    // The back key: closes the full-screen ad if its close button is shown; true when an ad was on
    // screen (the key goes no further, as it would not reach a game under a phone's advert).
    bool back();
    // True while the banner is on screen.
    bool bannerVisible() const;
    // Closes the full-screen ad, as its close button does; refused while the button is not shown.
    bool close();
    // Lists what the service is doing, without any account value, for the inspector and driver.
    void describe(Describer& d);

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Listener {
        Handler handler;
        std::weak_ptr<void> owner;
    };
    struct InitListener {
        std::function<void()> handler;
        std::weak_ptr<void> owner;
    };
    enum class Screen { None, Interstitial, Rewarded };

    void load(AdFormat format, const std::string& unitId);
    bool ready(AdFormat format, const std::string& unitId) const;
    void show(AdFormat format, const std::string& unitId);
    void notify(AdFormat format, AdEvent event, AdInfo info);
    void deliver(AdFormat format, AdEvent event, const AdInfo& info);
    void after(double seconds, std::function<void()> run);
    double latency();
    bool chance(double p);
    void buildScreens(Object& layer);
    void loadBanner();
    void updateBanner();
    void closeScreen();
    void freezeGame();
    void clicked();

    Engine& engine_;
    OfflineAdBehaviour behaviour_;
    std::mt19937_64 random_;
    DelayedCalls calls_;
    std::string sdkKey_;
    std::string userId_;
    bool initialising_ = false;
    bool initialized_ = false;
    std::vector<InitListener> initListeners_;
    std::map<std::pair<AdFormat, AdEvent>, std::vector<Listener>> listeners_;
    std::map<std::pair<AdFormat, std::string>, UnitState> units_;

    // The full-screen ad on show.
    Screen screen_ = Screen::None;
    std::string screenUnit_;
    double screenTime_ = 0;
    bool rewardEarned_ = false;
    bool frozeGame_ = false;
    float scaleBefore_ = 1;

    // The frequency cap: the service's running time, when the last interstitial showed, and the
    // games the app says the player has started.
    double clock_ = 0;
    double lastInterstitialAt_ = -1;
    int gamesPlayed_ = 0;

    // The banner.
    std::string bannerUnit_;
    bool bannerCreated_ = false;
    bool bannerLoaded_ = false;
    bool bannerLoading_ = false;
    bool bannerWanted_ = false;
    bool bannerVisible_ = false;

    // Screen objects, children of the layer.
    Object* interstitial_ = nullptr;
    Object* interstitialClose_ = nullptr;
    Text* interstitialCountdown_ = nullptr;
    Object* rewarded_ = nullptr;
    Image* videoFrame_ = nullptr;
    int videoFrameShown_ = 0;
    Image* videoProgress_ = nullptr;
    Text* videoLabel_ = nullptr;
    Object* bannerStrip_ = nullptr;
    Image* bannerBackground_ = nullptr;
};

// The offline stand-in of the running program, made on first use and kept across scenes.
OfflineAdService& offlineAds();

}  // namespace platform
