#include "scenes/MenuCollections.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "effects/Balloon.hpp"
#include "effects/BallounSpawner.hpp"
#include "menu/AvatarHandeler.hpp"
#include "menu/ButtonsID.hpp"
#include "menu/LevelManager.hpp"
#include "menu/MapSelect.hpp"
#include "menu/MenuManager.hpp"
#include "menu/TimerForReward.hpp"
#include "menu/currentIAvatar.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Resources.hpp"
#include "platform/services/AdService.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {

using platform::Color;
using platform::Engine;
using platform::Object;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

constexpr const char* kAvatarEntry = "menu/avatarEntry";
constexpr const char* kTrophyEntry = "menu/trophyEntry";
constexpr const char* kPointer = "menu/pointer";
constexpr const char* kBalloon = "effects/balloon";
// Half the height of a balloon at scale 1, and of the largest one at the top of its pop (scale
// 1.1, the pop 8% more).
constexpr float kBalloonHalfHeight = 60.0f;
constexpr float kBalloonReach = kBalloonHalfHeight * 1.1f * 1.08f;

// Coins the collection panel asks for the next avatar.
constexpr int kAvatarPrice = 150;
// Trophies past the pictures baked reuse them in turn; the carousel shows this many at most.
constexpr int kMaxTrophiesShown = 60;
// Tickets the gift countdown pays when it is over.
constexpr int kGiftTickets = 5;

constexpr Color kSea = platform::rgb(120, 200, 240, 150);

using ui::badge;

// A sideways list of size at pos: the list itself catches drags, its Content holds the entries.
platform::ScrollRect& sidewaysList(Engine& e, Object& panel, const std::string& name, Vec3 pos, Vec2 size,
                                   float spacing, float padding) {
    ui::image(e, &panel, name + "Tray", "ui/strip", pos, {size.x + 24, size.y + 8}).color = ui::palette::tray;
    Object& list = ui::node(e, &panel, name, pos, size);
    auto& scroll = list.add<platform::ScrollRect>();
    scroll.content = &ui::node(e, &list, "Content", {0, 0, 0}, size);
    scroll.spacing = spacing;
    scroll.padding = padding;
    return scroll;
}

}  // namespace

Object& sizedPanel(Engine& e, const std::string& name, const std::string& title, Vec2 size, bool small) {
    return ui::panel(e, nullptr, name, title, {0, 20, 0}, small, size);
}

void closeButton(Engine& e, Object& panel, menu::MenuManager& m) {
    ui::iconButton(e, &panel, "Close", "ui/icon_close", ui::cornerButton(panel.size), 62, [&m] { m.closeAll(); });
}

void registerCollectionTemplates(Engine& e) {
    if (!e.hasTemplate(kAvatarEntry))
        e.registerTemplate(kAvatarEntry, [](Engine& en, Object* parent) -> Object& {
            auto& b = ui::button(en, parent, "Avatar", "avatar/buy", {0, 0, 0}, {104, 104}, nullptr);
            b.object().setActive(false);  // the list shows it once it has its place
            auto& entry = b.object().add<menu::ButtonsID>();
            entry.folderName = "avatar";
            entry.fileName = "head";
            entry.isAvatar = true;
            b.onClick([&entry] { entry.pressed(); });
            // The price pill, shown on the buy entry only.
            auto& pill = ui::image(en, &b.object(), "Price", "ui/counter", {0, -46, 0}, {92, 34});
            ui::image(en, &pill.object(), "Coin", "ui/coin", {-30, 0, 0}, {28, 28});
            ui::text(en, &pill.object(), "Cost", "", {12, 1, 0}, {60, 30}, 22);
            pill.object().setActive(false);
            return b.object();
        });
    if (!e.hasTemplate(kTrophyEntry))
        e.registerTemplate(kTrophyEntry, [](Engine& en, Object* parent) -> Object& {
            Object& o = ui::node(en, parent, "Trophy", {0, 0, 0}, {100, 100});
            o.setActive(false);
            o.add<platform::Image>().preserveAspect = true;
            auto& entry = o.add<menu::ButtonsID>();
            entry.folderName = "trophy";
            entry.fileName = "trophy";
            return o;
        });
    if (!e.hasTemplate(kPointer))
        e.registerTemplate(kPointer, [](Engine& en, Object* parent) -> Object& {
            // The pin stands over the island's middle, its tip on the island.
            Object& o = ui::node(en, parent, "Pointer", {0, 0, 0}, {64, 84});
            ui::image(en, &o, "Pin", "ui/pointer", {0, 52, 0}, {56, 74});
            ui::popIn(o, 0.4f, 0.35f);
            return o;
        });
    if (!e.hasTemplate(kBalloon))
        e.registerTemplate(kBalloon, [](Engine& en, Object* parent) -> Object& {
            auto& img = ui::image(en, parent, "Balloon", "effects/balloon", {0, 0, 0}, {80, kBalloonHalfHeight * 2});
            auto& b = img.object().add<effects::Balloon>();
            // Each balloon its own pace and size, so a few of them do not move as one.
            b.speed = 70.0f + 10.0f * static_cast<float>(platform::Random::range(0, 4));
            const float s = 0.8f + 0.1f * static_cast<float>(platform::Random::range(0, 3));
            img.object().localScale = {s, s, 1};
            // It blows up where it appears, then rises.
            ui::popIn(img.object(), 0.2f, 0.5f);
            return img.object();
        });
}

Object& buildMapPanel(Engine& e, menu::MenuManager& m, platform::Image& background) {
    Object& p = sizedPanel(e, "MapPanel", "Maps", {600, 760}, false);
    ui::inkText(e, &p, "Hint", "Pick the picture behind your menu", {0, 284, 0}, {520, 34}, 26);

    const Vec3 preview{0, 22, 0};
    auto& frame = ui::rect(e, &p, "Frame", ui::palette::white, preview, {262, 452});
    frame.color = platform::rgb(255, 255, 255, 230);
    auto& map = ui::image(e, &p, "Preview", "maps/maps (0)", preview, {248, 440});

    // The lock over a map not owned, with its price on it.
    Object& lock = ui::node(e, &p, "Lock", preview, {248, 440});
    ui::rect(e, &lock, "Shade", platform::rgb(20, 24, 50, 120), {0, 0, 0}, {248, 440});
    badge(e, &lock, "Padlock", "ui/icon_lock", {0, 40, 0}, 110, platform::rgb(90, 96, 130));
    auto& pricePill = ui::image(e, &lock, "PricePill", "ui/counter", {0, -60, 0}, {150, 56});
    ui::image(e, &pricePill.object(), "Coin", "ui/coin", {-46, 1, 0}, {44, 44});
    auto& cost = ui::text(e, &pricePill.object(), "Cost", "28", {16, 1, 0}, {90, 50}, 30);

    auto& check = badge(e, &p, "Check", "ui/icon_check", {106, preview.y + 200, 0}, 64, ui::palette::good);

    // The unlock animation: rays and an open padlock that pop over the preview.
    Object& unlock = ui::node(e, &p, "UnlockAnimation", preview, {300, 300});
    ui::image(e, &unlock, "Rays", "ui/rays", {0, 0, 0}, {340, 340});
    badge(e, &unlock, "Open", "ui/icon_check", {0, 0, 0}, 130, ui::palette::good);
    ui::popIn(unlock, 0.3f, 0.35f);

    auto& shop = background.object().add<menu::MapSelect>();
    ui::iconButton(e, &p, "Left", "ui/icon_left", {-232, preview.y, 0}, 88, [&shop] { shop.select(false); });
    ui::iconButton(e, &p, "Right", "ui/icon_right", {232, preview.y, 0}, 88, [&shop] { shop.select(true); });
    auto& action = ui::captionButton(e, &p, "Action", "ui/button_green", "Default", {0, -272, 0}, {260, 90}, 40,
                                     [&shop] { shop.BuyThis(); });

    shop.map = &map;
    shop.mapBg = &background;
    shop.maxMaps = e.resources().countNumbered("maps/maps (", ")") - 1;
    shop.lock_png = &lock;
    shop.lock_animation = &unlock;
    shop.cost = &cost;
    shop.apply = action.object().getInChildren<platform::Text>();
    shop.checks = &check.object();
    closeButton(e, p, m);
    return p;
}

Object& buildCollectionPanel(Engine& e, menu::MenuManager& m) {
    Object& p = sizedPanel(e, "CollectionPanel", "Collection", {600, 760}, false);

    auto& head = ui::image(e, &p, "Head", "avatar/head (0)", {-200, 236, 0}, {100, 100});
    head.object().add<menu::currentIAvatar>();
    auto& title = ui::inkText(e, &p, "AvatarsLabel", "My avatar", {40, 252, 0}, {340, 44}, 34, "title");
    title.align = Text::Align::Left;
    auto& hint = ui::inkText(e, &p, "AvatarsHint", "Tap a face to wear it", {40, 214, 0}, {340, 32}, 24);
    hint.align = Text::Align::Left;

    auto& avatars = sidewaysList(e, p, "Avatars", {0, 106, 0}, {520, 140}, 130, 0);
    auto& avatarList = p.add<menu::AvatarHandeler>();
    avatarList.isAvatar = true;
    avatarList.playerpref_tag = data::keys::avatar;
    avatarList.avatarIcon = kAvatarEntry;
    avatarList.parent = avatars.content;
    avatarList.maxavatarNumber = e.resources().countNumbered("avatar/head (", ")");
    avatarList.price = kAvatarPrice;

    ui::inkText(e, &p, "TrophiesLabel", "My trophies", {0, -8, 0}, {520, 44}, 34, "title");
    auto& trophies = sidewaysList(e, p, "Trophies", {0, -160, 0}, {520, 200}, 110, 260 - 55);
    // The carousel's markers: its middle, where a trophy is largest, and its left end.
    ui::node(e, &trophies.object(), "anchrMax", {0, 0, 0});
    ui::node(e, &trophies.object(), "anchrMin", {-260, 0, 0});
    Object& trophyHolder = ui::node(e, &p, "TrophyList", {0, 0, 0});
    auto& trophyList = trophyHolder.add<menu::AvatarHandeler>();
    trophyList.isAvatar = false;
    trophyList.playerpref_tag = data::keys::trophy;
    trophyList.avatarIcon = kTrophyEntry;
    trophyList.parent = trophies.content;
    trophyList.maxavatarNumber = kMaxTrophiesShown;
    ui::inkText(e, &p, "TrophiesHint", "Swipe to see them all", {0, -292, 0}, {520, 30}, 22);
    closeButton(e, p, m);
    return p;
}

Object& buildIslandPath(Engine& e, menu::MenuManager& m) {
    // Between the top bar and the banner's band at the bottom.
    Object& p = sizedPanel(e, "IslandPathPanel", "Island Path", {640, 1030}, false);
    p.localPosition = {0, 1, 0};
    ui::rect(e, &p, "Sea", kSea, {0, -9, 0}, {580, 890});

    auto& path = p.add<menu::LevelManager>();
    path.pointer = kPointer;
    std::vector<Vec3> at;
    for (int i = 0; i < 6; ++i)
        at.push_back({i % 2 == 0 ? -150.0f : 150.0f, -420.0f + 145.0f * static_cast<float>(i), 0});
    // Segment i leaves island i towards the next; the last one heads on to the islands beyond.
    for (int i = 0; i < 6; ++i) {
        const Vec3 from = at[i];
        const Vec3 to = i < 5 ? at[i + 1] : Vec3{-150, 450, 0};
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float shown = (i < 5 ? length - 150 : length * 0.5f);
        const float mid = i < 5 ? 0.5f : 0.45f;
        const Vec3 centre{from.x + dx * mid, from.y + dy * mid, 0};
        const Vec3 turn{0, 0, std::atan2(dy, dx) * 57.29578f};
        // A faint track under each segment shows the way still ahead.
        auto& track = ui::image(e, &p, "Track" + std::to_string(i), "ui/waypoint", centre, {shown, 24});
        track.color = platform::rgb(255, 255, 255, 90);
        track.object().localEuler = turn;
        auto& seg = ui::image(e, &p, "WayPoint" + std::to_string(i), "ui/waypoint", centre, {shown, 24});
        seg.type = platform::Image::Type::Filled;
        seg.fillAmount = 0;
        seg.object().localEuler = turn;
        path.wayPoints.push_back(&seg);
    }
    for (int i = 0; i < 6; ++i) {
        auto& island = ui::button(e, &p, "Island" + std::to_string(i), "ui/island" + std::to_string(i + 1), at[i],
                                  {160, 122}, [&m] { m.Islands(); });
        auto& number = ui::text(e, &island.object(), "Number", std::to_string(i + 1), {0, -48, 0}, {60, 36}, 28,
                                ui::palette::white, "title");
        number.shadow = true;
        path.islands.push_back(&island);
    }
    ui::inkText(e, &p, "Hint", "Win island games to sail on", {0, -474, 0}, {520, 30}, 24);
    closeButton(e, p, m);
    return p;
}

void buildGiftLabel(Engine& e, Vec3 pos) {
    // Wide enough for "Gift ready!" beside the gift, with room to spare at both ends.
    auto& pill = ui::button(e, nullptr, "TimerForReward", "ui/counter", pos, {230, 52}, nullptr);
    ui::image(e, &pill.object(), "Gift", "ui/icon_gift", {-88, 2, 0}, {38, 38});
    auto& t = ui::text(e, &pill.object(), "Time", "", {18, 1, 0}, {176, 48}, 26);
    auto& timer = pill.object().add<menu::TimerForReward>();
    timer.timertxt = &t;
    timer.background = pill.object().get<platform::Image>();
    timer.giftButton = &pill;
    timer.speed = 0.8f;
    timer.reward = kGiftTickets;
    pill.onClick([&timer] { timer.Claim(); });
}

void buildBalloons(Engine& e) {
    // Each balloon blows up just above the banner's band and rises across the whole menu, so no
    // balloon ever stands over the banner and a tap on one can never open it.
    const float xs[] = {-250, -20, 230};
    const float y = platform::kBannerTop + kBalloonReach;
    for (size_t i = 0; i < std::size(xs); ++i) {
        Object& o = ui::node(e, nullptr, "BallounSpawner" + std::to_string(i), {xs[i], y, 0});
        o.anchor = platform::Anchor::bottom;
        o.add<effects::BallounSpawner>().balloon = kBalloon;
    }
}

}  // namespace scenes
