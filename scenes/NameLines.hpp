#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace platform {
class Text;
}

namespace scenes {

// Shows a computer player's name ("Player#40817") on two lines, the tag over the number, so it
// reads at a good size in the ranking's narrow column. The ranking writes the whole name into
// `name`, which stays hidden; the two lines follow it.
class NameLines : public platform::Component {
public:
    BINGO_COMPONENT(NameLines)

    // Set by the game scene: the hidden holder of the whole name and the two lines shown.
    platform::Text* name = nullptr;
    platform::Text* tag = nullptr;
    platform::Text* number = nullptr;

    void start() override;
    void update() override;
    void describe(platform::Describer& d) override;

private:
    std::string shown_;
};

}  // namespace scenes
