#include "menu/MapCurrent.hpp"

#include <string>

#include "platform/Image.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Store.hpp"

namespace menu {

void MapCurrent::start() {
    mapId = platform::prefs().getInt("bg");
    const std::string path = "background/bg" + std::to_string(mapId);
    platform::log(path);
    if (auto* img = object().get<platform::Image>()) img->setSprite(path);
}

void MapCurrent::describe(platform::Describer& d) { d.field("mapId", mapId); }

}  // namespace menu
