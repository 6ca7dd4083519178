/*
 * Plays the part of an ad network inside the game, with its own pictures, delays and random
 * failures. Settings are read from JSON and clamped, then handed to one service that builds its ad
 * screens hidden and moves each ad unit from idle through loading to ready and back to idle when
 * shown. Requests queue their outcomes on a list of timed calls, and tick() advances that list,
 * the clock and the ad on screen. Handlers are called from that queue, not from inside the request
 * that caused them. An account key must be set before initialize(), and loads that come due before
 * start-up has finished fail.
 */
#include "platform/services/AdService.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/ServiceHost.hpp"
#include "platform/core/Resources.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {

using nlohmann::json;

// In seconds. The video has four pictures, so at 0.4 s each it repeats every 1.6 s.
constexpr double kInitialiseTime = 0.3;
constexpr double kBannerRetry = 10.0;
constexpr double kVideoFrameTime = 0.4;

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "";
}

// The format and action are written last, so they win over entries of the same name in extra.
void record(AdFormat f, const std::string& action, json extra = json::object()) {
    extra["format"] = formatName(f);
    extra["action"] = action;
    Events::push("ad", std::move(extra));
}

// Leaves out as it was when the key is absent or not a number, so the value already in the
// settings struct serves as the default.
void readNumber(const json& j, const char* key, double& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<double>();
}

// A negative or fractional seed is ignored and the present one kept.
void readSeed(const json& j, uint64_t& out) {
    if (j.contains("seed") && j["seed"].is_number_unsigned()) out = j["seed"].get<uint64_t>();
}

// Makes a valid range for a random draw: negatives become 0 first, then the ends are swapped if
// needed. (2, 1) becomes (1, 2), and (-1, 0.5) becomes (0, 0.5).
void orderRange(double& lo, double& hi) {
    lo = std::max(0.0, lo);
    hi = std::max(0.0, hi);
    if (hi < lo) std::swap(lo, hi);
}


Object& child(Engine& e, Object& parent, const std::string& name, Vec3 pos, Vec2 size) {
    Object& o = e.createObject(name, &parent);
    o.localPosition = pos;
    o.size = size;
    return o;
}

// When the picture's file is missing the handle is empty and nothing is drawn, but the object
// still exists and can carry a button.
Image& picture(Engine& e, Object& parent, const std::string& name, const std::string& sprite, Vec3 pos, Vec2 size) {
    auto& img = child(e, parent, name, pos, size).add<Image>();
    img.sprite = e.resources().sprite(sprite);
    return img;
}

Image& solid(Engine& e, Object& parent, const std::string& name, Color c, Vec3 pos, Vec2 size) {
    auto& img = child(e, parent, name, pos, size).add<Image>();
    img.solid = true;
    img.color = c;
    return img;
}

Text& label(Engine& e, Object& parent, const std::string& name, const std::string& s, Vec3 pos, Vec2 size, int fontSize) {
    auto& t = child(e, parent, name, pos, size).add<Text>();
    t.setText(s);
    t.fontSize = fontSize;
    t.color = rgb(255, 255, 255);
    t.shadow = true;
    return t;
}

// Returns the button's object so that a caller can hide it until closing is allowed; the
// interstitial does, the rewarded video does not.
Object& closeButton(Engine& e, Object& parent, std::function<void()> onClick) {
    auto& img = picture(e, parent, "Close", "ui/button_round", {296, 572, 0}, {76, 76});
    img.color = rgb(30, 32, 48, 230);
    picture(e, img.object(), "Icon", "ui/icon_close", {0, 0, 0}, {44, 44});
    img.object().add<Button>().onClick(std::move(onClick));
    img.object().anchor = Anchor::top;
    return img.object();
}

}  // namespace

// ---------------------------------------------------------------- settings

AdSettings readAdSettings(const std::string& file) {
    // An unreadable file or one that is not a JSON object gives these untouched defaults, after a
    // warning.
    AdSettings s;
    std::ifstream in(file);
    if (!in) {
        warn("ads", "ad settings: cannot read " + file + "; ads stay off");
        return s;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    const json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        warn("ads", "ad settings: " + file + " is not a settings object; ads stay off");
        return s;
    }
    std::string missing;
    // Takes a non-empty string or adds the key to the list of missing ones, so that a single
    // warning can name them all, as in "sdkKey, banner". The entries that are present are still
    // kept.
    auto account = [&](const char* key, std::string& out) {
        if (j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty())
            out = j[key].get<std::string>();
        else
            missing += std::string(missing.empty() ? "" : ", ") + key;
    };
    account("sdkKey", s.sdkKey);
    account("adUnitId", s.adUnitId);
    account("rewardAdUnitId", s.rewardAdUnitId);
    account("banner", s.banner);
    s.valid = missing.empty();
    if (!s.valid) warn("ads", "ad settings: " + file + " lacks " + missing + "; those ads stay off");

    if (j.contains("offline") && j["offline"].is_object()) {
        const json& o = j["offline"];
        readNumber(o, "fillRate", s.offline.fillRate);
        readNumber(o, "latencyMin", s.offline.latencyMin);
        readNumber(o, "latencyMax", s.offline.latencyMax);
        readNumber(o, "closeDelay", s.offline.closeDelay);
        readNumber(o, "videoLength", s.offline.videoLength);
        readNumber(o, "interstitialCapSeconds", s.offline.interstitialCapSeconds);
        if (o.contains("interstitialFreeGames") && o["interstitialFreeGames"].is_number_integer())
            s.offline.interstitialFreeGames = o["interstitialFreeGames"].get<int>();
        readSeed(o, s.offline.seed);
        if (o.contains("pauseGame") && o["pauseGame"].is_boolean()) s.offline.pauseGame = o["pauseGame"].get<bool>();
    }
    // The limits are applied outside the block above, so the defaults pass through them too. A
    // fillRate of 1.7 becomes 1.
    s.offline.fillRate = std::clamp(s.offline.fillRate, 0.0, 1.0);
    orderRange(s.offline.latencyMin, s.offline.latencyMax);
    s.offline.closeDelay = std::max(0.0, s.offline.closeDelay);
    // Kept above zero because tick() divides the elapsed time by it to fill the progress bar.
    s.offline.videoLength = std::max(0.5, s.offline.videoLength);
    s.offline.interstitialCapSeconds = std::max(0.0, s.offline.interstitialCapSeconds);
    s.offline.interstitialFreeGames = std::max(0, s.offline.interstitialFreeGames);

    if (j.contains("review") && j["review"].is_object()) {
        const json& r = j["review"];
        readNumber(r, "failRate", s.review.failRate);
        readNumber(r, "latencyMin", s.review.latencyMin);
        readNumber(r, "latencyMax", s.review.latencyMax);
        readSeed(r, s.review.seed);
    }
    s.review.failRate = std::clamp(s.review.failRate, 0.0, 1.0);
    orderRange(s.review.latencyMin, s.review.latencyMax);
    return s;
}

// Reads the file once for each change of resource root and keeps the result, even a failed read,
// so its warning is not repeated on every call. Later edits to the file are not noticed while the
// root stays the same. The returned reference is to shared storage, whose contents are replaced
// when the root changes.
const AdSettings& adSettings() {
    static AdSettings cached;
    static std::string cachedRoot;
    static bool read = false;
    // With no engine there is no root to read from: the caller gets whatever was read last, or the
    // defaults.
    if (!Engine::exists()) return cached;
    const std::string& root = Engine::current().resources().root();
    if (!read || root != cachedRoot) {
        cached = readAdSettings(root + "/settings/ads.json");
        cachedRoot = root;
        read = true;
    }
    return cached;
}

// ---------------------------------------------------------------- the running service

OfflineAdService& offlineAds() { return ServiceHost<OfflineAdService>::running(adSettings().offline); }

AdService& ads() { return offlineAds(); }

// ---------------------------------------------------------------- offline stand-in

OfflineAdService::OfflineAdService(Engine& engine, Object& layer, OfflineAdBehaviour behaviour)
    : engine_(engine), behaviour_(behaviour), random_(behaviour.seed) {
    // The screens are built up front because the other methods use the pointers kept from here
    // without checking them for null.
    buildScreens(layer);
}

// Creates the three ad surfaces once and leaves them inactive; showing an ad later only resets and
// activates them. The button handlers capture this, so the service must outlive the buttons.
void OfflineAdService::buildScreens(Object& layer) {
    Engine& e = engine_;

    // The banner strip, under the full-screen ads.
    // Full-screen layers cover a canvas of any shape; what is read or tapped on them keeps to its
    // edge, and the banner to the bottom edge.
    bannerStrip_ = &child(e, layer, "Banner", {0, kBannerCentreY, 0}, {720, kBannerHeight});
    bannerStrip_->anchor = Anchor::bottom;
    bannerBackground_ = &bannerStrip_->add<Image>();
    bannerBackground_->solid = true;
    bannerBackground_->color = rgb(0, 0, 0);
    bannerBackground_->raycastTarget = true;
    auto& bannerPicture = picture(e, *bannerStrip_, "Picture", "ads/banner", {0, 0, 0}, {720, kBannerHeight});
    // The unit is read at the time of the click, since createBanner() sets it after this handler
    // is made.
    bannerPicture.object().add<Button>().onClick([this] { notify(AdFormat::Banner, AdEvent::Clicked, {bannerUnit_}); });
    bannerPicture.object().get<Button>()->punch = false;
    bannerStrip_->setActive(false);

    // The interstitial: a picture over the whole screen, closable after a few seconds.
    interstitial_ = &child(e, layer, "Interstitial", {0, 0, 0}, {720, 1280});
    interstitial_->anchor = Anchor::stretch;
    auto& back = interstitial_->add<Image>();
    back.solid = true;
    back.color = rgb(16, 18, 32);
    back.raycastTarget = true;
    auto& ad = picture(e, *interstitial_, "Picture", "ads/interstitial", {0, 0, 0}, {720, 1280});
    ad.object().anchor = Anchor::stretch;
    auto& adButton = ad.object().add<Button>();
    adButton.punch = false;
    adButton.onClick([this] { clicked(); });
    auto& tag = solid(e, *interstitial_, "Tag", rgb(255, 206, 84), {-316, 606, 0}, {64, 34});
    tag.object().anchor = Anchor::top;
    auto& tagText = label(e, tag.object(), "Text", "Ad", {0, 0, 0}, {64, 34}, 22);
    tagText.color = rgb(38, 40, 66);
    tagText.shadow = false;
    auto& count = picture(e, *interstitial_, "Countdown", "ui/button_round", {296, 572, 0}, {76, 76});
    count.color = rgb(30, 32, 48, 200);
    count.raycastTarget = true;  // a tap on the countdown is not a click on the ad
    count.object().anchor = Anchor::top;
    // Only the text is kept. show() and tick() hide the whole countdown by switching off this
    // text's parent, so the text must stay a direct child of the round picture.
    interstitialCountdown_ = &label(e, count.object(), "Text", "", {0, 2, 0}, {76, 76}, 30);
    // Has the same place and size as the countdown, which it replaces once the close delay is
    // over.
    interstitialClose_ = &closeButton(e, *interstitial_, [this] { close(); });
    interstitial_->setActive(false);

    // The rewarded video: frames in turn, a progress bar, and a close button to leave early.
    rewarded_ = &child(e, layer, "Rewarded", {0, 0, 0}, {720, 1280});
    rewarded_->anchor = Anchor::stretch;
    auto& black = rewarded_->add<Image>();
    black.solid = true;
    black.color = rgb(0, 0, 0);
    black.raycastTarget = true;
    videoFrame_ = &picture(e, *rewarded_, "Video", "ads/video1", {0, 0, 0}, {720, 1280});
    videoFrame_->object().anchor = Anchor::stretch;
    auto& videoButton = videoFrame_->object().add<Button>();
    videoButton.punch = false;
    videoButton.onClick([this] { clicked(); });
    solid(e, *rewarded_, "Track", rgb(255, 255, 255, 70), {0, -612, 0}, {680, 12}).object().anchor = Anchor::bottom;
    videoProgress_ = &solid(e, *rewarded_, "Progress", rgb(255, 206, 84), {0, -612, 0}, {680, 12});
    videoProgress_->object().anchor = Anchor::bottom;
    videoProgress_->type = Image::Type::Filled;
    // Starts empty; tick() raises it towards 1 as the video plays.
    videoProgress_->fillAmount = 0;
    videoLabel_ = &label(e, *rewarded_, "Label", "", {-120, 556, 0}, {420, 60}, 28);
    videoLabel_->align = Text::Align::Left;
    videoLabel_->object().anchor = Anchor::top;
    // Present from the first frame, as close() applies the delay to interstitials only. Leaving
    // before the end means RewardEarned is not sent.
    closeButton(e, *rewarded_, [this] { close(); });
    rewarded_->setActive(false);
}

// ---- account and start-up

void OfflineAdService::setSdkKey(const std::string& key) { sdkKey_ = key; }

// The id is only stored here and shown by describe(); it has no effect on loading or showing.
void OfflineAdService::setUserId(const std::string& id) { userId_ = id; }

// A call after start-up has finished tells every listener again, not just the new ones. A call
// while it is under way does nothing, because the pending call will reach all listeners registered
// by then.
void OfflineAdService::initialize() {
    if (initialized_) {
        after(0, [this] {
            // A copy is walked because a handler may register another listener, which would
            // invalidate iterators into the member list.
            auto listeners = initListeners_;
            for (auto& l : listeners)
                if (!l.owner.expired()) l.handler();
        });
        return;
    }
    if (initialising_) return;
    // The key is tested only for being empty. Nothing is marked as started here, so initialize()
    // can be called again once a key is set.
    if (sdkKey_.empty()) {
        warn("ads", "no account key; ads stay off");
        return;
    }
    initialising_ = true;
    after(kInitialiseTime, [this] {
        initialising_ = false;
        initialized_ = true;
        auto listeners = initListeners_;
        for (auto& l : listeners)
            if (!l.owner.expired()) l.handler();
    });
}

// A handler is called only while its owner is alive, and an empty owner counts as expired.
// Registering after start-up does not call the handler by itself; that takes another initialize().
// Dead entries are dropped here, so the list does not grow with owners that have gone.
void OfflineAdService::onInitialized(std::function<void()> handler, std::weak_ptr<void> owner) {
    std::erase_if(initListeners_, [](const InitListener& l) { return l.owner.expired(); });
    initListeners_.push_back({std::move(handler), std::move(owner)});
}

// Listeners are kept by format and event together, with the same owner rule as onInitialized().
void OfflineAdService::subscribe(AdFormat format, AdEvent event, Handler handler, std::weak_ptr<void> owner) {
    auto& list = listeners_[{format, event}];
    std::erase_if(list, [](const Listener& l) { return l.owner.expired(); });
    list.push_back({std::move(handler), std::move(owner)});
}

// ---- interstitials and rewarded ads

void OfflineAdService::loadInterstitial(const std::string& unitId) { load(AdFormat::Interstitial, unitId); }
bool OfflineAdService::isInterstitialReady(const std::string& unitId) const {
    return ready(AdFormat::Interstitial, unitId);
}
void OfflineAdService::showInterstitial(const std::string& unitId) { show(AdFormat::Interstitial, unitId); }
void OfflineAdService::loadRewardedAd(const std::string& unitId) { load(AdFormat::Rewarded, unitId); }
bool OfflineAdService::isRewardedAdReady(const std::string& unitId) const { return ready(AdFormat::Rewarded, unitId); }
void OfflineAdService::showRewardedAd(const std::string& unitId) { show(AdFormat::Rewarded, unitId); }

// Starts one load for this format and unit. The outcome is decided when the delay ends, not when
// the load is asked for: with start-up taking 0.3 s, a load requested alongside it succeeds in
// this check after 0.5 s but fails after 0.2 s.
void OfflineAdService::load(AdFormat format, const std::string& unitId) {
    UnitState& state = units_[{format, unitId}];
    if (state != UnitState::Idle) return;  // already loading, or one is waiting to be shown
    state = UnitState::Loading;
    record(format, "load");
    after(latency(), [this, format, unitId] {
        UnitState& s = units_[{format, unitId}];
        if (s != UnitState::Loading) return;
        int error = 0;
        // The random draw comes last, so loads that fail for the other two reasons do not use up a
        // number from the seeded sequence.
        if (!initialized_)
            error = aderror::notInitialised;
        else if (unitId.empty())
            error = aderror::noUnit;
        else if (!chance(behaviour_.fillRate))
            error = aderror::noFill;
        // A failure returns the unit to idle, so the caller may ask again; unlike the banner,
        // nothing here retries.
        s = error ? UnitState::Idle : UnitState::Ready;
        notify(format, error ? AdEvent::LoadFailed : AdEvent::Loaded, {unitId, error});
    });
}

// Uses find() so that asking about an unknown unit does not create an entry for it.
bool OfflineAdService::ready(AdFormat format, const std::string& unitId) const {
    auto it = units_.find({format, unitId});
    return it != units_.end() && it->second == UnitState::Ready;
}

// Puts a loaded ad on screen, or queues DisplayFailed with the reason. The refusals come before
// any state changes, so a refused ad stays ready for a later attempt.
void OfflineAdService::show(AdFormat format, const std::string& unitId) {
    if (screen_ != Screen::None) {
        notify(format, AdEvent::DisplayFailed, {unitId, aderror::screenBusy});
        return;
    }
    if (!ready(format, unitId)) {
        notify(format, AdEvent::DisplayFailed, {unitId, aderror::notReady});
        return;
    }
    // A capped network keeps the loaded ad and declines to show it; rewarded videos the player
    // asked for are never capped.
    if (format == AdFormat::Interstitial && interstitialCapped()) {
        record(format, "capped");
        notify(format, AdEvent::DisplayFailed, {unitId, aderror::frequencyCapped});
        return;
    }
    // The cap is measured from the moment an interstitial opens, not from when it is closed.
    if (format == AdFormat::Interstitial) lastInterstitialAt_ = clock_;
    // The ad is used up as soon as it opens, so the next one for this unit can load while this one
    // is still on screen.
    units_[{format, unitId}] = UnitState::Idle;
    screen_ = format == AdFormat::Interstitial ? Screen::Interstitial : Screen::Rewarded;
    screenUnit_ = unitId;
    screenTime_ = 0;
    rewardEarned_ = false;
    if (screen_ == Screen::Interstitial) {
        // With no delay the close button is there at once and the countdown is hidden; otherwise
        // it is the other way round until tick() swaps them.
        interstitialClose_->setActive(behaviour_.closeDelay <= 0);
        interstitialCountdown_->object().parent()->setActive(behaviour_.closeDelay > 0);
        // Rounded up, so a delay of 2.4 s starts at "3" and the count does not show 0 while time
        // is left.
        interstitialCountdown_->setText(std::to_string(static_cast<int>(std::ceil(behaviour_.closeDelay))));
        interstitial_->setActive(true);
    } else {
        videoFrame_->setSprite("ads/video1");
        // Must match the picture set above, since tick() changes the picture only when this number
        // differs.
        videoFrameShown_ = 1;
        videoProgress_->fillAmount = 0;
        videoLabel_->setText("Reward in " + std::to_string(static_cast<int>(std::ceil(behaviour_.videoLength))));
        rewarded_->setActive(true);
    }
    freezeGame();
    notify(format, AdEvent::Displayed, {unitId});
    if (format == AdFormat::Rewarded) notify(format, AdEvent::RevenuePaid, {unitId});
}

std::string OfflineAdService::showing() const {
    switch (screen_) {
        case Screen::Interstitial: return "interstitial";
        case Screen::Rewarded: return "rewarded";
        case Screen::None: break;
    }
    return "";
}

// Returns false when no ad is up or an interstitial is still in its delay: with closeDelay 5, a
// call at 3.2 s is refused and one at 5 s closes it.
bool OfflineAdService::close() {
    if (screen_ == Screen::None) return false;
    if (screen_ == Screen::Interstitial && screenTime_ < behaviour_.closeDelay) return false;
    closeScreen();
    return true;
}

// Returns true whenever an ad was up, even if close() refused, so the result tells that an ad was
// there and not that it has gone.
bool OfflineAdService::back() {
    if (screen_ == Screen::None) return false;
    close();
    return true;
}

// Expects an ad to be up; the callers check that. The format is taken before screen_ is cleared,
// because Hidden is sent after it.
void OfflineAdService::closeScreen() {
    const AdFormat format = screen_ == Screen::Interstitial ? AdFormat::Interstitial : AdFormat::Rewarded;
    (screen_ == Screen::Interstitial ? interstitial_ : rewarded_)->setActive(false);
    screen_ = Screen::None;
    if (frozeGame_) {
        // The saved scale is put back only if the game is still stopped, so a scale set by other
        // code since the last tick is left alone.
        if (engine_.timeScale() == 0) engine_.setTimeScale(scaleBefore_);
        frozeGame_ = false;
    }
    notify(format, AdEvent::Hidden, {screenUnit_});
}

// Called when an ad opens and again on every tick it stays up. A game at scale 1 is saved as 1 and
// stopped; on later ticks the scale is 0 and the saved 1 is kept. A game already at 0 when the ad
// opens is saved as 0 and stays stopped afterwards.
void OfflineAdService::freezeGame() {
    if (!behaviour_.pauseGame) return;
    const float scale = engine_.timeScale();
    // A scene loaded while the ad is up resets the scale; the new scene's value is the one to restore.
    if (!frozeGame_ || scale != 0) scaleBefore_ = scale;
    frozeGame_ = true;
    engine_.setTimeScale(0);
}

// Reports the click and leaves the ad open.
void OfflineAdService::clicked() {
    if (screen_ == Screen::None) return;
    notify(screen_ == Screen::Interstitial ? AdFormat::Interstitial : AdFormat::Rewarded, AdEvent::Clicked,
           {screenUnit_});
}

// ---- the banner

void OfflineAdService::createBanner(const std::string& unitId, BannerPosition position) {
    // There is one banner for the life of the service: a second call is ignored, even with another
    // unit or position.
    if (bannerCreated_) return;
    bannerCreated_ = true;
    bannerUnit_ = unitId;
    bannerStrip_->localPosition.y = position == BannerPosition::BottomCenter ? kBannerCentreY : -kBannerCentreY;
    loadBanner();
}

// The unit is not looked at, as there is a single strip.
void OfflineAdService::setBannerBackgroundColor(const std::string&, Color color) { bannerBackground_->color = color; }

// May come before createBanner(): the wish is remembered, and the banner appears once it is
// created and loaded. After creation, calls for another unit are ignored.
void OfflineAdService::showBanner(const std::string& unitId) {
    if (bannerCreated_ && unitId != bannerUnit_) return;
    bannerWanted_ = true;
    updateBanner();
}

void OfflineAdService::hideBanner(const std::string& unitId) {
    if (bannerCreated_ && unitId != bannerUnit_) return;
    bannerWanted_ = false;
    updateBanner();
}

bool OfflineAdService::bannerVisible() const { return bannerVisible_; }

// Goes on until one load succeeds, then stays loaded, so hiding and showing the banner needs no
// new load. A banner created before start-up has finished can fail first and succeed on a later
// try.
void OfflineAdService::loadBanner() {
    if (bannerLoading_ || bannerLoaded_) return;
    bannerLoading_ = true;
    record(AdFormat::Banner, "load");
    after(latency(), [this] {
        // Cleared before the outcome is known, or the retry below would be turned away by the
        // guard at the top.
        bannerLoading_ = false;
        int error = 0;
        if (!initialized_)
            error = aderror::notInitialised;
        else if (bannerUnit_.empty())
            error = aderror::noUnit;
        else if (!chance(behaviour_.fillRate))
            error = aderror::noFill;
        if (error) {
            notify(AdFormat::Banner, AdEvent::LoadFailed, {bannerUnit_, error});
            after(kBannerRetry, [this] { loadBanner(); });  // a banner keeps trying by itself
            return;
        }
        bannerLoaded_ = true;
        notify(AdFormat::Banner, AdEvent::Loaded, {bannerUnit_});
        updateBanner();
    });
}

// Shows the strip when it is created, loaded and wanted, whichever comes last. The early return
// keeps repeated calls from reporting again, so revenue is counted once for each appearance;
// hiding and showing again counts anew.
void OfflineAdService::updateBanner() {
    const bool visible = bannerCreated_ && bannerLoaded_ && bannerWanted_;
    if (visible == bannerVisible_) return;
    bannerVisible_ = visible;
    bannerStrip_->setActive(visible);
    record(AdFormat::Banner, visible ? "visible" : "invisible");
    if (visible) notify(AdFormat::Banner, AdEvent::RevenuePaid, {bannerUnit_});
}

// ---- the clock and the notifications

void OfflineAdService::notify(AdFormat format, AdEvent event, AdInfo info) {
    // at() throws for an event that is not listed, so a new AdEvent needs an entry here.
    static const std::map<AdEvent, const char*> names = {
        {AdEvent::Loaded, "loaded"},         {AdEvent::LoadFailed, "load_failed"},
        {AdEvent::Displayed, "displayed"},   {AdEvent::Clicked, "clicked"},
        {AdEvent::Hidden, "hidden"},         {AdEvent::DisplayFailed, "display_failed"},
        {AdEvent::RevenuePaid, "revenue"},   {AdEvent::RewardEarned, "reward_earned"},
        {AdEvent::Expanded, "expanded"},     {AdEvent::Collapsed, "collapsed"}};
    json extra = json::object();
    if (info.errorCode) extra["error"] = info.errorCode;
    record(format, names.at(event), extra);
    after(0, [this, format, event, info = std::move(info)] { deliver(format, event, info); });
}

// Listeners are looked up at delivery, so one added after the event was queued still receives it.
// Each owner is checked just before its handler runs, because an earlier handler may have released
// it.
void OfflineAdService::deliver(AdFormat format, AdEvent event, const AdInfo& info) {
    auto it = listeners_.find({format, event});
    if (it == listeners_.end()) return;
    const auto listeners = it->second;  // a handler may subscribe more
    for (const auto& l : listeners)
        if (!l.owner.expired() && l.handler) l.handler(info);
}

void OfflineAdService::after(double seconds, std::function<void()> run) {
    calls_.after(seconds, std::move(run));
}

// The upper end is raised to the lower one if needed, because the distribution requires an ordered
// range.
double OfflineAdService::latency() {
    std::uniform_real_distribution<double> d(behaviour_.latencyMin, std::max(behaviour_.latencyMin, behaviour_.latencyMax));
    return d(random_);
}

// True with probability p: the draw lies in [0, 1), so 0.25 succeeds for about a quarter of them.
// At 0 or 1 the answer is certain and no random number is used, which affects what later draws
// from the same seed give.
bool OfflineAdService::chance(double p) {
    if (p >= 1) return true;
    if (p <= 0) return false;
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(random_) < p;
}

void OfflineAdService::setExtraParameter(const std::string& key, const std::string& value) {
    if (key != "games_played") return;
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    // The whole text must be a number: "12" gives 12 and "-3" gives 0, while "" and "12x" leave
    // the count unchanged.
    if (end != value.c_str() && *end == '\0') gamesPlayed_ = static_cast<int>(std::clamp(n, 0L, 1000000L));
}

// Two independent caps, each turned off by 0. With 3 free games, a count of 3 is still capped and
// 4 is not. With a 60 s cap, an ad opened at clock 100 blocks the next until 160. A negative last
// time means none has been shown.
bool OfflineAdService::interstitialCapped() const {
    if (behaviour_.interstitialFreeGames > 0 && gamesPlayed_ <= behaviour_.interstitialFreeGames) return true;
    return lastInterstitialAt_ >= 0 && behaviour_.interstitialCapSeconds > 0 &&
           clock_ - lastInterstitialAt_ < behaviour_.interstitialCapSeconds;
}

// Needs a dt that keeps running at time scale 0, since freezeGame() sets that scale and the
// countdown and video advance by dt. The ad on screen is updated before due calls run, so an ad
// opened by one of those calls starts counting on the next tick.
void OfflineAdService::tick(float dt) {
    calls_.advance(dt);
    // Runs whether or not an ad is up, as the interstitial cap is timed with it; a negative dt
    // cannot turn it back.
    clock_ += std::max(0.0f, dt);

    if (screen_ != Screen::None) {
        screenTime_ += std::max(0.0f, dt);
        // Repeated each tick so that the game stays stopped if something else has set the scale in
        // the meantime.
        freezeGame();
        if (screen_ == Screen::Interstitial) {
            const double left = behaviour_.closeDelay - screenTime_;
            if (left <= 0) {
                interstitialCountdown_->object().parent()->setActive(false);
                interstitialClose_->setActive(true);
            } else {
                interstitialCountdown_->setText(std::to_string(static_cast<int>(std::ceil(left))));
            }
        } else if (!rewardEarned_) {
            const double length = behaviour_.videoLength;
            // Picks picture 1 to 4 from the elapsed time: 0.9 s gives 2.25, cut to 2, so picture
            // 3; 1.7 s gives 4, which wraps round to picture 1.
            const int frame = static_cast<int>(screenTime_ / kVideoFrameTime) % 4 + 1;
            if (frame != videoFrameShown_) {
                videoFrameShown_ = frame;
                videoFrame_->setSprite("ads/video" + std::to_string(frame));
            }
            videoProgress_->fillAmount = static_cast<float>(std::min(1.0, screenTime_ / length));
            if (screenTime_ >= length) {
                // Stops this branch from running again, so the reward is sent once per showing.
                // The screen stays up with its last picture until it is closed.
                rewardEarned_ = true;
                videoLabel_->setText("Reward earned!");
                notify(AdFormat::Rewarded, AdEvent::RewardEarned, {screenUnit_});
            } else {
                videoLabel_->setText("Reward in " + std::to_string(static_cast<int>(std::ceil(length - screenTime_))));
            }
        }
    }

    // Only what was due before this tick runs now; what it schedules waits for the next frame.
    calls_.runDue();
}

void OfflineAdService::describe(Describer& d) {
    // True when at least one unit of the format is loaded, whatever its id.
    auto anyReady = [this](AdFormat f) {
        for (const auto& [key, state] : units_)
            if (key.first == f && state == UnitState::Ready) return true;
        return false;
    };
    d.field("initialized", initialized_);
    d.field("userId", userId_);
    d.field("showing", showing());
    d.field("interstitialReady", anyReady(AdFormat::Interstitial));
    d.field("rewardedReady", anyReady(AdFormat::Rewarded));
    d.field("bannerVisible", bannerVisible_);
    d.field("fillRate", behaviour_.fillRate);
    d.field("latencyMin", behaviour_.latencyMin);
    d.field("latencyMax", behaviour_.latencyMax);
    d.field("closeDelay", behaviour_.closeDelay);
    d.field("videoLength", behaviour_.videoLength);
    d.field("interstitialCapSeconds", behaviour_.interstitialCapSeconds);
    d.field("interstitialFreeGames", behaviour_.interstitialFreeGames);
    d.field("gamesPlayed", gamesPlayed_);
    d.field("interstitialCapped", interstitialCapped());
    d.method("close", [this](const MethodArgs&) { close(); });
    // Takes a whole percentage: 35 becomes 0.35 and 150 is cut to 1. Loads already under way are
    // affected too, as they read the rate when their delay ends.
    d.method("setFillRate", [this](const MethodArgs& a) { behaviour_.fillRate = std::clamp(a.i(0), 0, 100) / 100.0; });
}

}  // namespace platform
