#pragma once

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace menu {

// The gift countdown: a small floating label that fades in, drifts, counts the time to the next
// gift down once a second as "hh:mm:ss", and after 20 seconds fades out and goes. The time runs on
// by the calendar clock while the menu is closed and while the game is not running. When it is
// over the label stays and offers the gift; a tap pays it and the countdown starts again.
// Its class and member names are the game's own and stay as they are.
class TimerForReward : public platform::Component {
public:
    BINGO_COMPONENT(TimerForReward)

    // Seconds from one gift to the next.
    static constexpr int kGiftSeconds = 29000;

    // The countdown text; set by the scene.
    platform::Text* timertxt = nullptr;
    // Vertical drift in canvas units per second (negative drifts down); set by the scene.
    float speed = 0;
    // Seconds left.
    int timeLeft = 0;
    // Ticks of the countdown since the label appeared.
    int counter = 0;
    // True once the fade-out has been started.
    bool countdownstart = false;
    // The background image's colour taken at start; its alpha follows alpha.
    platform::Color col;
    // Current opacity, 0..1.
    float alpha = 0;
    // The label's local position, moved every fixed step.
    platform::Vec3 temp;

    // Set by the scene: the label's background image, and the button that takes the gift.
    platform::Image* background = nullptr;
    platform::Button* giftButton = nullptr;
    // Tickets the gift pays; set by the scene.
    int reward = 0;
    // True while the gift is due and waits for a tap.
    bool giftReady = false;

    // The gift was tapped: pays it, shows it and starts the countdown again.
    void Claim();

    // Once a second: one second less, shown; the fade-out from the 20th tick; the gift at zero.
    platform::Routine countdown();
    // The label fades in over about 3 seconds.
    platform::Routine fadeIn();
    // The label fades out over about 3 seconds and then removes itself.
    platform::Routine fadeOut();

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    // Coming back to the screen catches up with the calendar clock.
    void onApplicationPause(bool paused) override;
    void describe(platform::Describer& d) override;

private:
    int storedRemaining() const;
    void stamp(int remaining);
    void showTime();
    void becomeReady();
    void applyColor();
    uint64_t fadeIn_ = 0;
    uint64_t fadeOut_ = 0;
    uint64_t countdown_ = 0;
};

}  // namespace menu
