/*
 * Turns a list of pattern ids into tiles under a parent, one for each distinct id. Tiles are
 * spawned while the ids are counted and labelled in a second pass, because a count is final only
 * when the whole list is read.
 */
#include "menu/PatternTiles.hpp"

#include <algorithm>

#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

platform::Object* childNamed(const platform::Object* o, const char* name) {
    if (o)
        for (const auto& ch : o->children())
            if (ch->name == name) return ch.get();
    return nullptr;
}

std::vector<PatternTile> spawnPatternTiles(platform::Object& owner, const std::string& templ, platform::Object* parent,
                                           const std::vector<int32_t>& ids) {
    std::vector<PatternTile> tiles;
    if (templ.empty() || !parent) return tiles;
    for (int32_t id : ids) {
        auto same = std::find_if(tiles.begin(), tiles.end(), [id](const PatternTile& t) { return t.id == id; });
        // Ids 4, 7, 4 give two tiles in order of first appearance: 4 counted twice, marked "x2",
        // and 7 once, with its mark hidden.
        if (same != tiles.end()) {
            ++same->times;
            continue;
        }
        platform::Object* tile = owner.engine().instantiate(templ, {0, 0, 0}, parent);
        if (tile) {
            if (auto* img = tile->get<platform::Image>()) img->setSprite(game::patternTile(id));
            tile->localScale = {1, 1, 1};
        }
        // Recorded even if nothing was spawned, so tile may be null; childNamed accepts that
        // below.
        tiles.push_back({id, 1, tile});
    }
    for (const PatternTile& t : tiles) {
        if (platform::Object* done = childNamed(t.tile, "Done")) done->setActive(false);
        if (platform::Object* times = childNamed(t.tile, "Times")) {
            times->setActive(t.times > 1);
            if (auto* text = times->getInChildren<platform::Text>()) text->setText("x" + std::to_string(t.times));
        }
    }
    return tiles;
}

}  // namespace menu
