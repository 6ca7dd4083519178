#pragma once

#include <string>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Resources.hpp"

namespace menu {

// The menu controller: first-run values and the return bonus, counters, panels, rewards, the
// ticket popup, refusals and announcements.
class MenuManager : public platform::Component {
public:
    BINGO_COMPONENT(MenuManager)

    // The registered menu controller, or nullptr.
    static MenuManager* menuManager;

    // Rewrites the level, ticket and coin counters from the store.
    void UpdateValues();
    // Hides every panel and the dimming overlay.
    void closeAll();
    void Setting_Panel();
    void TresurePanel();
    void GiftPanel();
    void Shop_Panel();
    void FreeLevel();
    void Challenges();
    void Islands();
    void muteEffects();
    void muteMusic();
    // Asks the ad service for a rewarded video of reward type x.
    void CheckReward(int x);
    // Announces that no video is available.
    void REwardNotREAdy();
    // Pays and shows reward type z on the unlock panel.
    void UnlockedSet(int z);
    void Rewardunlock(int s);
    // Starts the trophy gift after a spin of the prize wheel.
    void wheelreward();
    // Shows the ticket popup for k tickets just bought.
    void ticketUnlocked(int k);
    // Refuses a purchase or an entry the player cannot pay for.
    void noCoin();
    // Shows x on the announcement panel for 1.5 seconds.
    void Announnce(const std::string& x);
    // Opens the prize wheel if a won game asked for it.
    void wheelUnlocked();
};

}  // namespace menu
