#include "menu/ButtonsID.hpp"

#include <cmath>
#include <string>

#include "data/Keys.hpp"
#include "menu/AvatarHandeler.hpp"
#include "menu/currentIAvatar.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"

namespace menu {

float ButtonsID::anchorPmax = 0;
float ButtonsID::anchorPmin = 0;
float ButtonsID::dist = 0;
bool ButtonsID::isSet = false;

void ButtonsID::setID(int x) {
    ID = x;
    buy = false;
    show(folderName + "/" + fileName + " (" + std::to_string(x) + ")");
}

void ButtonsID::SetBuy() {
    buy = true;
    show(folderName + "/buy");
}

void ButtonsID::show(const std::string& path) {
    sprite = object().engine().resources().sprite(path);
    if (auto* img = object().get<platform::Image>()) img->sprite = sprite;
}

void ButtonsID::start() {
    // Avatar entries do not scale, so they stay out of the frame loop.
    if (isAvatar) {
        enabled = false;
        return;
    }
    if (isSet) return;
    const platform::Object* far = object().engine().find("anchrMax");
    const platform::Object* near = object().engine().find("anchrMin");
    if (!far || !near || far->worldPosition().x == near->worldPosition().x) {
        platform::warn("menu", "collection entry: the markers anchrMax and anchrMin are missing or stand together");
        return;
    }
    isSet = true;
    anchorPmax = far->worldPosition().x;
    anchorPmin = near->worldPosition().x;
    dist = anchorPmax - anchorPmin;
}

void ButtonsID::update() {
    if (isAvatar || !isSet) return;
    const float t = std::fabs((object().worldPosition().x - anchorPmax) / dist);
    if (t < 1.2f) {
        const float s = 1.3f - t;
        object().localScale = {s, s, s};
    }
}

void ButtonsID::pressed() {
    if (!isAvatar) return;
    if (buy) {
        if (list) list->BuyAvatar();
        return;
    }
    platform::prefs().setInt(data::keys::avatarID, ID);
    currentIAvatar::refreshAll();
}

void ButtonsID::describe(platform::Describer& d) {
    d.field("folderName", folderName);
    d.field("fileName", fileName);
    d.field("isAvatar", isAvatar);
    d.field("anchorPmax", anchorPmax);
    d.field("anchorPmin", anchorPmin);
    d.field("dist", dist);
    d.field("ID", ID);
    d.field("sprite", sprite ? sprite->path : std::string());
    d.field("isSet", isSet);
    d.field("buy", buy);
    d.method("setID", [this](const platform::MethodArgs& a) { setID(a.i(0)); });
    d.method("pressed", [this](const platform::MethodArgs&) { pressed(); });
}

}  // namespace menu
