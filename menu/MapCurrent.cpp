#include "menu/MapCurrent.hpp"

#include <string>

#include "data/Keys.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"

namespace menu {

void MapCurrent::start() {
    mapId = platform::prefs().getInt(data::keys::bg);
    const std::string path = "background/bg" + std::to_string(mapId);
    platform::log(path);
    if (auto* img = object().get<platform::Image>()) img->setSprite(path);
}

void MapCurrent::describe(platform::Describer& d) { d.field("mapId", mapId); }

}  // namespace menu
