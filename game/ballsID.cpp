/*
 * Shows one called number and eases it from place to place. setText positions the token at once,
 * while ChangePosition only sets a target and raises move; fixedUpdate then does the moving until
 * StopMove lowers the flag. A slide ends by time, not by arrival.
 */
#include "game/ballsID.hpp"

#include <string>

#include "game/BallColumns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void ballsID::setText(int x, platform::Object* z, int id) {
    if (text) text->setText(std::to_string(x));
    if (z) object().setWorldPosition(z->worldPosition());
    Id = id;
    // The pictures are numbered by column from 1 (B).
    color = ballColumn(x) + 1;
    if (letter) letter->setText(std::string(1, kColumnLetters[color - 1]));
    if (auto* img = object().get<platform::Image>()) img->setSprite(ballPicture(color - 1));
}

void ballsID::ChangePosition(platform::Object* z, int id) {
    move = true;
    Id = id;
    if (z) temp = z->worldPosition();
    goal_.reset(z);
    startRoutine(StopMove().named("StopMove"));
}

void ballsID::ChangeImage() {
    if (auto* img = object().get<platform::Image>()) img->setSprite("balls/p" + std::to_string(color));
    object().localScale = {1, 1, 1};
}

platform::Routine ballsID::StopMove() {
    co_await platform::seconds(1.5);
    // The turn ends near 359 degrees past the start. Restoring the start rotation closes the last
    // degree and gives the next slide a full turn to make again.
    object().localEuler = firstlocaleurl;
    move = false;
}

void ballsID::start() {
    firstlocaleurl = object().localEuler;
    test = firstlocaleurl + platform::Vec3{0, 0, 359};
}

void ballsID::fixedUpdate() {
    if (!move) return;
    auto& o = object();
    speed = o.engine().fixedDeltaTime() * 10.0f;
    // With a fixed step of 0.02 s this is 0.2, so each step leaves 80% of the way and 1.5 s leaves
    // practically nothing. Without the clamp, steps longer than 0.1 s would overshoot.
    const float f = platform::clamp01(speed);
    const platform::Vec3 pos = o.worldPosition();
    o.setWorldPosition(pos + (temp - pos) * f);
    o.localScale = o.localScale + (platform::Vec3{0.65f, 0.65f, 0.65f} - o.localScale) * f;
    o.localEuler = o.localEuler + (test - o.localEuler) * f;
}

void ballsID::onCanvasChanged() {
    // temp is a copied world position, so a resize during a slide would leave it pointing at the
    // old spot.
    if (move)
        if (platform::Object* z = goal_.get()) temp = z->worldPosition();
}

void ballsID::describe(platform::Describer& d) {
    d.field("text", text);
    d.field("letter", letter);
    d.field("temp", temp);
    d.field("Id", Id);
    d.field("color", color);
    d.field("move", move);
    d.field("speed", speed);
    d.field("test", test);
    d.field("firstlocaleurl", firstlocaleurl);
    d.method("ChangeImage", [this](const platform::MethodArgs&) { ChangeImage(); });
}

}  // namespace game
