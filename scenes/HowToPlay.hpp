#pragma once

#include <vector>

#include "platform/core/Component.hpp"

namespace platform {
class Engine;
class Object;
class Text;
}  // namespace platform

namespace scenes {

// The pages of the how-to-play panel, one shown at a time, with the arrows that turn them; the
// back key closes the panel. Set up by openHowToPlay.
class HowToPlayPages : public platform::Component {
public:
    BINGO_COMPONENT(HowToPlayPages)

    // The pages in reading order, and the "2 / 5" line under them; set when the panel is made.
    std::vector<platform::Object*> pages;
    platform::Text* pageText = nullptr;
    // The arrows; each is hidden where there is no page to turn to.
    platform::Object* previousButton = nullptr;
    platform::Object* nextButton = nullptr;
    // The page shown.
    int current = 0;

    // Shows page i (kept within the pages).
    void show(int i);
    void next() { show(current + 1); }
    void previous() { show(current - 1); }
    // Hides the panel; the next opening starts again at the first page.
    void close();

    void awake() override;
    bool onBack() override;
    void describe(platform::Describer& d) override;
};

// Opens the "How to play" panel over whatever scene is on screen: the card, the called balls, the
// patterns, the countdown and the claim, and what the counters are for, a page at a time. It is
// made on its first opening in a scene and closes with its close button or the back key.
void openHowToPlay(platform::Engine& e);

}  // namespace scenes
