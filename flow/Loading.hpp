#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace flow {

// The boot screen: waits, makes the one-time review request on the first run or asks for an
// interstitial on every later run, then opens the menu.
// Its class and member names are the game's own and stay as they are.
class Loading : public platform::Component {
public:
    BINGO_COMPONENT(Loading)

    // Waits 10 seconds, then the review request or the interstitial, then openSceen.
    platform::Routine load();
    // Waits 1 second and opens the menu.
    platform::Routine openSceen();

    void start() override;
};

}  // namespace flow
