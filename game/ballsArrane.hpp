#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {
class Object;
}  // namespace platform

namespace game {

class ballsID;

// The token row: one token per called ball, the newest at place[0], older ones stepping along,
// and the oldest retired once the row holds Count of them.
// Its class and member names are the game's own and stay as they are.
class ballsArrane : public platform::Component {
public:
    BINGO_COMPONENT(ballsArrane)

    // The registered single instance, or nullptr.
    static ballsArrane* instance;

    // Token places: place[k] is where the token called k calls ago stands; needs Count entries.
    std::vector<platform::Object*> place;
    // Template path of the token made for every call (an image, a number label and a ballsID).
    std::string ball;
    // Holder of the live tokens.
    platform::Object* parent = nullptr;
    // How many live tokens the row keeps.
    int Count = 0;
    // Holder to which retired tokens move.
    platform::Object* lastParent = nullptr;
    // Ring of the live tokens; an empty slot holds no token.
    std::vector<platform::Ref<ballsID>> tokenRing;
    // The ring slot the next token takes.
    int ballsCount = 0;

    // Adds the token of number x to the row, sliding the others along and retiring the oldest.
    void spawnBalls(int x);

    void awake() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;
};

}  // namespace game
