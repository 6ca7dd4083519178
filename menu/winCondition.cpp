#include "menu/winCondition.hpp"

#include <string>

#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Object.hpp"

namespace menu {

void winCondition::start() { challSpawnFromsave(); }

void winCondition::challSpawnFromsave() {
    data = data::DataCenter::LoadData();
    challenges = data.chal.value_or(std::vector<int32_t>{});
    for (int id : challenges) {
        platform::Object* tile = object().engine().instantiate(patern, {0, 0, 0}, parent);
        if (!tile) continue;
        if (auto* img = tile->get<platform::Image>()) img->setSprite(game::patternTile(id));
        tile->localScale = {1, 1, 1};
    }
}

void winCondition::describe(platform::Describer& d) {
    d.json("data", {{"chal", data.chal.value_or(std::vector<int32_t>{})}});
    d.field("challenges", challenges);
    d.field("patern", patern);
    d.field("parent", parent);
}

}  // namespace menu
