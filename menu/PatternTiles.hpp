#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Object;
}  // namespace platform

namespace menu {

// One tile of a list of required patterns. A pattern the list names twice is one tile marked
// "x2": a single bingo of it meets both entries.
struct PatternTile {
    int32_t id = 0;
    int times = 0;
    platform::Object* tile = nullptr;
};

// Makes one tile from the template per pattern the list names, under parent, in the order first
// named, with its picture; a tile's child "Times" (if the template has one) shows "xN" for a
// pattern named N > 1 times, and its child "Done" starts hidden. Returns the tiles made.
std::vector<PatternTile> spawnPatternTiles(platform::Object& owner, const std::string& templ, platform::Object* parent,
                                           const std::vector<int32_t>& ids);

// The direct child of o called name, or null.
platform::Object* childNamed(const platform::Object* o, const char* name);

}  // namespace menu
