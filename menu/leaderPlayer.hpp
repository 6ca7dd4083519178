#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Object;
}

namespace menu {

// The ranking beside the game: five computer players with an avatar and an invented name whose
// rows glide into a new random order every 12 to 21 seconds until the game ends. Nothing in it
// depends on the player's own play.
// Its class and member names are the game's own and stay as they are.
class leaderPlayer : public platform::Component {
public:
    BINGO_COMPONENT(leaderPlayer)

    // The number of rows and slots.
    static constexpr int kRows = 5;

    // Set by the game scene: the five rows in slot order, each an avatar image with its name text
    // inside it.
    std::vector<platform::Object*> player;
    // During a reshuffle: this slot has already been given to a row.
    std::array<bool, kRows> posiotion_taken{};
    // Where the five rows stood at start, in scene coordinates: the slots.
    std::array<platform::Vec3, kRows> positions{};
    // The slot each row glides to in the current reshuffle.
    std::array<platform::Vec3, kRows> newposition{};
    // During a reshuffle: this row already has its target.
    std::array<bool, kRows> newposiotion_full{};
    // True while the rows glide towards their targets.
    bool move = false;
    // The number of avatar pictures found, minus one.
    int avatarNumber = 0;

    void awake() override;
    void start() override;
    // Moves every row 7 % of its remaining way while the rows glide.
    void fixedUpdate() override;
    // Present so the frame loop asks secondsToNextWake: the glide needs every frame drawn while
    // game time runs (a paused game's rows stand still and ask for nothing).
    void update() override {}
    double secondsToNextWake() const override;
    void describe(platform::Describer& d) override;
    // A resize moved the ranking: the slots and the glide's targets move with it.
    void onCanvasChanged() override;

private:
    // Where the ranking itself stood when the slots were last taken.
    platform::Vec3 origin_{};
    bool slotsTaken_ = false;
    // Gives every row a different slot, at random.
    void Reshuffle();
    // Glide for 2 seconds, rest 10 to 19, reshuffle, and again, until the game has ended.
    platform::Routine glideAndRest();
};

}  // namespace menu
