/*
 * Links one cell's button to the NewGametest above it in the object tree. awake finds the button
 * and highlight and registers the click; place must then supply the coordinates before a press
 * reaches ButtonCheck through dothis.
 */
#include "game/ButtonClick.hpp"

#include "game/NewGametest.hpp"
#include "platform/ui/Button.hpp"
#include "platform/core/Object.hpp"

namespace game {

void ButtonClick::awake() {
    if (!button) button = object().get<platform::Button>();
    // Falls back to the first child only when none was assigned; with no children img stays null
    // and BingFound does nothing.
    if (!img && !object().children().empty()) img = object().children().front().get();
    if (img) img->setActive(false);
    if (button) button->onClick([this] { dothis(); });
}

void ButtonClick::place(int column, int row) {
    cord = {column, row};
    dealt_ = true;
}

void ButtonClick::dothis() {
    // Before the deal reaches this cell its place still reads (0, 0), the top-left cell's.
    if (!dealt_) return;
    if (auto* card = object().getInParent<NewGametest>()) card->ButtonCheck(button, cord);
}

void ButtonClick::BingFound() {
    if (img) img->setActive(true);
}

void ButtonClick::describe(platform::Describer& d) {
    d.json("cord", {cord.first, cord.second});
    d.field("img", img);
    d.field("button", button);
    d.method("dothis", [this](const platform::MethodArgs&) { dothis(); });
    d.method("BingFound", [this](const platform::MethodArgs&) { BingFound(); });
}

}  // namespace game
