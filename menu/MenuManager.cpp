/*
 * Runs the menu screen: fills the store on a first run, keeps the counters in step with it, and
 * opens, closes and times panels and popups. Most panels open through openOver, which closes the
 * others first and puts the smock overlay behind the new one. Rewards paid here are written to the
 * store before their popup is filled in. Popups and toasts are closed later by routines whose ids
 * are kept, so that a newer popup can cancel an older close. The order in start matters: the store
 * is settled and seeded before the counters read it.
 */
#include "menu/MenuManager.hpp"

#include <algorithm>
#include <iterator>

#include "data/GameREquirements.hpp"
#include "data/Keys.hpp"
#include "data/Statistics.hpp"
#include "data/Wallet.hpp"
#include "menu/DailyBonus.hpp"
#include "platform/core/Math.hpp"

#include "audio/AudioManager.hpp"
#include "flow/adsmanager.hpp"
#include "platform/app/App.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

MenuManager* MenuManager::menuManager = nullptr;
// Static, so the start-up notice is shown once per run of the program and not on each visit of the
// menu.
bool MenuManager::noticeShown_ = false;

namespace {

// Used both for a popup's display time and for newgift's wait before its interstitial, so the two
// stay in step when it is changed.
constexpr double kUnlockSeconds = 2.5;
constexpr double kAnnounceSeconds = 1.5;
constexpr double kWheelDelay = 2.0;
constexpr double kGiftDelay = 0.2;

// The space and the parentheses belong to the resource name: 6 gives "trophy/trophy (6)".
std::string trophyPath(int n) { return "trophy/trophy (" + std::to_string(n) + ")"; }

// Looked up on each call and tested for null by the callers, so the menu also works without an
// audio object.
audio::AudioManager* sound() { return audio::AudioManager::instance; }
flow::adsmanager* ads() { return flow::adsmanager::instance; }

}  // namespace

// Registers the first live controller. The alive test lets a new menu replace a pointer left by a
// controller that is already gone. A second live one is only marked here, and start removes it.
void MenuManager::awake() {
    checkWiring("menu", {{"shop_panel", shop_panel}, {"setting_panel", setting_panel}, {"smock", smock},
                         {"treasure_panel", treasure_panel}, {"wheel_panel", wheel_panel}, {"Gift_panel", Gift_panel},
                         {"unlocked_panel", unlocked_panel}, {"unlocked_ticket", unlocked_ticket},
                         {"freelevel_panel", freelevel_panel}, {"Challenges_panel", Challenges_panel},
                         {"island_panl", island_panl}, {"announcement_panel", announcement_panel},
                         {"unlocked_avatar", unlocked_avatar}, {"level_text", level_text}, {"ticket_text", ticket_text},
                         {"coin_text", coin_text}, {"unlocked_text", unlocked_text},
                         {"unlocked_ticket_text", unlocked_ticket_text}, {"announcment_text", announcment_text},
                         {"level_lever", level_lever}});
    if (menuManager == nullptr || !menuManager->alive()) {
        menuManager = this;
    } else {
        duplicate_ = true;
    }
}

void MenuManager::start() {
    // A game the program did not see end (killed, closed) counts as lost before anything is shown.
    data::Statistics::settleOpenGame();
    // Must come before UpdateValues, so that a first run already shows its 3000 tickets and 300
    // coins.
    seed();
    // The stored progress is held between 0 and 1, so a value of 1.3 fills the bar completely and
    // no further.
    if (level_lever) level_lever->fillAmount = platform::clamp01(platform::prefs().getFloat(data::keys::levelProgress));
    hide(smock);
    closeAll();
    UpdateValues();
    wheelUnlocked();
    offerDailyBonus();
    // Stays false until the routine's one-second wait is over. Shop_Panel reads it to tell whether
    // the banner and the music can still be called off.
    adsAndMusicDone_ = false;
    adsAndMusic_ = startRoutine(adsandmusic().named("adsandmusic"));

    const std::string& notice = platform::startupNotice();
    if (!noticeShown_ && !notice.empty()) {
        noticeShown_ = true;
        announce(notice, noticeSeconds);
    }
    // A second controller has run its start-up like the first; now it goes, at the end of the frame.
    if (duplicate_) destroySelf();
}

void MenuManager::onDestroy() {
    // A duplicate that leaves must not unregister the controller that was there first.
    if (menuManager == this) menuManager = nullptr;
}

// Either writes the whole first-run set or pays a returning player 100 coins, never both. It runs
// from start, so the coins come with each start of the menu, not just with each launch.
void MenuManager::seed() {
    platform::Store& p = platform::prefs();
    // A first run finds none of the first-run values: one that cannot be read (a damaged row
    // reads as absent) must not cost the player the rest of the save.
    namespace k = data::keys;
    // These are the same eleven keys that are written below, so keep the two lists in step. One
    // present key is enough: a save that holds only "coin" still counts as a returning player and
    // is not overwritten.
    static const char* const firstRunKeys[] = {k::userName, k::level,  k::score, k::highScore,
                                               k::trophy,   k::avatar, k::ticket, k::coin,
                                               k::time,     k::bingos, k::pryze};
    if (std::any_of(std::begin(firstRunKeys), std::end(firstRunKeys), [&p](const char* k) { return p.hasKey(k); })) {
        // A player who left with 300 coins comes back to 400, while a first run skips this branch
        // and begins at 300.
        data::wallet::receive(p, 100);
        return;
    }
    // The first-run values land together, so a crash halfway cannot leave "level" without tickets.
    platform::StoreGroup g(p);
    p.setString(data::keys::userName, "User name");
    p.setInt(data::keys::level, 0);
    p.setInt(data::keys::score, 0);
    p.setInt(data::keys::highScore, 0);
    p.setInt(data::keys::trophy, 5);
    p.setInt(data::keys::avatar, 5);
    p.setInt(data::keys::ticket, 3000);
    p.setInt(data::keys::coin, 300);
    p.setInt(data::keys::time, 120);
    p.setInt(data::keys::bingos, 1);
    p.setInt(data::keys::pryze, 1);
    g.commit();
}

// Like hide, it accepts null, which lets closeAll, openOver and the popups work with panels the
// scene has not set.
void MenuManager::show(platform::Object* o) {
    if (o) o->setActive(true);
}

void MenuManager::hide(platform::Object* o) {
    if (o) o->setActive(false);
}

// Reads the store at the moment of the call and is not told of later changes, so code that pays or
// spends has to call it afterwards, as Rewardunlock does.
void MenuManager::UpdateValues() {
    const platform::Store& p = platform::prefs();
    // The counter names the level the player is on, as the island panel does.
    if (level_text)
        level_text->setText(std::to_string(data::GameREquirements::shownLevel(p.getCount(data::keys::level))));
    if (ticket_text) ticket_text->setText(std::to_string(p.getCount(data::keys::ticket)));
    if (coin_text) {
        coin_text->setText(std::to_string(p.getCount(data::keys::coin)));
        // A refresh also ends a refusal's red at once, without waiting for the announcement to
        // close.
        coin_text->color = coinColor;
    }
}

// Leaves out the announcement panel and the ticket popup, which have timed closes of their own and
// so outlive a change of panel. A new panel must be added here and in openPanel.
void MenuManager::closeAll() {
    hide(unlocked_panel);
    hide(setting_panel);
    hide(smock);
    hide(treasure_panel);
    hide(shop_panel);
    hide(wheel_panel);
    hide(Gift_panel);
    hide(Challenges_panel);
    hide(freelevel_panel);
    hide(island_panl);
    hide(map_panel);
    hide(collection_panel);
    hide(classic_panel);
    hide(island_path);
    hide(power_panel);
    hide(quit_panel);
    hide(daily_panel);
    hide(stats_panel);
}

// The overlay is shown after closeAll because closeAll hides it too.
void MenuManager::openOver(platform::Object* panel) {
    closeAll();
    show(smock);
    show(panel);
}

void MenuManager::TresurePanel() {
    openOver(treasure_panel);
    const int n = platform::prefs().getCount(data::keys::trophy);
    if (trophy_text) trophy_text->setText(std::to_string(n));
    // The count doubles as the picture's number: 5 trophies show "trophy/trophy (5)", the newest
    // one. With none, the sprite is emptied so that no earlier picture stays.
    if (trophy_image) {
        if (n > 0)
            trophy_image->setSprite(trophyPath(n));
        else
            trophy_image->sprite = {};
    }
}

void MenuManager::GiftPanel() { openOver(Gift_panel); }
void MenuManager::FreeLevel() { openOver(freelevel_panel); }
void MenuManager::Challenges() { openOver(Challenges_panel); }
void MenuManager::Islands() { openOver(island_panl); }
void MenuManager::MapPanel() { openOver(map_panel); }
void MenuManager::CollectionPanel() { openOver(collection_panel); }
void MenuManager::Classic() { openOver(classic_panel); }
void MenuManager::IslandPath() { openOver(island_path); }
void MenuManager::PowerPanel() { openOver(power_panel); }
void MenuManager::DailyPanel() { openOver(daily_panel); }
void MenuManager::StatsPanel() { openOver(stats_panel); }

void MenuManager::offerDailyBonus() {
    // A won game's prize wheel comes first; the bonus waits for the next visit of the menu.
    if (!daily_panel) return;
    auto* calendar = daily_panel->get<DailyBonus>();
    // Refreshed before the tests below, so the calendar is also up to date when no bonus is
    // offered and the player opens it by hand.
    if (calendar) calendar->Refresh();
    if (platform::prefs().getInt(data::keys::gift) == 1) return;
    if (DailyBonus::offer()) DailyPanel();
}

void MenuManager::onApplicationPause(bool paused) {
    // Back on the screen after midnight: the new day's bonus is offered, over nothing else.
    if (paused || !daily_panel || openPanel() || (quit_panel && quit_panel->activeSelf())) return;
    offerDailyBonus();
}

// The quit panel is left out because the callers handle it themselves: onBack answers it with
// QuitNo, and onApplicationPause tests it separately. A panel missing from this list would make
// the back key ask to quit while it is open.
platform::Object* MenuManager::openPanel() const {
    for (platform::Object* o : {unlocked_panel, setting_panel, treasure_panel, shop_panel, wheel_panel, Gift_panel,
                                Challenges_panel, freelevel_panel, island_panl, map_panel, collection_panel,
                                classic_panel, island_path, daily_panel, stats_panel, power_panel})
        if (o && o->activeSelf()) return o;
    return nullptr;
}

void MenuManager::Shop_Panel() {
    openOver(shop_panel);
    // Within the first second the banner and the music of this visit are given up.
    if (!adsAndMusicDone_) {
        stopRoutine(adsAndMusic_);
        // Marked as done so that a second opening of the shop does not stop the same routine
        // again.
        adsAndMusicDone_ = true;
    }
    // Closes already pending still hide their own popup but leave the shop open. The wheel
    // opening, the trophy gift and the announcement's close go on: stopping them would lose
    // an earned prize or leave a toast on screen for good.
    ++shopOpenings_;
    if (auto* a = sound()) a->Swipe();
}

void MenuManager::Setting_Panel() {
    closeAll();
    show(setting_panel);
    // The sliders moved by toggleState raise change events that must not be written back;
    // every change the player makes afterwards is passed on.
    mutedely = false;
    musicdelay = false;
    // The sliders are set once per visit and afterwards keep the positions the player gave them.
    // Without an audio object the flag stays false, so the next opening tries again.
    if (!firstAudioShow) {
        if (auto* a = sound()) {
            a->toggleState();
            firstAudioShow = true;
        }
    }
    // The two flags are false only while this call runs, so they hold back events raised inside
    // toggleState, not ones delivered later.
    mutedely = true;
    musicdelay = true;
    show(smock);
}

void MenuManager::muteEffects() {
    if (mutedely)
        if (auto* a = sound()) a->muteEffects();
    // Swallows a single event: a call that finds the flag false is ignored, and the one after it
    // is passed on. muteMusic works the same way with its own flag.
    mutedely = true;
}

void MenuManager::muteMusic() {
    if (musicdelay)
        if (auto* a = sound()) a->muteMusic();
    musicdelay = true;
}

// Nothing is paid here, as x only goes to the ad object. When there is none, the player gets the
// apology instead of a button that does nothing.
void MenuManager::CheckReward(int x) {
    if (auto* a = ads())
        a->showReward(x);
    else
        REwardNotREAdy();
}

void MenuManager::REwardNotREAdy() {
    Announnce("sorry ! no video available for the moment ,please try  again later");
}

// Type 3 pays 100 coins; types 1 and 2 both pay one trophy and differ only in the caption. Other
// values change nothing in the store. The counters are not refreshed here, which is why
// Rewardunlock wraps this call.
void MenuManager::UnlockedSet(int z) {
    // Hiding and showing again plays the panel's appearance for every reward.
    hide(unlocked_panel);
    show(unlocked_panel);
    auto& res = object().engine().resources();
    switch (z) {
        case 3: {
            xt = res.sprite("trophy/coin");
            data::wallet::receive(platform::prefs(), 100);
            if (unlocked_text) unlocked_text->setText("Coins Won");
            if (unlocked_detail) unlocked_detail->setText("+100 coins");
            break;
        }
        case 2:
        case 1: {
            // The gift is the trophy it shows: one more, pictured as the next trophy, as the wheel's
            // trophy gift pays it.
            platform::Store& p = platform::prefs();
            const int n = platform::addClamped(p.getInt(data::keys::trophy), 1);
            p.setInt(data::keys::trophy, n);
            xt = res.sprite(trophyPath(n));
            if (unlocked_text) unlocked_text->setText(z == 2 ? "congrat" : "new gift");
            if (unlocked_detail) unlocked_detail->setText(trophyName(n));
            // Requested while the panel is still up, unlike newgift, which waits out the display
            // time first.
            if (auto* a = ads()) a->ShowInterstitial();
            break;
        }
        default:
            break;
    }
    if (unlocked_avatar) unlocked_avatar->sprite = xt;
    if (auto* a = sound()) a->Rewad();
    scheduleClose(unlocked_panel);
}

std::string MenuManager::trophyName(int n) { return "Trophy " + std::to_string(n); }

// Pays nothing: the caller must have stored the prize already, as newgift does.
void MenuManager::ShowPrize(const std::string& picture, const std::string& caption, const std::string& detail) {
    hide(unlocked_panel);
    show(unlocked_panel);
    if (unlocked_avatar) unlocked_avatar->setSprite(picture);
    if (unlocked_text) unlocked_text->setText(caption);
    // Written on every call, so the line of an earlier prize does not stay under the new caption.
    if (unlocked_detail) unlocked_detail->setText(detail);
    if (auto* a = sound()) a->Rewad();
    scheduleClose(unlocked_panel);
}

void MenuManager::Rewardunlock(int s) {
    // Pays before the counters are read: with 300 coins and type 3, the counter then shows 400.
    UnlockedSet(s);
    UpdateValues();
}

// Returns at once. The trophy is paid 0.2 seconds later inside newgift, and until then "gift" is
// still set.
void MenuManager::wheelreward() { startRoutine(newgift().named("newgift")); }

// Only displays k and leaves the store alone, so 500 reads "+ 500" whether or not the ticket
// counter has been refreshed.
void MenuManager::ticketUnlocked(int k) {
    hide(unlocked_ticket);
    show(unlocked_ticket);
    if (unlocked_ticket_text) unlocked_ticket_text->setText("+ " + std::to_string(k));
    if (auto* a = sound()) a->Unock();
    scheduleClose(unlocked_ticket);
}

void MenuManager::noCoin(const std::string& why) {
    refuse(why);
    // Shown directly and not through Shop_Panel, so the panel in which the player was refused
    // stays open.
    show(shop_panel);
}

void MenuManager::refuse(const std::string& why) {
    if (coin_text) coin_text->color = red;
    if (auto* a = sound()) a->Wrong();
    // Replaces any pending announcement close, so the timer of an earlier refusal cannot take the
    // red away while this reason is still on screen.
    Announnce(why);
}

void MenuManager::Announnce(const std::string& x) { announce(x, kAnnounceSeconds); }

void MenuManager::announce(const std::string& x, double wait) {
    show(announcement_panel);
    if (announcment_text) announcment_text->setText(x);
    // A newer announcement gets its full time instead of being cut short by an older close.
    if (announceClose_) stopRoutine(announceClose_);
    // With toasts at 0 and 1.0 seconds, the second closes at 2.5; the first one's close would have
    // hidden it at 1.5.
    announceClose_ = startRoutine(announmentClose(wait).named("announmentClose"));
}

// Each press takes back one step: first the quit question, then an open panel, and only then does
// it ask to quit. Every path returns true.
bool MenuManager::onBack() {
    if (quit_panel && quit_panel->activeSelf()) {
        QuitNo();
        return true;
    }
    if (openPanel()) {
        closeAll();
        return true;
    }
    // Nothing open: a single stray key never ends the program; it asks first, and says so when
    // quitting now would lose what the disk has not taken yet.
    if (quit_message) {
        platform::Store& store = platform::prefs();
        // The retry runs only when something is pending, and the warning appears only if that
        // retry fails as well.
        const bool unsaved = store.hasPending() && !store.retryPending();
        quit_message->setText(unsaved ? kQuitUnsaved : "Come back soon!");
    }
    show(smock);
    show(quit_panel);
    return true;
}

void MenuManager::QuitYes() { object().engine().requestQuit(); }

// Hiding these two is enough, since onBack asks the question only when no other panel is open.
void MenuManager::QuitNo() {
    hide(quit_panel);
    hide(smock);
}

void MenuManager::wheelUnlocked() {
    // "gift" stays set until the trophy is paid, so a menu left before the spin opens it again.
    if (platform::prefs().getInt(data::keys::gift) == 1) startRoutine(smallDelay().named("smallDelay"));
}

// The ticket popup has its own slot and other panels share unlockClose_, so a reward does not
// cancel the ticket popup's close. A reward shown at 0 and again at 2 seconds closes at 4.5, not
// at 2.5.
void MenuManager::scheduleClose(platform::Object* panel) {
    if (!panel) return;
    // One pending close per popup: showing it again restarts its time.
    uint64_t& pending = panel == unlocked_ticket ? ticketClose_ : unlockClose_;
    // Zero means that no close was started yet. The id is not reset when a close ends, so
    // stopRoutine can also be given one that has finished.
    if (pending) stopRoutine(pending);
    pending = startRoutine(UnlockClose(panel).named("UnlockClose"));
}

platform::Routine MenuManager::adsandmusic() {
    co_await platform::seconds(1.0);
    adsAndMusicDone_ = true;
    if (auto* a = ads()) a->showBanner();
    if (auto* a = sound()) a->musics();
}

platform::Routine MenuManager::smallDelay() {
    co_await platform::seconds(kWheelDelay);
    // Uses show and not openOver, so a panel opened during the two seconds stays open under the
    // wheel.
    show(smock);
    show(wheel_panel);
}

platform::Routine MenuManager::UnlockClose(platform::Object* panel) {
    // Taken before the wait and compared after it. If the shop opens meanwhile, the count goes
    // from 0 to 1 and only this popup is hidden; if not, closeAll also shuts other panels opened
    // during the wait.
    const int openings = shopOpenings_;
    co_await platform::seconds(kUnlockSeconds);
    // Needed besides closeAll, which does not cover the ticket popup.
    hide(panel);
    if (openings == shopOpenings_) closeAll();
}

platform::Routine MenuManager::newgift() {
    co_await platform::seconds(kGiftDelay);
    platform::Store& p = platform::prefs();
    // Read after the delay, so a trophy paid meanwhile is counted. From 5, n is 6, and the same
    // number is stored, pictured and named "Trophy 6".
    const int n = platform::addClamped(p.getCount(data::keys::trophy), 1);
    {
        // The trophy and the end of the prize-wheel opening land together.
        platform::StoreGroup group(p);
        p.setInt(data::keys::trophy, n);
        // wheelUnlocked and offerDailyBonus both test this value: once it is 0, the wheel no
        // longer reopens and the daily bonus is no longer held back.
        p.setInt(data::keys::gift, 0);
        group.commit();
    }
    ShowPrize(trophyPath(n), "congrat", trophyName(n));
    co_await platform::seconds(kUnlockSeconds);
    // The wait equals the popup's display time, so the ad is requested about when the prize leaves
    // the screen.
    if (auto* a = ads()) a->ShowInterstitial();
}

platform::Routine MenuManager::announmentClose(double wait) {
    co_await platform::seconds(wait);
    hide(announcement_panel);
    // A refusal's red coin counter goes back to normal with the announcement that explained it.
    if (coin_text) coin_text->color = coinColor;
}

// The names are plain strings that the compiler does not compare with the members, so renaming a
// member leaves its string unchanged. The lambdas capture this and must not be called after the
// controller is gone.
void MenuManager::describe(platform::Describer& d) {
    d.field("shop_panel", shop_panel);
    d.field("setting_panel", setting_panel);
    d.field("smock", smock);
    d.field("treasure_panel", treasure_panel);
    d.field("wheel_panel", wheel_panel);
    d.field("Gift_panel", Gift_panel);
    d.field("unlocked_panel", unlocked_panel);
    d.field("unlocked_ticket", unlocked_ticket);
    d.field("freelevel_panel", freelevel_panel);
    d.field("Challenges_panel", Challenges_panel);
    d.field("island_panl", island_panl);
    d.field("announcement_panel", announcement_panel);
    d.field("unlocked_avatar", unlocked_avatar);
    d.field("level_text", level_text);
    d.field("ticket_text", ticket_text);
    d.field("coin_text", coin_text);
    d.field("unlocked_text", unlocked_text);
    d.field("unlocked_ticket_text", unlocked_ticket_text);
    d.field("unlocked_detail", unlocked_detail);
    d.field("announcment_text", announcment_text);
    d.field("red", red);
    d.field("mutedely", mutedely);
    d.field("musicdelay", musicdelay);
    d.field("firstAudioShow", firstAudioShow);
    d.field("level_lever", level_lever);
    // Until a reward sets a picture, xt is empty, and the test avoids reading a path through it.
    d.field("xt", xt ? xt->path : std::string());
    d.field("coinColor", coinColor);
    d.field("trophy_text", trophy_text);
    d.field("trophy_image", trophy_image);
    d.field("noticeSeconds", noticeSeconds);
    d.field("quit_panel", quit_panel);
    d.field("quit_message", quit_message);
    d.field("map_panel", map_panel);
    d.field("power_panel", power_panel);
    d.field("collection_panel", collection_panel);
    d.field("classic_panel", classic_panel);
    d.field("island_path", island_path);
    d.field("daily_panel", daily_panel);
    d.field("stats_panel", stats_panel);

    d.method("UpdateValues", [this](const platform::MethodArgs&) { UpdateValues(); });
    d.method("closeAll", [this](const platform::MethodArgs&) { closeAll(); });
    d.method("Setting_Panel", [this](const platform::MethodArgs&) { Setting_Panel(); });
    d.method("TresurePanel", [this](const platform::MethodArgs&) { TresurePanel(); });
    d.method("GiftPanel", [this](const platform::MethodArgs&) { GiftPanel(); });
    d.method("Shop_Panel", [this](const platform::MethodArgs&) { Shop_Panel(); });
    d.method("FreeLevel", [this](const platform::MethodArgs&) { FreeLevel(); });
    d.method("Challenges", [this](const platform::MethodArgs&) { Challenges(); });
    d.method("Islands", [this](const platform::MethodArgs&) { Islands(); });
    d.method("MapPanel", [this](const platform::MethodArgs&) { MapPanel(); });
    d.method("PowerPanel", [this](const platform::MethodArgs&) { PowerPanel(); });
    d.method("CollectionPanel", [this](const platform::MethodArgs&) { CollectionPanel(); });
    d.method("Classic", [this](const platform::MethodArgs&) { Classic(); });
    d.method("IslandPath", [this](const platform::MethodArgs&) { IslandPath(); });
    d.method("DailyPanel", [this](const platform::MethodArgs&) { DailyPanel(); });
    d.method("StatsPanel", [this](const platform::MethodArgs&) { StatsPanel(); });
    d.method("muteEffects", [this](const platform::MethodArgs&) { muteEffects(); });
    d.method("muteMusic", [this](const platform::MethodArgs&) { muteMusic(); });
    d.method("CheckReward", [this](const platform::MethodArgs& a) { CheckReward(a.i(0)); });
    d.method("REwardNotREAdy", [this](const platform::MethodArgs&) { REwardNotREAdy(); });
    d.method("UnlockedSet", [this](const platform::MethodArgs& a) { UnlockedSet(a.i(0)); });
    d.method("Rewardunlock", [this](const platform::MethodArgs& a) { Rewardunlock(a.i(0)); });
    d.method("wheelreward", [this](const platform::MethodArgs&) { wheelreward(); });
    d.method("ticketUnlocked", [this](const platform::MethodArgs& a) { ticketUnlocked(a.i(0)); });
    d.method("noCoin", [this](const platform::MethodArgs& a) {
        const std::string why = a.s(0);
        // The lambda always passes an argument, so noCoin's default cannot apply. The same text is
        // repeated here for an empty reason and should match the header's.
        noCoin(why.empty() ? "not enough tickets" : why);
    });
    d.method("Announnce", [this](const platform::MethodArgs& a) { Announnce(a.s(0)); });
    d.method("refuse", [this](const platform::MethodArgs& a) { refuse(a.s(0)); });
    d.method("wheelUnlocked", [this](const platform::MethodArgs&) { wheelUnlocked(); });
    d.method("QuitYes", [this](const platform::MethodArgs&) { QuitYes(); });
    d.method("QuitNo", [this](const platform::MethodArgs&) { QuitNo(); });
}

}  // namespace menu
