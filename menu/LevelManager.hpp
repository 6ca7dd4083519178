#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace menu {

// The island path: six islands joined by way points, drawn once a visit from the islands reached
// and the progress towards the next. Islands reached can be pressed, the ones ahead cannot, and a
// pointer stands on the current island.
// Its class and member names are the game's own and stay as they are.
class LevelManager : public platform::Component {
public:
    BINGO_COMPONENT(LevelManager)

    // Set by the scene: element i is the path segment that leaves island i.
    std::vector<platform::Image*> wayPoints;
    // Set by the scene: element i is island i.
    std::vector<platform::Button*> islands;
    // Template path of the pointer that marks the current island.
    std::string pointer;
    // Islands reached, from "island".
    int level = 0;
    // Progress from the current island to the next, 0 to 1, from "level_progress".
    float level_progress = 0;
    // Islands on the path.
    int max_level = 6;
    // Tint of an island not reached yet; set by the scene.
    platform::Color locked{0.55f, 0.6f, 0.7f, 1};

    void awake() override;
    void start() override;
    void describe(platform::Describer& d) override;

private:
    void draw();
    platform::Object* pointer_ = nullptr;
};

}  // namespace menu
