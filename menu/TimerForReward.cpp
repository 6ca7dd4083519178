#include "menu/TimerForReward.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/Keys.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

namespace {

constexpr int kFadeOutTick = 20;
constexpr double kFadeSeconds = 3.0;

// The calendar moment stored beside the seconds left, or -1 when there is none (a first run, or a
// save from before the countdown ran on while the game was closed).
int64_t storedStamp(const char* key = data::keys::timeclock) {
    const std::string text = platform::prefs().getString(key);
    if (text.empty()) return -1;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' && v >= 0 ? v : -1;
}

// The latest calendar moment seen, now included: toggling the clock back and forth never brings
// a gift closer than a whole countdown after the last one paid.
int64_t latestClockSeen() { return std::max<int64_t>(platform::wallClock(), storedStamp(data::keys::clockseen)); }

// Seconds until the next gift may be paid by the latest clock seen, 0 when it may.
int secondsToNextPayment() {
    const int64_t paid = storedStamp(data::keys::giftpaid);
    if (paid < 0) return 0;
    return static_cast<int>(
        std::clamp<int64_t>(paid + TimerForReward::kGiftSeconds - latestClockSeen(), 0, TimerForReward::kGiftSeconds));
}

}  // namespace

void TimerForReward::awake() {
    checkWiring("menu", {{"timertxt", timertxt}, {"background", background}, {"giftButton", giftButton}});
}

int TimerForReward::storedRemaining() const {
    const int stored = platform::prefs().getInt(data::keys::timeleft);
    const int64_t at = storedStamp();
    // Without a stamp the stored seconds are a fresh start's: 10 or less begins a new countdown.
    if (at < 0) return std::max(stored <= 10 ? kGiftSeconds : std::min(stored, kGiftSeconds), secondsToNextPayment());
    // The time the game was away counts; a clock set back gives nothing back.
    const int64_t away = std::max<int64_t>(0, platform::wallClock() - at);
    const int left = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(stored) - away, 0, kGiftSeconds));
    return std::max(left, secondsToNextPayment());
}

void TimerForReward::stamp(int remaining) {
    platform::Store& p = platform::prefs();
    platform::StoreGroup group(p);
    p.setInt(data::keys::timeleft, remaining);
    p.setString(data::keys::timeclock, std::to_string(platform::wallClock()));
    p.setString(data::keys::clockseen, std::to_string(latestClockSeen()));
    group.commit();
}

void TimerForReward::start() {
    timeLeft = storedRemaining();
    stamp(timeLeft);
    col = background ? background->color : platform::Color{1, 1, 1, 1};
    temp = object().localPosition;
    alpha = 0;
    counter = 0;
    countdownstart = false;
    giftReady = false;
    if (giftButton) giftButton->enabled = false;
    applyColor();
    fadeIn_ = startRoutine(fadeIn().named("fadeIn"));
    if (timeLeft <= 0)
        becomeReady();
    else
        countdown_ = startRoutine(countdown().named("countdown"));
}

void TimerForReward::showTime() {
    if (!timertxt) return;
    const int m = timeLeft / 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", m / 60, m % 60, timeLeft % 60);
    timertxt->setText(buf);
}

platform::Routine TimerForReward::countdown() {
    while (timeLeft > 0) {
        co_await platform::seconds(1.0);
        --timeLeft;
        ++counter;
        showTime();
        if (timeLeft <= 0) {
            countdown_ = 0;
            becomeReady();
            co_return;
        }
        if (counter >= kFadeOutTick && !countdownstart) {
            countdownstart = true;
            fadeOut_ = startRoutine(fadeOut().named("fadeOut"));
        }
    }
}

void TimerForReward::becomeReady() {
    // The gift waits on screen until it is taken: no fade-out, no drift off the screen.
    giftReady = true;
    timeLeft = 0;
    if (fadeOut_) stopRoutine(fadeOut_);
    fadeOut_ = 0;
    countdownstart = false;
    if (alpha < 1 && !fadeIn_) fadeIn_ = startRoutine(fadeIn().named("fadeIn"));
    if (timertxt) timertxt->setText("Gift ready!");
    if (giftButton) giftButton->enabled = true;
}

void TimerForReward::Claim() {
    if (!giftReady) return;
    if (const int wait = secondsToNextPayment(); wait > 0) {
        // The clock was set back and forth: no whole countdown has passed since the last gift.
        platform::warn("menu", "gift countdown: the last gift was paid less than a countdown ago by the latest clock");
        giftReady = false;
        if (giftButton) giftButton->enabled = false;
        timeLeft = wait;
        stamp(timeLeft);
        showTime();
        countdown_ = startRoutine(countdown().named("countdown"));
        return;
    }
    platform::Store& p = platform::prefs();
    const int64_t paidAt = latestClockSeen();
    {
        // The tickets and the new countdown land together: a gift the disk refuses stays due.
        platform::StoreGroup group(p, platform::Unsaved::drop);
        p.setInt(data::keys::ticket, platform::addClamped(p.getCount(data::keys::ticket), reward));
        p.setInt(data::keys::timeleft, kGiftSeconds);
        p.setString(data::keys::timeclock, std::to_string(platform::wallClock()));
        p.setString(data::keys::giftpaid, std::to_string(paidAt));
        p.setString(data::keys::clockseen, std::to_string(paidAt));
        if (!group.commit()) {
            platform::warn("menu", "gift countdown: the gift could not be stored; it stays due");
            return;
        }
    }
    giftReady = false;
    if (giftButton) giftButton->enabled = false;
    timeLeft = kGiftSeconds;
    counter = 0;
    showTime();
    if (auto* m = MenuManager::menuManager) {
        m->UpdateValues();
        m->ShowPrize("ui/ticket", "+ " + std::to_string(reward) + " tickets");
    }
    countdown_ = startRoutine(countdown().named("countdown"));
}

platform::Routine TimerForReward::fadeIn() {
    while (alpha < 1) {
        co_await platform::seconds(0.01);
        alpha += platform::deltaTime() / static_cast<float>(kFadeSeconds);
        if (alpha >= 1) alpha = 1;
        applyColor();
    }
    fadeIn_ = 0;
}

platform::Routine TimerForReward::fadeOut() {
    while (alpha > 0) {
        co_await platform::seconds(0.01);
        alpha -= platform::deltaTime() / static_cast<float>(kFadeSeconds);
        if (alpha <= 0) object().destroy();
        applyColor();
    }
}

void TimerForReward::applyColor() {
    col.a = std::max(alpha, 0.0f);
    if (background) background->color = col;
    if (timertxt) timertxt->color = col;
}

void TimerForReward::fixedUpdate() {
    if (giftReady) return;
    temp.y += speed * object().engine().fixedDeltaTime();
    object().localPosition = temp;
}

void TimerForReward::onApplicationPause(bool paused) {
    if (paused || giftReady || timeLeft <= 0) return;
    // Time spent away from the screen counts as it would with the menu closed.
    const int remaining = storedRemaining();
    if (remaining >= timeLeft) return;
    timeLeft = remaining;
    showTime();
    if (timeLeft > 0) return;
    if (countdown_) stopRoutine(countdown_);
    countdown_ = 0;
    becomeReady();
}

void TimerForReward::describe(platform::Describer& d) {
    d.field("timertxt", timertxt ? timertxt->text() : std::string());
    d.field("speed", speed);
    d.field("timeLeft", timeLeft);
    d.field("counter", counter);
    d.field("countdownstart", countdownstart);
    d.field("col", col);
    d.field("alpha", alpha);
    d.field("temp", temp);
    d.field("reward", reward);
    d.field("giftReady", giftReady);
    d.method("Claim", [this](const platform::MethodArgs&) { Claim(); });
}

}  // namespace menu
