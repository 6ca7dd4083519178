#pragma once

#include <functional>
#include <string>

#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/StoreSwitch.hpp"

// Small builders the scenes share, so every screen is laid out the same way and in one look.
// Positions are canvas units: 720x1280, y up, origin at the centre (top edge y = 640).
namespace scenes::ui {

using platform::Color;
using platform::Engine;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

// A thumb's room: at a 411 dp wide phone the 720-unit canvas spans 411 dp, so a 48 dp touch target
// is 84 canvas units and 8 dp between two targets is 14. Every button is pressed over at least that
// square (its picture may be drawn smaller); the card's cells alone are as large as the card allows.
inline constexpr float kMinTouch = 84;
inline constexpr float kTouchGap = 14;

// The game's palette.
namespace palette {
inline constexpr Color ink = platform::rgb(38, 40, 66);
inline constexpr Color white = platform::rgb(255, 255, 255);
inline constexpr Color gold = platform::rgb(255, 206, 84);
inline constexpr Color good = platform::rgb(74, 222, 128);
inline constexpr Color bad = platform::rgb(255, 92, 92);
inline constexpr Color dim = platform::rgb(10, 12, 30, 170);
inline constexpr Color daubed = platform::rgb(255, 255, 255);
inline constexpr Color panelTitle = platform::rgb(255, 255, 255);
// The ink of a panel's secondary lines, and the soft lilac of the trays that group a row on it.
inline constexpr Color softInk = platform::rgb(38, 40, 66, 170);
inline constexpr Color tray = platform::rgb(200, 180, 255, 150);
}  // namespace palette

// An empty container at pos under parent (a root of the scene when parent is null).
Object& node(Engine& e, Object* parent, const std::string& name, Vec3 pos, Vec2 size = {0, 0});
// A picture at pos, drawn size big.
platform::Image& image(Engine& e, Object* parent, const std::string& name, const std::string& sprite, Vec3 pos,
                       Vec2 size);
// A flat rectangle in colour.
platform::Image& rect(Engine& e, Object* parent, const std::string& name, Color color, Vec3 pos, Vec2 size);
// A text label.
platform::Text& text(Engine& e, Object* parent, const std::string& name, const std::string& value, Vec3 pos,
                     Vec2 size, int fontSize, Color color = palette::white, const std::string& face = "bold");
// A text in the dark ink of a panel's light body.
platform::Text& inkText(Engine& e, Object* parent, const std::string& name, const std::string& value, Vec3 pos,
                        Vec2 size, int fontSize, const std::string& face = "bold", Color color = palette::ink);
// A pressable picture that runs onClick.
platform::Button& button(Engine& e, Object* parent, const std::string& name, const std::string& sprite, Vec3 pos,
                         Vec2 size, std::function<void()> onClick);
// A pressable picture with a caption on it.
platform::Button& captionButton(Engine& e, Object* parent, const std::string& name, const std::string& sprite,
                                const std::string& caption, Vec3 pos, Vec2 size, int fontSize,
                                std::function<void()> onClick);
// Where a corner button of a panel size big stands (right: the top right corner, else the top
// left) so that its whole touch square stays on the panel and a press beside the panel never
// reaches it.
Vec3 cornerButton(Vec2 panelSize, bool right = true);
// A round button with an icon ("ui/icon_pause" ...).
platform::Button& iconButton(Engine& e, Object* parent, const std::string& name, const std::string& icon, Vec3 pos,
                             float diameter, std::function<void()> onClick);
// A round disc with a white glyph on it, for marks that are not buttons.
platform::Image& badge(Engine& e, Object* parent, const std::string& name, const std::string& icon, Vec3 pos,
                       float diameter, Color color);
// The "x2" marker of a pattern tile whose list names its pattern twice, hidden until shown.
void timesMark(Engine& e, Object* tile, Vec3 pos);
// A volume slider: track, fill and knob, width wide.
platform::Slider& slider(Engine& e, Object* parent, const std::string& name, Vec3 pos, float width);
// An on/off switch stored under key (1 on, 0 off), shown as onWhenAbsent until it is first written.
scenes::StoreSwitch& storeSwitch(Engine& e, Object* parent, const std::string& name, Vec3 pos, const std::string& key,
                                 bool onWhenAbsent);
// A full-screen dimming overlay that swallows taps; it covers the canvas of any shape.
platform::Image& dimmer(Engine& e, Object* parent, const std::string& name);
// A popup panel with a title band; returns the panel object (children go inside it). A size other
// than {0, 0} stretches the panel's picture to it and keeps the title in its band.
Object& panel(Engine& e, Object* parent, const std::string& name, const std::string& title, Vec3 pos, bool small,
              Vec2 size = {0, 0});

// A pop-in that plays every time the object is shown: it grows from `from` of its size.
platform::Animator& popIn(Object& o, float from, float duration);

}  // namespace scenes::ui
