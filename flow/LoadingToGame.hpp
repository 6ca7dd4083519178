#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace flow {

// The transition screen between the menu and the game: waits, asks for an interstitial and
// loads the game scene.
// Its class and member names are the game's own and stay as they are.
class LoadingToGame : public platform::Component {
public:
    BINGO_COMPONENT(LoadingToGame)

    // Waits 4 seconds, then asks for an interstitial and loads the game in the same step.
    platform::Routine loading();

    void start() override;
};

}  // namespace flow
