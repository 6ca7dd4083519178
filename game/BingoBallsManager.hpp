#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace game {

// The ball caller: one ball every spawnRate seconds into the called-ball window b1..b7.
// Its class and member names are the game's own and stay as they are.
class BingoBallsManager : public platform::Component {
public:
    BINGO_COMPONENT(BingoBallsManager)

    // The registered single instance, or nullptr.
    static BingoBallsManager* instant;

    // The number called last.
    int ballNumber = 0;
    // The called-ball window: b1 the latest ball, b7 the seventh latest, 0 while empty.
    int b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, b7 = 0;
    // The index in balls at which the last ball was drawn.
    int id = 0;
    // Seconds between two calls; a setting of the scene.
    float spawnRate = 4.0f;
    // The balls not yet called, in ascending order.
    std::vector<int> balls;
    // True while the caller runs; false after a pause.
    bool IsPlaying = false;

    // Cancels the pending call and stops the caller.
    void PauseAllCouretin();
    // Restarts the caller with a ball called at once.
    void ContinueAllCouretin();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    void CreatBalls();
    void Spawner();
    platform::Routine BallSpawner();
    platform::Routine firstCallWhenSeen();
    void treeBallsValus();

    uint64_t pending_ = 0;
};

}  // namespace game
