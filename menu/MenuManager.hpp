#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Resources.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Image;
class Object;
class Text;
}  // namespace platform

namespace menu {

// The menu controller: first-run values and the return bonus, counters, panels, rewards, the
// ticket popup, refusals and announcements.
// Its class and member names are the game's own and stay as they are.
class MenuManager : public platform::Component {
public:
    BINGO_COMPONENT(MenuManager)

    // The registered menu controller, or nullptr.
    static MenuManager* menuManager;

    // The ticket shop panel.
    platform::Object* shop_panel = nullptr;
    // The settings panel with the two volume sliders.
    platform::Object* setting_panel = nullptr;
    // The dimming overlay shown behind an open panel.
    platform::Object* smock = nullptr;
    // The treasure panel: the trophy collection and a video for a treasure.
    platform::Object* treasure_panel = nullptr;
    // The prize wheel panel.
    platform::Object* wheel_panel = nullptr;
    // The gift panel: a video for a surprise gift.
    platform::Object* Gift_panel = nullptr;
    // The unlock panel, which shows a won reward.
    platform::Object* unlocked_panel = nullptr;
    // The ticket popup, which shows the tickets just bought.
    platform::Object* unlocked_ticket = nullptr;
    // The free game panel.
    platform::Object* freelevel_panel = nullptr;
    // The challenge game panel.
    platform::Object* Challenges_panel = nullptr;
    // The island game panel.
    platform::Object* island_panl = nullptr;
    // The announcement panel (a short toast).
    platform::Object* announcement_panel = nullptr;
    // The picture on the unlock panel.
    platform::Image* unlocked_avatar = nullptr;
    // The level counter.
    platform::Text* level_text = nullptr;
    // The ticket counter.
    platform::Text* ticket_text = nullptr;
    // The coin counter.
    platform::Text* coin_text = nullptr;
    // The caption on the unlock panel.
    platform::Text* unlocked_text = nullptr;
    // The caption of the ticket popup.
    platform::Text* unlocked_ticket_text = nullptr;
    // The text of the announcement panel.
    platform::Text* announcment_text = nullptr;
    // Colour of the coin counter after a refused purchase or entry.
    platform::Color red{1, 0.36f, 0.36f, 1};
    // True while the effects slider's changes are passed on to the audio object.
    bool mutedely = false;
    // True while the music slider's changes are passed on to the audio object.
    bool musicdelay = false;
    // True once the settings panel has been opened in this visit.
    bool firstAudioShow = false;
    // The level progress bar (a filled image).
    platform::Image* level_lever = nullptr;
    // The picture the last reward of this visit showed.
    platform::Sprite xt;

    // Colour the coin counter has while nothing is refused; UpdateValues brings it back.
    platform::Color coinColor{1, 1, 1, 1};
    // The trophy count on the treasure panel, refreshed when the panel opens.
    platform::Text* trophy_text = nullptr;
    // The newest trophy on the treasure panel, refreshed when the panel opens.
    platform::Image* trophy_image = nullptr;
    // How long the store's start-up notice stays on screen, in seconds; it is longer than a toast.
    float noticeSeconds = 5.0f;

    // Rewrites the level, ticket and coin counters from the store.
    void UpdateValues();
    // Hides every panel and the dimming overlay.
    void closeAll();
    // Opens the settings panel and sets its sliders from the stored volumes on the first opening.
    void Setting_Panel();
    // Opens the treasure panel.
    void TresurePanel();
    // Opens the gift panel.
    void GiftPanel();
    // Opens the ticket shop over the overlay, keeping it from being closed by closes already pending.
    void Shop_Panel();
    // Opens the free game panel.
    void FreeLevel();
    // Opens the challenge game panel.
    void Challenges();
    // Opens the island game panel.
    void Islands();
    // The effects slider moved: passes the change on to the audio object.
    void muteEffects();
    // The music slider moved: passes the change on to the audio object.
    void muteMusic();
    // Asks the ad service for a rewarded video of reward type x.
    void CheckReward(int x);
    // Announces that no video is available.
    void REwardNotREAdy();
    // Pays and shows reward type z on the unlock panel.
    void UnlockedSet(int z);
    // Pays and shows reward type s, then refreshes the counters, as a watched video does.
    void Rewardunlock(int s);
    // Starts the trophy gift after a spin of the prize wheel.
    void wheelreward();
    // Shows a prize already paid on the unlock panel: its picture, caption and the line that names
    // it, with the reward sound.
    void ShowPrize(const std::string& picture, const std::string& caption, const std::string& detail = "");
    // Set by the menu scene: the unlock panel's line under the caption that names the prize
    // ("Trophy 6"); may be null.
    platform::Text* unlocked_detail = nullptr;
    // What the unlock panel calls trophy n.
    static std::string trophyName(int n);
    // Set by the menu scene: the map shop and the collection panel; may be null.
    platform::Object* map_panel = nullptr;
    platform::Object* collection_panel = nullptr;
    // Set by the menu scene: the Classic game panel and the island path; may be null.
    platform::Object* classic_panel = nullptr;
    platform::Object* island_path = nullptr;
    // Set by the menu scene: the daily bonus calendar and the player's statistics; may be null.
    platform::Object* daily_panel = nullptr;
    platform::Object* stats_panel = nullptr;
    // Opens the daily bonus calendar.
    void DailyPanel();
    // Opens the player's statistics.
    void StatsPanel();
    // Opens the daily bonus calendar when today's bonus waits and has not been offered yet today.
    void offerDailyBonus();
    // Coming back to the screen on a new day offers that day's bonus.
    void onApplicationPause(bool paused) override;
    // Opens the island path, whose reached islands open the island game panel.
    void IslandPath();
    // Opens the map shop.
    void MapPanel();
    // Set by the menu scene: the power-up shop; may be null.
    platform::Object* power_panel = nullptr;
    // Opens the power-up shop.
    void PowerPanel();
    // Opens the collection panel (avatars and trophies).
    void CollectionPanel();
    // Opens the Classic game panel.
    void Classic();
    // Shows the ticket popup for k tickets just bought.
    void ticketUnlocked(int k);
    // Refuses a purchase or an entry the player cannot pay for, saying why: short of tickets for a
    // game, short of coins for the shop.
    void noCoin(const std::string& why = "not enough tickets");
    // The refusal itself, without the ticket shop: the coin counter turns red, the refusal sound
    // plays and why is announced. The map shop uses it, since tickets buy no maps.
    void refuse(const std::string& why);
    // Shows x on the announcement panel for 1.5 seconds.
    void Announnce(const std::string& x);
    // Set by the menu scene: the panel that asks "Quit the game?"; may be null.
    platform::Object* quit_panel = nullptr;
    // What a quit question says while the disk has not taken the player's progress yet.
    static constexpr const char* kQuitUnsaved = "Your progress is not saved yet. Quit anyway?";
    // Set by the menu scene: the quit panel's message, which warns when progress is not saved yet;
    // may be null.
    platform::Text* quit_message = nullptr;
    // The quit panel's Yes: the program ends. No: the panel closes.
    void QuitYes();
    void QuitNo();
    // The back key: closes whatever panel is open, or asks before quitting.
    bool onBack() override;
    // Opens the prize wheel if a won game asked for it.
    void wheelUnlocked();

    // One second after the menu starts: the banner, then the music.
    platform::Routine adsandmusic();
    // Two seconds after the menu starts: the prize wheel over the overlay.
    platform::Routine smallDelay();
    // Hides panel after its display time, then closes every panel.
    platform::Routine UnlockClose(platform::Object* panel);
    // The trophy won on the wheel: one more trophy shown, then an interstitial.
    platform::Routine newgift();
    // Hides the announcement panel after its display time.
    platform::Routine announmentClose(double wait);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    // True for a controller that found another one registered: it runs its start-up, then goes.
    bool duplicate_ = false;
    void seed();
    // The first of the panels closeAll closes that is open (the quit panel aside), or nullptr.
    platform::Object* openPanel() const;
    void show(platform::Object* o);
    void hide(platform::Object* o);
    void openOver(platform::Object* panel);
    void announce(const std::string& x, double wait);
    void scheduleClose(platform::Object* panel);

    static bool noticeShown_;
    uint64_t adsAndMusic_ = 0;
    bool adsAndMusicDone_ = false;
    uint64_t unlockClose_ = 0;
    uint64_t ticketClose_ = 0;
    uint64_t announceClose_ = 0;
    // Counts shop openings, so a close started before one only hides its own panel.
    int shopOpenings_ = 0;
};

}  // namespace menu
