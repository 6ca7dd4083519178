#pragma once

#include <vector>

#include "platform/Component.hpp"

namespace game {

// The ball caller: one ball every spawnRate seconds into the called-ball window b1..b7.
class BingoBallsManager : public platform::Component {
public:
    BINGO_COMPONENT(BingoBallsManager)

    // The registered single instance, or nullptr.
    static BingoBallsManager* instant;

    int ballNumber = 0;
    int b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, b7 = 0;
    int id = 0;
    float spawnRate = 4.0f;
    std::vector<int> balls;
    bool IsPlaying = false;

    // Cancels the pending call and stops the caller.
    void PauseAllCouretin();
    // Restarts the caller with a ball called at once.
    void ContinueAllCouretin();
};

}  // namespace game
