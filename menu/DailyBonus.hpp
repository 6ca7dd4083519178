#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Button;
class Image;
class Object;
class Text;
}  // namespace platform

namespace menu {

// What one day of the daily bonus pays; the scene sets the seven of them.
struct DailyReward {
    int coins = 0;
    int tickets = 0;
    // Power-ups, added to the counts the game's power-up bar reads.
    int instantDaub = 0;
    int extraTime = 0;
    int doubleCoins = 0;
    // The picture the prize popup shows when it is paid.
    std::string picture;

    // "150 coins + 1 Instant daub": what the day pays, in words.
    std::string words() const;
};

// The daily bonus: a calendar of seven days that pays a rising reward once a calendar day (the
// player's local day on the calendar clock). Claiming on the day after the last claim moves the
// streak on, day 7 is followed by day 1, and a missed day starts it again at day 1. The day claimed
// is stored with the reward in one store group, so a clock set back finds the day already claimed
// and pays nothing, a clock moved forward pays one day only, and a program killed at the claim has
// either paid and moved on or done neither.
class DailyBonus : public platform::Component {
public:
    BINGO_COMPONENT(DailyBonus)

    static constexpr int kDays = 7;

    // One tile of the calendar, set by the scene: the glow behind today's tile, the tick of a
    // claimed day and the shade over it.
    struct Tile {
        platform::Object* glow = nullptr;
        platform::Object* tick = nullptr;
        platform::Object* shade = nullptr;
    };

    // Set by the scene: what each day pays, the seven tiles, the claim button and its caption, and
    // the line that says what today (or tomorrow) brings.
    std::array<DailyReward, kDays> rewards{};
    std::array<Tile, kDays> tiles{};
    platform::Button* claimButton = nullptr;
    platform::Text* claimCaption = nullptr;
    platform::Text* caption = nullptr;
    // Set by the scene: the mark on the menu's calendar button, shown while today's bonus waits;
    // may be null.
    platform::Object* dueMark = nullptr;

    // Where the calendar stands on a calendar day.
    struct State {
        // Days since 1970 in the player's time zone.
        int64_t today = 0;
        // The day of the calendar today's claim pays (1 to 7), or 0 once today is claimed.
        int next = 1;
        // Days of the running streak already claimed (ticked); today's among them once claimed.
        int ticked = 0;
    };
    // The calendar at the calendar clock's present moment, read from the save.
    static State state();
    // True when today's bonus is due and has not been offered yet today in this run; marks it
    // offered. The menu opens the calendar when it says so.
    static bool offer();
    // Sets the latest calendar day offered in this run: the lowest day forgets every offer, as a
    // fresh start of the program does, and the highest offers none (menu tests that are not about
    // the calendar).
    static void setOfferedThrough(int64_t day);

    // Shows the calendar as the save has it: ticks, today's glow, the claim button and caption.
    void Refresh();
    // Pays today's day and moves the streak on, in one store group; nothing when already claimed.
    void Claim();

    void awake() override;
    void onEnable() override;
    void describe(platform::Describer& d) override;

private:
    State shown_;
    static int64_t offeredDay_;
};

}  // namespace menu
