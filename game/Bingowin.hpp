#pragma once

#include "platform/core/Component.hpp"
#include <string>

#include "platform/core/Routine.hpp"

namespace platform {
class Image;
class Object;
}  // namespace platform

namespace game {

// The bingo banner: shows one of five bingo pictures for a few seconds at every bingo.
// Its class and member names are the game's own and stay as they are.
class Bingowin : public platform::Component {
public:
    BINGO_COMPONENT(Bingowin)

    // The registered single instance, or nullptr.
    static Bingowin* instant;

    // The banner picture, set to "effects/bingo" and the banner number.
    platform::Image* bingodbl = nullptr;
    // The banner popup, shown and hidden as a whole; it contains the picture.
    platform::Object* holder = nullptr;
    // Set by the game scene: template path of the sparkle made where the banner opens; may be empty.
    std::string sparkle;

    // Shows banner picture x (1 to 5) and hides the popup 3.5 seconds later.
    void Win(int x);

    void start() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    platform::Routine HideLater();
};

}  // namespace game
