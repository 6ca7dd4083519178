/*
 * Fetches a picture by path from the engine's resources and describes it, giving an empty path for
 * none.
 */
#include "platform/ui/Image.hpp"

#include "platform/core/Engine.hpp"

namespace platform {

void Image::setSprite(const std::string& path) { sprite = object().engine().resources().sprite(path); }

void Image::describe(Describer& d) {
    d.field("sprite", sprite ? sprite->path : std::string());
    d.field("color", color);
    d.field("fillAmount", fillAmount);
}

}  // namespace platform
