/*
 * Builds the whole menu scene in code and wires it to one MenuManager. buildMenu makes the manager
 * first, since the buttons' handlers keep a reference to it, then adds the backdrop, the top bar,
 * the main buttons and the panels. Builders either return a panel for the manager to hold or write
 * pointers to their texts and pictures into it, so a press goes from a button to a manager method,
 * which can then reach what it has to change. The panels are hidden only at the very end, once
 * everything is wired.
 */
#include <functional>
#include <string>

#include "menu/DailyBonus.hpp"
#include "menu/MenuManager.hpp"
#include "menu/roulletSpin.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Resources.hpp"
#include "platform/services/AdService.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/HowToPlay.hpp"
#include "menu/currentIAvatar.hpp"
#include "data/Keys.hpp"
#include "scenes/MenuCollections.hpp"
#include "scenes/MenuDaily.hpp"
#include "scenes/MenuPanels.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/SaveNotice.hpp"
#include "scenes/Services.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {

using menu::MenuManager;
using platform::Animator;
using platform::Color;
using platform::Engine;
using platform::Object;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

// The menu's settings: the wheel's feel and the layout rows.
constexpr float kWheelSpeed = 24.0f;     // degrees per frame at the start of a spin
constexpr float kWheelFriction = 8.0f;   // so a spin lasts three seconds
// Positions count from the centre of a 720 by 1280 canvas, so the top edge is y = 640. The bar is
// 120 high and, centred on 580, fills 520 to 640.
constexpr float kTopBarY = 580;
constexpr Vec2 kEntryButton{330, 118};
// Two columns of 330 wide buttons at x = -172 and 172 leave a gap of 14 between them and 23 to
// each side of the canvas. A wider entry button needs a new value here.
constexpr float kEntryX = 172;
// The rows are 134 apart and the buttons 118 high, which leaves 16 between them.
constexpr float kEntryRow1 = 150;
constexpr float kEntryRow2 = 16;
constexpr float kGiftLabelY = -100;  // a thumb's gap under the game entries
// The power-up shop's pill, in the row of the daily bonus and the gift countdown.
constexpr Vec3 kPowerUpsPill{4, kGiftLabelY, 0};
// The name under a round button is centred 70 below it, so this row really reaches down to about y
// = -297.
constexpr float kRoundRow = -210;
constexpr float kBottomRow = -400;
constexpr float kRoundButton = 100;
constexpr Vec2 kVideoButton{290, 100};

// A caption button with an icon at its left end.
platform::Button& iconCaptionButton(Engine& e, Object* parent, const std::string& name, const std::string& sprite,
                                    const std::string& icon, const std::string& caption, Vec3 pos, Vec2 size,
                                    int fontSize, std::function<void()> onClick) {
    // Icon and caption are both placed from the button's size. A 330 by 118 button gets a 59 wide
    // icon centred at x = -109.5, which ends at -80.
    auto& b = ui::button(e, parent, name, sprite, pos, size, std::move(onClick));
    const float iconSize = size.y * 0.5f;
    ui::image(e, &b.object(), "Icon", icon, {-size.x * 0.5f + iconSize * 0.5f + 26, 2, 0}, {iconSize, iconSize});
    // The caption begins 14 after the icon and stops 24 short of the right edge. For a 330 by 118
    // button left is -66 and width 207. The text is centred on its box, so its x is left plus half
    // the width, 37.5. A button too narrow for its height would leave no width for words.
    const float left = -size.x * 0.5f + iconSize + 40;
    const float width = size.x * 0.5f - 24 - left;
    auto& t = ui::text(e, &b.object(), "Caption", caption, {left + width * 0.5f, 3, 0}, {width, size.y}, fontSize,
                       ui::palette::white, "title");
    t.align = Text::Align::Left;
    t.shadow = true;
    return b;
}

// Most pieces are made without a parent and so need their own anchor near the end; the ticket
// counter's icon, number and plus are its children and go with it. The numbers start at "0" until
// the manager writes real ones through the pointers set last.
void buildTopBar(Engine& e, MenuManager& m) {
    ui::image(e, nullptr, "TopBar", "ui/topbar", {0, kTopBarY, 0}, {720, 120});

    // The player's head opens the collection, where another can be chosen.
    auto& head = ui::button(e, nullptr, "PlayerHead", "avatar/head (0)", {-306, kTopBarY + 2, 0}, {92, 92},
                            [&m] { m.CollectionPanel(); });
    head.object().add<menu::currentIAvatar>();

    ui::image(e, nullptr, "LevelBadge", "ui/level_badge", {-206, kTopBarY + 2, 0}, {84, 84});
    auto& level = ui::text(e, nullptr, "LevelText", "0", {-206, kTopBarY + 2, 0}, {70, 54}, 32, ui::palette::white,
                           "title");
    level.shadow = true;
    auto& levelLabel = ui::text(e, nullptr, "LevelLabel", "LEVEL", {-100, kTopBarY + 22, 0}, {120, 30}, 22,
                                ui::palette::white);
    levelLabel.shadow = true;
    ui::image(e, nullptr, "LevelProgressBg", "ui/progress_bg", {-100, kTopBarY - 12, 0}, {112, 20});
    // Same place and size as the progress background. Being a Filled image, it shows progress
    // through fillAmount, from 0 for empty to 1 for full, and its size stays as it is.
    auto& lever = ui::image(e, nullptr, "LevelProgress", "ui/progress_fill", {-100, kTopBarY - 12, 0}, {112, 20});
    lever.type = platform::Image::Type::Filled;
    lever.fillAmount = 0;

    // Tapping the ticket counter opens the shop, as players expect from a counter with a plus.
    auto& tickets = ui::button(e, nullptr, "TicketCounter", "ui/counter", {70, kTopBarY, 0}, {180, 56},
                               [&m] { m.Shop_Panel(); });
    ui::image(e, &tickets.object(), "Ticket", "ui/ticket", {-82, 2, 0}, {66, 44});
    auto& ticketText = ui::text(e, &tickets.object(), "TicketText", "0", {-2, 1, 0}, {100, 50}, 30);
    // The plus is only a picture on the counter; the press is handled by the counter button around
    // it.
    auto& plus = ui::image(e, &tickets.object(), "Plus", "ui/button_round", {68, 0, 0}, {38, 38});
    plus.color = ui::palette::good;
    ui::image(e, &plus.object(), "Icon", "ui/icon_plus", {0, 0, 0}, {24, 24});

    ui::image(e, nullptr, "CoinCounter", "ui/counter", {272, kTopBarY, 0}, {164, 56});
    ui::image(e, nullptr, "Coin", "ui/coin", {200, kTopBarY + 1, 0}, {54, 54});
    auto& coinText = ui::text(e, nullptr, "CoinText", "0", {284, kTopBarY + 1, 0}, {112, 50}, 30);

    // The whole bar keeps to the top edge, under a notch.
    for (Object* o : {&head.object(), &level.object(), &levelLabel.object(), &lever.object(), &tickets.object(),
                      &coinText.object()})
        o->anchor = platform::Anchor::top;
    // These pictures were made without keeping a reference, so they are found again by name among
    // the scene's roots. A new top-level piece of the bar must join this list or the one above, or
    // it won't follow the top edge. The names must match those given above exactly, because a
    // wrong one is passed over silently.
    for (const char* name : {"TopBar", "LevelBadge", "LevelProgressBg", "CoinCounter", "Coin"})
        for (const auto& r : e.sceneRoots())
            if (r->name == name) r->anchor = platform::Anchor::top;

    // The manager keeps plain pointers to these components, so the objects must stay alive for as
    // long as it uses them.
    m.level_text = &level;
    m.ticket_text = &ticketText;
    m.coin_text = &coinText;
    m.level_lever = &lever;
    m.coinColor = ui::palette::white;
    m.red = ui::palette::bad;
}

// A round icon button with its name under it, both held to the same part of the canvas.
void labelledIcon(Engine& e, const std::string& name, const std::string& icon, const std::string& label, Vec3 at,
                  std::function<void()> open, platform::Anchor anchor = platform::Anchor::centre) {
    // The label is an object of its own, not a child of the button, so it needs the same anchor.
    // Otherwise the two would drift apart on a screen with other proportions.
    ui::iconButton(e, nullptr, name, icon, at, kRoundButton, std::move(open)).object().anchor = anchor;
    // For a button at y = -210 the lower edge is -260 and the label's centre -280; being 34 high,
    // the label starts 3 under the button.
    auto& t = ui::text(e, nullptr, name + "Label", label, {at.x, at.y - kRoundButton * 0.5f - 20, 0}, {150, 34}, 25);
    t.color = ui::palette::white;
    t.shadow = true;
    t.object().anchor = anchor;
}

// The game entries stand in the middle of the screen, the shops and collections below them and
// the settings, help and free coins along the bottom edge, where a thumb rests.
void buildMainButtons(Engine& e, MenuManager& m) {
    ui::image(e, nullptr, "Logo", "ui/logo", {0, 372, 0}, {420, 210});

    iconCaptionButton(e, nullptr, "FreeGameButton", "ui/button_green", "ui/icon_play", "Free Game",
                      {-kEntryX, kEntryRow1, 0}, kEntryButton, 34, [&m] { m.FreeLevel(); });
    iconCaptionButton(e, nullptr, "ClassicButton", "ui/button_red", "ui/icon_ticket", "Classic",
                      {kEntryX, kEntryRow1, 0}, kEntryButton, 34, [&m] { m.Classic(); });
    iconCaptionButton(e, nullptr, "ChallengeButton", "ui/button_blue", "ui/icon_patterns", "Challenge",
                      {-kEntryX, kEntryRow2, 0}, kEntryButton, 34, [&m] { m.Challenges(); });
    iconCaptionButton(e, nullptr, "IslandButton", "ui/button_orange", "ui/icon_star", "Island",
                      {kEntryX, kEntryRow2, 0}, kEntryButton, 34, [&m] { m.IslandPath(); });

    // The power-up shop, between the game entries and the shops' row.
    auto& power = ui::button(e, nullptr, "PowerUpsButton", "ui/counter", kPowerUpsPill, {210, 52},
                             [&m] { m.PowerPanel(); });
    ui::image(e, &power.object(), "Icon", "ui/icon_power", {-80, 2, 0}, {36, 36});
    ui::text(e, &power.object(), "Label", "Power-ups", {16, 1, 0}, {150, 48}, 24);

    // One entry of the round row: object name, icon, caption and what a press does.
    struct Round {
        const char* name;
        const char* icon;
        const char* label;
        std::function<void()> open;
    };
    const Round row[] = {
        {"ShopButton", "ui/icon_shop", "Shop", [&m] { m.Shop_Panel(); }},
        {"MapButton", "ui/icon_map", "Maps", [&m] { m.MapPanel(); }},
        {"CollectionButton", "ui/icon_person", "Avatars", [&m] { m.CollectionPanel(); }},
        {"TreasureButton", "ui/icon_star", "Treasure", [&m] { m.TresurePanel(); }},
        {"GiftButton", "ui/icon_gift", "Gift", [&m] { m.GiftPanel(); }},
    };
    // Five buttons at a step of 140 stand at -280, -140, 0, 140 and 280, so the outer ones end at
    // 330, inside the canvas edge at 360. A sixth would land at 420, off the canvas, so adding one
    // means a smaller step and start.
    float x = -280;
    for (const auto& r : row) {
        // The array is const, so the handler is copied into the button. It refers to the manager
        // and not to the array, which is gone once this function returns.
        labelledIcon(e, r.name, r.icon, r.label, {x, kRoundRow, 0}, r.open);
        x += 140;
    }

    // The bottom row keeps to the bottom edge, over a gesture bar.
    constexpr auto kBottom = platform::Anchor::bottom;
    labelledIcon(e, "HowToPlayButton", "ui/icon_help", "Help", {-280, kBottomRow, 0}, [&e] { openHowToPlay(e); },
                 kBottom);
    // The number given to CheckReward tells the manager which offer was pressed: 3 for free coins
    // here, 2 on the treasure panel and 1 on the gift panel. Keep each number with its button.
    iconCaptionButton(e, nullptr, "FreeCoinsButton", "ui/button_orange", "ui/icon_video", "Free coins",
                      {0, kBottomRow, 0}, kVideoButton, 31, [&m] { m.CheckReward(3); })
        .object()
        .anchor = kBottom;
    labelledIcon(e, "SettingsButton", "ui/icon_settings", "Settings", {280, kBottomRow, 0},
                 [&m] { m.Setting_Panel(); }, kBottom);
}

// One of the panels whose content the game-entry code fills.
Object& entryPanel(Engine& e, MenuManager& m, const std::string& name, const std::string& title,
                   void (*fill)(Engine&, Object&)) {
    // A filler is a plain function that gets the engine and the panel but not the manager. What
    // needs the manager, such as the close button, is therefore added here after the content.
    Object& p = ui::panel(e, nullptr, name, title, {0, 20, 0}, false);
    fill(e, p);
    closeButton(e, p, m);
    return p;
}

Object& buildTreasurePanel(Engine& e, MenuManager& m) {
    Object& p = sizedPanel(e, "TreasurePanel", "Treasure", {600, 620}, false);
    ui::image(e, &p, "Rays", "ui/rays", {0, 135, 0}, {300, 300});
    auto& trophy = ui::image(e, &p, "Trophy", "trophy/trophy (5)", {0, 135, 0}, {170, 170});
    trophy.preserveAspect = true;
    ui::inkText(e, &p, "TrophiesLabel", "My trophies", {0, 14, 0}, {400, 40}, 28);
    auto& count = ui::inkText(e, &p, "TrophyCount", "0", {0, -34, 0}, {300, 60}, 50, "title");
    ui::inkText(e, &p, "Hint", "Watch a video to open a treasure!", {0, -104, 0}, {520, 36}, 26);
    iconCaptionButton(e, &p, "TreasureVideo", "ui/button_orange", "ui/icon_video", "Treasure", {0, -196, 0},
                      kVideoButton, 34, [&m] { m.CheckReward(2); });
    closeButton(e, p, m);
    // The "0" and the trophy picture are only starting content; these pointers let the manager
    // replace both.
    m.trophy_text = &count;
    m.trophy_image = &trophy;
    return p;
}

// Nothing inside this panel changes, so the manager gets the panel alone and no pointers to its
// parts.
Object& buildGiftPanel(Engine& e, MenuManager& m) {
    Object& p = sizedPanel(e, "GiftPanel", "Gift", {600, 620}, false);
    ui::image(e, &p, "Rays", "ui/rays", {0, 125, 0}, {300, 300});
    ui::image(e, &p, "Disc", "ui/button_round", {0, 125, 0}, {160, 160});
    ui::image(e, &p, "GiftIcon", "ui/icon_gift", {0, 128, 0}, {96, 96});
    ui::inkText(e, &p, "Hint", "A surprise gift is waiting!", {0, -20, 0}, {520, 44}, 32);
    ui::inkText(e, &p, "Hint2", "Watch a video to open it.", {0, -72, 0}, {520, 36}, 26);
    iconCaptionButton(e, &p, "GiftVideo", "ui/button_green", "ui/icon_video", "Gift", {0, -196, 0}, kVideoButton,
                      36, [&m] { m.CheckReward(1); });
    closeButton(e, p, m);
    return p;
}

Object& buildSettingsPanel(Engine& e, MenuManager& m) {
    Object& p = sizedPanel(e, "SettingsPanel", "Settings", {572, 600}, false);
    // Both helpers capture by reference, which is fine because they are called only while this
    // function runs. Handlers that outlive it must not capture in this way.
    auto caption = [&](const std::string& name, const char* text, const char* icon, float y) {
        auto& disc = ui::image(e, &p, name + "Disc", "ui/button_round", {-210, y, 0}, {56, 56});
        ui::image(e, &disc.object(), "Icon", icon, {0, 0, 0}, {34, 34});
        auto& t = ui::inkText(e, &p, name + "Caption", text, {-20, y, 0}, {320, 40}, 30);
        t.align = Text::Align::Left;
    };
    auto row = [&](const char* sliderName, const char* text, const char* icon, float y, std::function<void()> changed) {
        caption(sliderName, text, icon, y);
        // The slider lies 56 under its caption, so the music row at 180 has its slider at 124 and
        // the sound row at 60 has it at 4.
        auto& s = ui::slider(e, &p, sliderName, {0, y - 56, 0}, 420);
        // The handler is moved into the slider's callback because the parameter ends with this
        // call, and a reference to it would dangle. The slider's new value is dropped, as the
        // manager's methods take no argument.
        s.onValueChanged([changed = std::move(changed)](float) { changed(); });
    };
    row("musicEffects", "Music", "ui/icon_play", 180, [&m] { m.muteMusic(); });
    row("audioEffects", "Sound effects", "ui/icon_star", 60, [&m] { m.muteEffects(); });
    // Two switches under the sliders: the caller's voice, and the hints of the first games.
    // A thumb's room apart, so a press meant for one never lands on the other.
    caption("Voice", "Voice", "ui/icon_video", -96);
    ui::storeSwitch(e, &p, "VoiceSwitch", {170, -96, 0}, data::keys::voice, true);
    caption("Hints", "Hints", "ui/icon_help", -196);
    ui::storeSwitch(e, &p, "HintsSwitch", {170, -196, 0}, data::keys::hints, true);
    closeButton(e, p, m);
    return p;
}

Object& buildWheelPanel(Engine& e) {
    Object& p = ui::panel(e, nullptr, "WheelPanel", "Prize Wheel", {0, 20, 0}, false);
    ui::inkText(e, &p, "Hint", "Spin the wheel for a trophy!", {0, 284, 0}, {520, 40}, 28);
    auto& wheelImage = ui::image(e, &p, "Wheel", "ui/wheel", {0, 10, 0}, {470, 470});
    // The spin component sits on the wheel picture itself and is told to turn that same object.
    // The pointer is a child of the panel, not of the wheel, so it stays still while the wheel
    // turns.
    auto& spin = wheelImage.object().add<menu::roulletSpin>();
    spin.wheel = &wheelImage.object();
    spin.speed = kWheelSpeed;
    spin.friction = kWheelFriction;
    ui::image(e, &p, "Pointer", "ui/wheel_pointer", {0, 236, 0}, {60, 75});
    // One spin per win: the wheel only opens after a won game, and every spin pays. The panel has
    // no close button, so a prize cannot be thrown away; the unlock panel closes it.
    auto& button = ui::captionButton(e, &p, "SpinButton", "ui/button_green", "SPIN", {0, -300, 0}, kVideoButton, 44,
                                     nullptr);
    // The handler is set after the button is made because it needs the button itself. A press
    // while the wheel turns is ignored; otherwise the spin starts, and the button is locked and
    // tinted grey at once, so a second press can't start another spin. Nothing in the handler
    // unlocks it again.
    button.onClick([&spin, &button] {
        if (spin.rotating) return;
        spin.Spin();
        button.interactable = false;
        if (auto* img = button.object().get<platform::Image>()) img->color = {0.7f, 0.7f, 0.7f, 1};
    });
    return p;
}

Object& buildUnlockPanel(Engine& e, MenuManager& m) {
    Object& p = ui::node(e, nullptr, "UnlockPanel", {0, 0, 0}, {720, 1280});
    // The shade takes the presses, so nothing behind the panel reacts while it is open. It
    // stretches to cover screens that are not 720 by 1280.
    auto& shade = ui::rect(e, &p, "Shade", platform::rgb(10, 12, 30, 215), {0, 0, 0}, {720, 1280});
    shade.raycastTarget = true;
    shade.object().anchor = platform::Anchor::stretch;
    Object& content = ui::node(e, &p, "Content", {0, 60, 0}, {600, 600});
    ui::image(e, &content, "Rays", "ui/rays", {0, 40, 0}, {620, 620});
    // The picture starts without a sprite, and both texts start empty. They are filled through the
    // pointers below for each thing unlocked.
    auto& picture = ui::node(e, &content, "Picture", {0, 40, 0}, {260, 260}).add<platform::Image>();
    picture.preserveAspect = true;
    auto& caption = ui::text(e, &content, "Caption", "", {0, -150, 0}, {600, 90}, 64, ui::palette::gold, "title");
    caption.shadow = true;
    auto& detail = ui::text(e, &content, "Detail", "", {0, -222, 0}, {600, 56}, 40, ui::palette::white, "title");
    detail.shadow = true;
    // Only the content pops in. On the panel itself the effect would scale the shade too and show
    // the menu around its edges.
    ui::popIn(content, 0.2f, 0.45f);
    m.unlocked_avatar = &picture;
    m.unlocked_text = &caption;
    m.unlocked_detail = &detail;
    return p;
}

Object& buildTicketPopup(Engine& e, MenuManager& m) {
    Object& p = ui::node(e, nullptr, "TicketPopup", {0, 40, 0}, {400, 330});
    ui::image(e, &p, "Rays", "ui/rays", {0, 0, 0}, {620, 620});
    Object& card = sizedPanel(e, "Card", "Tickets added!", {400, 330}, true);
    // sizedPanel takes no parent, so the card is moved under the popup afterwards and centred
    // there. Left on its own, it would stay on screen when the popup is hidden and would miss the
    // pop-in.
    card.setParent(&p, false);
    card.localPosition = {0, 0, 0};
    ui::image(e, &card, "Ticket", "ui/ticket", {-70, -30, 0}, {150, 100});
    auto& caption = ui::text(e, &card, "Caption", "+ 3", {80, -30, 0}, {180, 100}, 72, ui::palette::good, "title");
    caption.shadow = true;
    ui::popIn(p, 0.3f, 0.4f);
    // The "+ 3" is only a first text. The shop also sells a pack of 9, so the manager needs this
    // pointer to show the right number.
    m.unlocked_ticket_text = &caption;
    return p;
}

Object& buildQuitPanel(Engine& e, MenuManager& m) {
    Object& p = sizedPanel(e, "QuitPanel", "Quit the game?", {520, 300}, true);
    auto& message = ui::inkText(e, &p, "Message", "Come back soon!", {0, 10, 0}, {460, 90}, 28);
    message.wrap = true;
    m.quit_message = &message;
    // There is no close button here: No is the way back, and each answer goes to its own manager
    // method.
    ui::captionButton(e, &p, "NoButton", "ui/button_green", "No", {-118, -90, 0}, {200, 78}, 32, [&m] { m.QuitNo(); });
    ui::captionButton(e, &p, "YesButton", "ui/button_blue", "Yes", {118, -90, 0}, {200, 78}, 32, [&m] { m.QuitYes(); });
    ui::popIn(p, 0.6f, 0.3f);
    return p;
}

Object& buildAnnouncement(Engine& e, MenuManager& m) {
    // A flat toast with a thin gold edge, readable over whatever lies behind it.
    // Just above the banner's band, so the banner never hides what the toast says.
    constexpr float kToastHeight = 112;
    // The position is the toast's centre, so half its height is added to leave its lower edge 12
    // above the banner.
    auto& edge = ui::rect(e, nullptr, "AnnouncementPanel", ui::palette::gold,
                          {0, platform::kBannerTop + 12 + kToastHeight / 2, 0}, {652, kToastHeight});
    edge.object().anchor = platform::Anchor::bottom;
    // The body is 8 smaller than the edge both ways, which leaves a gold rim of 4 on each side.
    // Its 104 is tied to kToastHeight by hand, so change the two together.
    ui::rect(e, &edge.object(), "Body", platform::rgb(44, 38, 96, 245), {0, 0, 0}, {644, 104});
    auto& t = ui::text(e, &edge.object(), "Text", "", {0, 2, 0}, {600, 96}, 28);
    t.wrap = true;
    ui::popIn(edge.object(), 0.85f, 0.25f);
    m.announcment_text = &t;
    return edge.object();
}

}  // namespace

// The order of calls matters. The manager comes before anything with a handler, the background
// before the map panel that shows maps on it, and the collection panel before the statistics
// button placed on it.
void buildMenu(Engine& e) {
    ensureAudioObject(e);
    ensureAdsObject(e);
    ensureSaveNotice(e);

    // Trophy numbers grow without end; past the 60 pictures the baker draws they reuse them in turn.
    e.resources().addNumberedCycle("trophy/trophy (", ")", 60);

    auto& m = ui::node(e, nullptr, "MenuManager", {0, 0, 0}).add<MenuManager>();

    // The menu's backdrop is the applied map; the map shop shows each map on it while browsing.
    auto& background = ui::image(e, nullptr, "Background", "maps/maps (0)", {0, 0, 0}, {720, 1280});
    background.object().anchor = platform::Anchor::stretch;
    buildBalloons(e);
    buildTopBar(e, m);
    buildMainButtons(e, m);
    buildGiftLabel(e, {236, kGiftLabelY, 0});
    // The dot is made with the button but belongs to the calendar's logic, so it is kept here
    // until the daily panel exists.
    Object& dailyDue = buildDailyButton(e, m, {-234, kGiftLabelY, 0});

    // Each panel stored from here on is also named in the hiding loop at the end. A new panel
    // needs both, or it will be on screen when the menu opens.
    m.smock = &ui::dimmer(e, nullptr, "smock").object();
    m.freelevel_panel = &entryPanel(e, m, "FreeGamePanel", "Free Game", buildFreeGamePanel);
    m.classic_panel = &entryPanel(e, m, "ClassicPanel", "Classic", buildClassicPanel);
    m.Challenges_panel = &entryPanel(e, m, "ChallengePanel", "Challenge", buildChallengePanel);
    m.island_path = &buildIslandPath(e, m);
    m.island_panl = &entryPanel(e, m, "IslandPanel", "Island", buildIslandPanel);
    m.map_panel = &buildMapPanel(e, m, background);
    m.collection_panel = &buildCollectionPanel(e, m);
    buildStatsButton(e, m, *m.collection_panel, {236, 236, 0});
    m.stats_panel = &buildStatsPanel(e, m);
    m.daily_panel = &buildDailyPanel(e, m);
    // This joins the button's dot to the bonus logic. The result of get is used unchecked, so
    // buildDailyPanel must put the DailyBonus component on the very object it returns, not on a
    // child.
    m.daily_panel->get<menu::DailyBonus>()->dueMark = &dailyDue;
    m.treasure_panel = &buildTreasurePanel(e, m);
    m.Gift_panel = &buildGiftPanel(e, m);
    m.setting_panel = &buildSettingsPanel(e, m);
    m.shop_panel = &entryPanel(e, m, "ShopPanel", "Ticket Shop", buildShopPanel);
    m.power_panel = &entryPanel(e, m, "PowerPanel", "Power-ups", buildPowerShopPanel);
    m.wheel_panel = &buildWheelPanel(e);
    m.unlocked_panel = &buildUnlockPanel(e, m);
    m.unlocked_ticket = &buildTicketPopup(e, m);
    m.quit_panel = &buildQuitPanel(e, m);
    m.announcement_panel = &buildAnnouncement(e, m);

    // Panels wait hidden, so what they hold starts the first time the player opens them.
    for (Object* o : {m.smock, m.freelevel_panel, m.classic_panel, m.Challenges_panel, m.island_path, m.island_panl,
                      m.map_panel, m.collection_panel, m.treasure_panel, m.Gift_panel, m.setting_panel, m.shop_panel,
                      m.power_panel, m.wheel_panel, m.unlocked_panel, m.unlocked_ticket, m.quit_panel, m.announcement_panel,
                      m.stats_panel, m.daily_panel})
        o->setActive(false);
}

// The pattern tile template is not registered here: the challenge and island panels do it
// themselves, and whichever is built second finds it already there.
void registerMenuTemplates(Engine& e) { registerCollectionTemplates(e); }

}  // namespace scenes
