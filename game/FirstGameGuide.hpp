#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace game {

class NewGametest;

// Short hints in a player's first game: "Tap it!" over the first called number on a card, a word
// at the countdown once the first daub is made, and "Bingo! Claim it!" over the claim button of a
// card with a complete line. The hint takes no taps, so it never stands in the way. Once a game with
// the hints has ended they are off ("hints" 0) until the settings panel turns them on again.
class FirstGameGuide : public platform::Component {
public:
    BINGO_COMPONENT(FirstGameGuide)

    // The hints' words, which the scene readies on the hint's text before the game shows.
    static constexpr const char* kTapWords = "Tap it!";
    static constexpr const char* kCountdownWords = "Win before the clock runs out!";
    static constexpr const char* kClaimWords = "Bingo! Claim it!";

    // ---- Set by the game scene.
    // The hint: a bubble picture (its tail points down; turned over below a target) and its text.
    platform::Object* hint = nullptr;
    platform::Object* bubble = nullptr;
    platform::Text* hintText = nullptr;
    // The hint's tailless background, shown instead of the bubble when the hint stands beside its
    // target; may be null.
    platform::Object* label = nullptr;
    // What the countdown hint points at (the countdown's counter).
    platform::Object* countdown = nullptr;
    // Seconds the countdown hint stays after the first daub.
    float countdownFor = 4.0f;

    // A rectangle on the canvas: left, bottom, right, top.
    struct Box {
        float l, b, r, t;
    };

    // ---- State, for the driver and the tests.
    // True while this game shows hints (read from the store at awake).
    bool guiding = false;
    // The hint shown: "" none, "tap", "countdown" or "claim".
    const char* showing = "";

    void awake() override;
    void update() override;
    void onDestroy() override;
    double secondsToNextWake() const override;
    void describe(platform::Describer& d) override;

private:
    // Puts the hint over (above = true) or under target, with its text; it moves elsewhere near the
    // target when that place would cover a tray ball or a number the player can daub.
    void point(const char* which, const char* words, const platform::Object& target, bool above);
    void hide();
    // The game has ended (or was left after it began): no hints in later games.
    void finish();
    // The claim button of a shown card that has a complete line not yet claimed, or nullptr.
    const platform::Object* claimToPress() const;
    // A cell of a shown card whose number is in the called-ball window and not daubed, or nullptr.
    const platform::Object* cellToTap() const;
    bool anyDaub() const;
    // What a hint must not cover: the tray of called balls and every cell the player can daub now.
    std::vector<Box> keepClear() const;

    bool tapped_ = false;
    bool began_ = false;
    double countdownUntil_ = 0;
};

}  // namespace game
