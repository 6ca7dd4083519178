#pragma once

#include <cstddef>
#include <map>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {
class Object;
}

namespace scenes {

// Lays the children of its object out as centred rows of square tiles that shrink to fit the
// given box, so a container of pattern tiles always shows every tile; a new tile grows into place.
class TileRow : public platform::Component {
public:
    BINGO_COMPONENT(TileRow)

    // The box the tiles must fit in, centred on this object.
    platform::Vec2 box{660, 104};
    // The side of a tile when there is room.
    float tile = 88;
    // Room between tiles.
    float gap = 10;
    // Seconds a new tile takes to grow to its full size.
    float growTime = 0.3f;
    // Shown while the container holds no tile (a hint in an empty strip); may be null.
    platform::Object* emptyHint = nullptr;

    // Places the tiles again in the frame a tile arrives or leaves, and while one is growing.
    void update() override;
    void start() override;

    // Places the tiles now.
    void arrange();

private:
    std::map<const platform::Object*, float> age_;
    size_t arrangedCount_ = 0;
    bool settled_ = false;  // every tile at full size and none added or removed since
};

}  // namespace scenes
