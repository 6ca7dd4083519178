/*
 * Builds scene objects in layers: a bare placed object comes first, then one picture, rectangle or
 * text component on it, then compound widgets made by calling those simpler builders and parenting
 * the extra pieces to the object they return. Control runs straight through at build time and no
 * state is kept here; what lasts is the objects in the engine and the pointers and callbacks wired
 * between their components. The returned references let a caller adjust a widget further. Child
 * positions are relative to the parent's centre, which is why most pieces sit at zero.
 */
#include "scenes/Ui.hpp"

namespace scenes::ui {

Object& node(Engine& e, Object* parent, const std::string& name, Vec3 pos, Vec2 size) {
    Object& o = e.createObject(name, parent);
    o.localPosition = pos;
    o.size = size;
    return o;
}

platform::Image& image(Engine& e, Object* parent, const std::string& name, const std::string& sprite, Vec3 pos,
                       Vec2 size) {
    Object& o = node(e, parent, name, pos, size);
    auto& img = o.add<platform::Image>();
    img.sprite = e.resources().sprite(sprite);
    return img;
}

platform::Image& rect(Engine& e, Object* parent, const std::string& name, Color color, Vec3 pos, Vec2 size) {
    Object& o = node(e, parent, name, pos, size);
    auto& img = o.add<platform::Image>();
    img.solid = true;
    img.color = color;
    return img;
}

platform::Text& text(Engine& e, Object* parent, const std::string& name, const std::string& value, Vec3 pos,
                     Vec2 size, int fontSize, Color color, const std::string& face) {
    Object& o = node(e, parent, name, pos, size);
    auto& t = o.add<platform::Text>();
    t.setText(value);
    t.fontSize = fontSize;
    t.color = color;
    t.face = face;
    return t;
}

platform::Text& inkText(Engine& e, Object* parent, const std::string& name, const std::string& value, Vec3 pos,
                        Vec2 size, int fontSize, const std::string& face, Color color) {
    return text(e, parent, name, value, pos, size, fontSize, color, face);
}

platform::Button& button(Engine& e, Object* parent, const std::string& name, const std::string& sprite, Vec3 pos,
                         Vec2 size, std::function<void()> onClick) {
    // The picture and the button share one object, so the size given here is the drawn size, and
    // code holding the button can still fetch its image from that object.
    auto& img = image(e, parent, name, sprite, pos, size);
    auto& b = img.object().add<platform::Button>();
    b.minTouch = kMinTouch;
    // An empty function is skipped, which lets a caller pass nullptr and attach its handler later,
    // once whatever the handler needs exists.
    if (onClick) b.onClick(std::move(onClick));
    return b;
}

platform::Button& captionButton(Engine& e, Object* parent, const std::string& name, const std::string& sprite,
                                const std::string& caption, Vec3 pos, Vec2 size, int fontSize,
                                std::function<void()> onClick) {
    auto& b = button(e, parent, name, sprite, pos, size, std::move(onClick));
    auto& t = text(e, &b.object(), "Caption", caption, {0, 3, 0}, size, fontSize, palette::white);
    t.shadow = true;
    return b;
}

Vec3 cornerButton(Vec2 panelSize, bool right) {
    // Half the touch square plus a margin of 2, so 44 in from each edge. On a 600x760 panel the
    // right corner gives (256, 336); the square then reaches 298 and 378, just inside the edges at
    // 300 and 380.
    const float inset = kMinTouch * 0.5f + 2;
    return {(right ? 1.0f : -1.0f) * (panelSize.x * 0.5f - inset), panelSize.y * 0.5f - inset, 0};
}

platform::Button& iconButton(Engine& e, Object* parent, const std::string& name, const std::string& icon, Vec3 pos,
                             float diameter, std::function<void()> onClick) {
    auto& b = button(e, parent, name, "ui/button_round", pos, {diameter, diameter}, std::move(onClick));
    image(e, &b.object(), "Icon", icon, {0, 0, 0}, {diameter * 0.62f, diameter * 0.62f});
    return b;
}

platform::Image& badge(Engine& e, Object* parent, const std::string& name, const std::string& icon, Vec3 pos,
                       float diameter, Color color) {
    auto& disc = image(e, parent, name, "ui/button_round", pos, {diameter, diameter});
    disc.color = color;
    image(e, &disc.object(), "Icon", icon, {0, 0, 0}, {diameter * 0.6f, diameter * 0.6f});
    return disc;
}

void timesMark(Engine& e, Object* tile, Vec3 pos) {
    auto& times = image(e, tile, "Times", "ui/counter", pos, {50, 34});
    text(e, &times.object(), "Count", "x2", {0, 0, 0}, {46, 30}, 22, palette::gold);
    // Switching off the parent picture hides the count with it, so showing the mark takes one call
    // on this object.
    times.object().setActive(false);
}

platform::Slider& slider(Engine& e, Object* parent, const std::string& name, Vec3 pos, float width) {
    // The track is drawn thin, but the finger takes it over a thumb's height.
    Object& o = node(e, parent, name, pos, {width, kMinTouch});
    image(e, &o, "Track", "ui/slider_bg", {0, 0, 0}, {width, 26});
    auto& fill = image(e, &o, "Fill", "ui/slider_fill", {0, 0, 0}, {width, 26});
    fill.type = platform::Image::Type::Filled;
    auto& knob = image(e, &o, "Knob", "ui/slider_knob", {0, 0, 0}, {52, 52});
    // The slider goes on the tall outer object rather than on the 26-unit track, and moves the
    // fill and knob through the pointers set below.
    auto& s = o.add<platform::Slider>();
    s.fill = &fill;
    s.knob = &knob.object();
    return s;
}

scenes::StoreSwitch& storeSwitch(Engine& e, Object* parent, const std::string& name, Vec3 pos, const std::string& key,
                                 bool onWhenAbsent) {
    // No handler yet: it must call the switch, which can only be added once the button's object
    // exists.
    auto& b = button(e, parent, name, "ui/strip", pos, {104, 52}, nullptr);
    auto& knob = image(e, &b.object(), "Knob", "ui/slider_knob", {0, 0, 0}, {48, 48});
    auto& sw = b.object().add<scenes::StoreSwitch>();
    sw.key = key;
    sw.onWhenAbsent = onWhenAbsent;
    sw.track = b.object().get<platform::Image>();
    sw.knob = &knob.object();
    sw.onColor = palette::good;
    sw.offColor = platform::rgb(150, 150, 175);
    // The capture refers to the component itself, not to a local copy, so it stays usable after
    // this function returns for as long as the switch lives on the button's object.
    b.onClick([&sw] { sw.toggle(); });
    return sw;
}

platform::Image& dimmer(Engine& e, Object* parent, const std::string& name) {
    auto& d = rect(e, parent, name, palette::dim, {0, 0, 0}, {720, 1280});
    d.raycastTarget = true;
    d.object().anchor = platform::Anchor::stretch;
    return d;
}

Object& panel(Engine& e, Object* parent, const std::string& name, const std::string& title, Vec3 pos, bool small,
              Vec2 size) {
    const Vec2 picture = small ? Vec2{520, 360} : Vec2{600, 760};
    // Both sides must be positive for the size to count; {500, 0} falls back to the picture's own
    // size.
    const Vec2 drawn = size.x > 0 && size.y > 0 ? size : picture;
    auto& bg = image(e, parent, name, small ? "ui/panel_small" : "ui/panel", pos, drawn);
    bg.raycastTarget = true;
    // The title hangs from the drawn top edge: at height 760 its centre is at 344, so its 60-high
    // box starts 6 below the edge. Its width follows the stock picture, 560 or 480, whatever size
    // is drawn.
    auto& t = text(e, &bg.object(), "Title", title, {0, drawn.y * 0.5f - 36, 0}, {picture.x - 40, 60}, 34,
                   palette::panelTitle, "title");
    t.shadow = true;
    return bg.object();
}

platform::Animator& popIn(Object& o, float from, float duration) {
    // Each call adds another animator, so call this once per object.
    auto& a = o.add<platform::Animator>();
    platform::Animator::Pose start;
    start.scale = {from, from, 1};
    a.setAppearance(start, duration);
    return a;
}

}  // namespace scenes::ui
