#include "scenes/GameBoard.hpp"

namespace scenes {

platform::Object& buildTokenRow(platform::Engine& e, platform::Object* parent, platform::Vec3 pos) {
    auto& o = e.createObject("TokenRow", parent);
    o.localPosition = pos;
    return o;
}

platform::Object& buildCard(platform::Engine& e, platform::Object* parent, int index, platform::Vec3 pos) {
    auto& o = e.createObject("Card" + std::to_string(index), parent);
    o.localPosition = pos;
    return o;
}

void registerBoardTemplates(platform::Engine&) {}

}  // namespace scenes
