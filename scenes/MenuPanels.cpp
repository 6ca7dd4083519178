#include "scenes/MenuPanels.hpp"

#include <functional>
#include <string>

#include "data/GameREquirements.hpp"
#include "data/Keys.hpp"
#include "game/Patterns.hpp"
#include "menu/PowerShop.hpp"
#include "menu/SelectCards.hpp"
#include "menu/shopManager.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/TileRow.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {

using platform::Color;
using platform::Engine;
using platform::Object;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

// The template of a pattern tile on the challenge and island panels.
constexpr const char* kPatternTile = "menu/patern";
// Ticket packs: coins asked and tickets given (a price of exactly 30 buys 3, any other buys 9).
constexpr int kSmallPackPrice = 30;
constexpr int kBigPackPrice = 80;
// Power-ups, in coins: about what one to three bingos pay, so a won game or a menu visit buys one.
constexpr int kInstantDaubPrice = 60;
constexpr int kExtraTimePrice = 90;
constexpr int kDoubleCoinsPrice = 50;

// Rows of an entry panel, from its centre; the title band above y = 305 belongs to the menu scene.
constexpr float kInfoY = 262;
constexpr float kTilesY = 176;
constexpr float kCardsY = 22;
constexpr float kCounterY = -116;
constexpr float kCostY = -174;
constexpr float kPlayY = -276;
constexpr float kCardSpacing = 132;
constexpr Vec2 kCardSize{110, 140};
constexpr int kCardPictures = 4;  // the game scene has four card places

constexpr Color kInk = ui::palette::ink;
constexpr Color kRefused = platform::rgb(214, 48, 49);
constexpr Color kGhost = platform::rgb(120, 110, 170, 55);
constexpr Color kBestValue = platform::rgb(22, 150, 72);

// A soft rounded tray that groups a row of things on a panel's light body.
void tray(Engine& e, Object& panel, const std::string& name, Vec3 pos, Vec2 size) {
    ui::image(e, &panel, name, "ui/strip", pos, size).color = ui::palette::tray;
}

void registerPatternTile(Engine& e) {
    if (e.hasTemplate(kPatternTile)) return;
    e.registerTemplate(kPatternTile, [](Engine& en, Object* parent) -> Object& {
        Object& tile = ui::node(en, parent, "Patern", {0, 0, 0}, {88, 88});
        tile.add<platform::Image>().preserveAspect = true;
        ui::timesMark(en, &tile, {38, -38, 0});
        return tile;
    });
}

// The row that receives a selector's pattern tiles; the row pops in as a whole (a pop on each
// tile would hold it where it was made instead of where the row lays it out).
Object& tileRow(Engine& e, Object& panel, float y, float height) {
    tray(e, panel, "PatternTray", {0, y, 0}, {540, height});
    Object& row = ui::node(e, &panel, "Patterns", {0, y, 0}, {520, height - 16});
    auto& layout = row.add<TileRow>();
    layout.box = {520, height - 20};
    layout.tile = height - 24;
    layout.gap = 10;
    platform::Animator::Pose from;
    from.scale = {0.6f, 0.6f, 1};
    row.add<platform::Animator>().setAppearance(from, 0.3f);
    return row;
}

// The card pictures, the fewer/more buttons, the counter, the ticket cost and the play button,
// wired to a selector on the panel itself.
menu::SelectCards& cardSelector(Engine& e, Object& panel, void (menu::SelectCards::*play)()) {
    auto& sel = panel.add<menu::SelectCards>();
    sel.red = kRefused;
    sel.nomral = kInk;

    const float firstX = -kCardSpacing * (kCardPictures - 1) * 0.5f;
    for (int i = 0; i < kCardPictures; ++i) {
        const Vec3 at{firstX + kCardSpacing * static_cast<float>(i), kCardsY, 0};
        // A faint place under each card shows how many cards could be played.
        ui::image(e, &panel, "CardPlace" + std::to_string(i + 1), "ui/card_small", at, kCardSize).color = kGhost;
    }
    for (int i = 0; i < kCardPictures; ++i) {
        const Vec3 at{firstX + kCardSpacing * static_cast<float>(i), kCardsY, 0};
        auto& card = ui::image(e, &panel, "Card" + std::to_string(i + 1), "ui/card_small", at, kCardSize);
        ui::popIn(card.object(), 0.6f, 0.2f);
        sel.Cards.push_back(&card.object());
    }

    ui::iconButton(e, &panel, "Fewer", "ui/icon_minus", {-214, kCounterY, 0}, 88, [&sel] { sel.AddCard(-1); });
    ui::iconButton(e, &panel, "More", "ui/icon_plus", {214, kCounterY, 0}, 88, [&sel] { sel.AddCard(+1); });
    sel.counterText = &ui::inkText(e, &panel, "Counter", "Cards : 1", {0, kCounterY, 0}, {330, 60}, 34, "title");

    ui::image(e, &panel, "CostTicket", "ui/ticket", {-122, kCostY, 0}, {54, 36});
    ui::inkText(e, &panel, "Cost", "1 ticket per card", {30, kCostY, 0}, {230, 36}, 24, "bold", ui::palette::softInk);

    ui::captionButton(e, &panel, "Play", "ui/button_green", "PLAY", {0, kPlayY, 0}, {260, 90}, 46,
                      [&sel, play] { (sel.*play)(); });
    return sel;
}

// A coin price on a green buy button.
platform::Button& buyButton(Engine& e, Object& panel, const std::string& name, int price, Vec3 at,
                            std::function<void()> onClick) {
    auto& buy = ui::button(e, &panel, name, "ui/button_green", at, {170, 76}, std::move(onClick));
    ui::image(e, &buy.object(), "Coin", "ui/coin", {-44, 3, 0}, {44, 44});
    auto& caption =
        ui::text(e, &buy.object(), "Price", std::to_string(price), {22, 4, 0}, {90, 70}, 40,
                 ui::palette::white, "title");
    caption.shadow = true;
    return buy;
}

// A ticket pack row: its ticket with a count badge, its size, and a buy button with its price in coins.
void ticketPack(Engine& e, Object& panel, menu::shopManager& shop, const std::string& name, int tickets, int price,
                float y, bool bestValue) {
    tray(e, panel, name + "Tray", {0, y, 0}, {540, 176});

    auto& ticket = ui::image(e, &panel, name + "Ticket", "ui/ticket", {-188, y + 4, 0}, {120, 80});
    ticket.object().localEuler = {0, 0, 10};
    auto& badge = ui::image(e, &panel, name + "Badge", "ui/button_round", {-136, y - 30, 0}, {52, 52});
    auto& count = ui::text(e, &badge.object(), "Count", "x" + std::to_string(tickets), {0, 2, 0}, {52, 44}, 24,
                           ui::palette::white, "title");
    count.shadow = true;

    ui::inkText(e, &panel, name + "Label", std::to_string(tickets) + " Tickets", {-20, y + (bestValue ? 16.0f : 0.0f), 0},
            {170, 50}, 34, "title");
    if (bestValue)
        ui::inkText(e, &panel, name + "Best", "Best value!", {-20, y - 28, 0}, {170, 32}, 22, "bold", kBestValue);

    buyButton(e, panel, name + "Buy", price, {172, y, 0}, [&shop, price] { shop.TicketBuy(price); });
}

}  // namespace

void buildFreeGamePanel(Engine& e, Object& panel) {
    ui::inkText(e, &panel, "Goal", "Any bingo wins!", {0, kInfoY, 0}, {520, 50}, 36, "title");
    // Examples of what counts: a row, a column, a diagonal and the four corners.
    tray(e, panel, "ExampleTray", {0, kTilesY, 0}, {540, 112});
    const int examples[] = {1, 6, 11, 13};
    for (int i = 0; i < 4; ++i) {
        auto& tile = ui::image(e, &panel, "Example" + std::to_string(i + 1), game::patternTile(examples[i]),
                               {-150 + 100 * static_cast<float>(i), kTilesY, 0}, {86, 86});
        tile.preserveAspect = true;
    }
    cardSelector(e, panel, &menu::SelectCards::FreeMode);
}

void buildClassicPanel(Engine& e, Object& panel) {
    ui::inkText(e, &panel, "Goal", "Classic bingo", {0, kInfoY, 0}, {520, 50}, 36, "title");
    ui::inkText(e, &panel, "Hint", "One card, any line wins", {0, kInfoY - 44, 0}, {520, 36}, 26,
                "bold", ui::palette::softInk);
    auto& sel = panel.add<menu::SelectCards>();
    sel.red = kRefused;
    sel.nomral = kInk;
    auto& card = ui::image(e, &panel, "Card1", "ui/card_small", {0, 70, 0}, {140, 178});
    ui::popIn(card.object(), 0.6f, 0.2f);
    sel.Cards.push_back(&card.object());

    // The switch that lets the card daub the called numbers by itself.
    tray(e, panel, "AutoTray", {0, -80, 0}, {420, 84});
    auto& label = ui::inkText(e, &panel, "AutoLabel", "Auto-daub", {-50, -80, 0}, {220, 50}, 32, "title");
    label.align = Text::Align::Left;
    ui::storeSwitch(e, &panel, "AutoDaub", {130, -80, 0}, data::keys::automatic, false);

    ui::image(e, &panel, "CostTicket", "ui/ticket", {-70, -150, 0}, {54, 36});
    ui::inkText(e, &panel, "Cost", "1 ticket", {30, -150, 0}, {150, 36}, 26, "bold", ui::palette::softInk);
    sel.counterText = &ui::inkText(e, &panel, "Counter", "", {0, -194, 0}, {330, 36}, 24, "bold", ui::palette::softInk);

    ui::captionButton(e, &panel, "Play", "ui/button_green", "PLAY", {0, kPlayY, 0}, {260, 90}, 46,
                      [&sel] { sel.ClassicMode(); });
}

void buildChallengePanel(Engine& e, Object& panel) {
    registerPatternTile(e);
    ui::inkText(e, &panel, "Goal", "Complete these patterns", {0, kInfoY, 0}, {520, 50}, 34, "title");
    Object& row = tileRow(e, panel, kTilesY, 112);
    auto& sel = cardSelector(e, panel, &menu::SelectCards::EnterGame);
    sel.isChallenge = true;
    sel.patern = kPatternTile;
    sel.parent = &row;
}

void buildIslandPanel(Engine& e, Object& panel) {
    registerPatternTile(e);
    // The level table sits on the selector's own object, where the selector looks for it.
    panel.add<data::GameREquirements>();
    ui::image(e, &panel, "LevelBadge", "ui/level_badge", {-106, kInfoY + 12, 0}, {58, 58});
    auto& level = ui::inkText(e, &panel, "Level", "Level 1", {44, kInfoY + 12, 0}, {220, 46}, 36, "title");
    level.align = Text::Align::Left;
    ui::inkText(e, &panel, "Goal", "Complete these patterns", {0, kInfoY - 30, 0}, {480, 32}, 26,
                "bold", ui::palette::softInk);
    Object& row = tileRow(e, panel, kTilesY - 12, 100);
    auto& sel = cardSelector(e, panel, &menu::SelectCards::IslandEnter);
    sel.isisland = true;
    sel.patern = kPatternTile;
    sel.parent = &row;
    sel.levelText = &level;
}

void buildPowerShopPanel(Engine& e, Object& panel) {
    auto& shop = panel.add<menu::PowerShop>();
    shop.prices = {kInstantDaubPrice, kExtraTimePrice, kDoubleCoinsPrice};
    ui::inkText(e, &panel, "Hint", "A helping hand in your games", {0, kInfoY, 0}, {520, 44}, 30, "title");
    const char* discs[] = {"ui/button_red", "ui/button_green", "ui/button_orange"};
    for (int k = 0; k < game::PowerUpKindCount; ++k) {
        const game::PowerUpKind& kind = game::kPowerUps[static_cast<size_t>(k)];
        const std::string name = "Power" + std::to_string(k);
        const float y = 160 - 166 * static_cast<float>(k);
        tray(e, panel, name + "Tray", {0, y, 0}, {540, 150});
        auto& disc = ui::image(e, &panel, name + "Disc", discs[k], {-212, y, 0}, {96, 96});
        ui::image(e, &disc.object(), "Icon", kind.icon, {0, 2, 0}, {60, 60});
        auto& title = ui::inkText(e, &panel, name + "Name", kind.name, {-34, y + 40, 0}, {230, 40}, 30, "title");
        title.align = Text::Align::Left;
        auto& effect = ui::inkText(e, &panel, name + "Effect", kind.effect, {-34, y - 2, 0}, {230, 52}, 19, "bold",
                                   ui::palette::softInk);
        effect.align = Text::Align::Left;
        effect.wrap = true;
        auto& owned = ui::inkText(e, &panel, name + "Owned", "You have 0", {-34, y - 46, 0}, {230, 30}, 22, "bold",
                                  kBestValue);
        owned.align = Text::Align::Left;
        shop.owned[static_cast<size_t>(k)] = &owned;
        buyButton(e, panel, name + "Buy", shop.prices[static_cast<size_t>(k)], {172, y, 0}, [&shop, k] { shop.Buy(k); });
    }
    ui::inkText(e, &panel, "Footer", "Use up to 3 in a game, from its bar", {0, -268, 0}, {520, 36}, 22,
                "bold", ui::palette::softInk);
}

void buildShopPanel(Engine& e, Object& panel) {
    auto& shop = panel.add<menu::shopManager>();
    ui::inkText(e, &panel, "Hint", "Turn your coins into tickets!", {0, kInfoY, 0}, {520, 44}, 30, "title");
    ticketPack(e, panel, shop, "Small", 3, kSmallPackPrice, 128, false);
    ticketPack(e, panel, shop, "Big", 9, kBigPackPrice, -76, true);
    ui::image(e, &panel, "FooterTicket", "ui/ticket", {-150, -250, 0}, {54, 36});
    ui::inkText(e, &panel, "Footer", "1 ticket plays 1 card", {20, -250, 0}, {280, 36}, 24,
                "bold", ui::palette::softInk);
}

}  // namespace scenes
