#pragma once

#include "platform/core/Component.hpp"

namespace platform {
class Engine;
class Object;
class Text;
}  // namespace platform

namespace scenes {

// Tells the player, over whatever scene is on screen, what became of their progress when the disk
// refused a write ("Your progress could not be saved: ...", then "Your progress has been saved."),
// and writes whatever the store still holds again every few seconds. It lives across scenes, so a
// win refused in the game is still written, and told, in the menu.
class SaveNotice : public platform::Component {
public:
    BINGO_COMPONENT(SaveNotice)

    // The toast that shows a notice, and its text; set by the scene.
    platform::Object* toast = nullptr;
    platform::Text* text = nullptr;
    // Seconds a notice stays on screen, and the least it stays before a newer one replaces it.
    float showFor = 6.0f;
    float showAtLeast = 2.0f;
    // Seconds before the first attempt to write again what the disk refused; each attempt that
    // fails doubles the wait, up to retryAtMost.
    float retryEvery = 2.0f;
    float retryAtMost = 32.0f;

    // Set by the scene: the question asked when the player closes the game while progress is not
    // saved yet, with its Yes (quit anyway) and No buttons wired to quitAnyway() and keepPlaying().
    platform::Object* question = nullptr;

    // The engine's quit guard: true when nothing is unsaved (one more attempt is made first);
    // otherwise it shows the question and returns false.
    bool mayQuit();
    // The question's answers: the program ends, or the question closes and play goes on.
    void quitAnyway();
    void keepPlaying();

    // Retries what is pending and shows the store's next notice; on the real clock, so a paused
    // game still saves and tells.
    void update() override;
    void onDestroy() override;
    // The frame loop sleeps until the toast is due to go or the next write is due to be retried;
    // a sentence waiting to be shown wants a frame at once.
    double secondsToNextWake() const override;
    void describe(platform::Describer& d) override;

private:
    double clock_ = 0;
    double shownAt_ = 0;
    double triedAt_ = 0;
    double retryWait_ = 0;
};

// Makes the save notice once; the first one made lives on across scenes.
void ensureSaveNotice(platform::Engine& e);

}  // namespace scenes
