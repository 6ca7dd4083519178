#include "scenes/HowToPlay.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {
constexpr const char* kName = "HowToPlay";
}  // namespace

void openHowToPlay(platform::Engine& e) {
    platform::Object* root = e.findPath(kName);
    if (!root) {
        root = &ui::node(e, nullptr, kName, {0, 0, 0}, {720, 1280});
        ui::dimmer(e, root, "Dim");
        platform::Object& p = ui::panel(e, root, "Panel", "How to play", {0, 0, 0}, false);
        ui::popIn(p, 0.6f, 0.3f);
        ui::iconButton(e, &p, "Close", "ui/icon_close", {p.size.x * 0.5f - 38, p.size.y * 0.5f - 36, 0}, 62,
                       [root] { root->setActive(false); });
    }
    root->setActive(true);
}

}  // namespace scenes
