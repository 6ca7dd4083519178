/*
 * Builds the menu's daily bonus panel and statistics panel, with the buttons that open them. Each
 * panel builder makes its widgets with the ui helpers, adds one component to the panel
 * (menu::DailyBonus or menu::PlayerStats) and hands it pointers to the widgets it is to work with.
 * One table, kRewards, feeds both the day tiles and the calendar's rewards. The layout is worked
 * out by hand in numbers, so positions and sizes that depend on each other have to change
 * together.
 */
#include "scenes/MenuDaily.hpp"

#include <string>
#include <vector>

#include "game/PowerUps.hpp"
#include "menu/DailyBonus.hpp"
#include "menu/MenuManager.hpp"
#include "menu/PlayerStats.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/MenuCollections.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {

using menu::DailyReward;
using platform::Color;
using platform::Engine;
using platform::Object;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

constexpr Color kClaimedShade = platform::rgb(60, 64, 96, 110);
// The bars and the legend both take these two colours, so the key fits the chart.
constexpr Color kWon = platform::rgb(46, 190, 100);
constexpr Color kLost = platform::rgb(236, 84, 84);
constexpr Color kPowerDisc = platform::rgb(124, 92, 240);

// What each day of the calendar pays: it rises through the week to a big seventh day.
const DailyReward kRewards[menu::DailyBonus::kDays] = {
    {.coins = 100, .picture = "trophy/coin"},
    {.tickets = 15, .picture = "ui/ticket"},
    {.coins = 150, .instantDaub = 1, .picture = "trophy/coin"},
    {.coins = 200, .extraTime = 1, .picture = "trophy/coin"},
    {.tickets = 25, .doubleCoins = 1, .picture = "ui/ticket"},
    {.coins = 350, .doubleCoins = 1, .picture = "trophy/coin"},
    {.coins = 500, .tickets = 20, .instantDaub = 1, .extraTime = 1, .doubleCoins = 1, .picture = "trophy/coin"},
};

// One thing a tile shows: its picture and its amount.
struct Item {
    std::string picture;
    bool glyph;    // a white glyph, drawn on a coloured disc
    bool counted;  // a power-up, counted ("x1"); coins and tickets stand as their sum
    int amount;
};

// The order here is the order on the tile: coins, tickets, then power-ups. Amounts of 0 are left
// out, so day 3 gives two items (150 coins and one instant daub) and day 7 gives five. The
// reward's own picture field plays no part.
std::vector<Item> itemsOf(const DailyReward& r) {
    std::vector<Item> items;
    if (r.coins > 0) items.push_back({"ui/coin", false, false, r.coins});
    if (r.tickets > 0) items.push_back({"ui/ticket", false, false, r.tickets});
    // Power-ups wear the icons of the game's bar and the power-up shop.
    if (r.instantDaub > 0) items.push_back({game::kPowerUps[game::InstantDaubPower].icon, true, true, r.instantDaub});
    if (r.extraTime > 0) items.push_back({game::kPowerUps[game::ExtraTimePower].icon, true, true, r.extraTime});
    if (r.doubleCoins > 0) items.push_back({game::kPowerUps[game::DoubleCoinsPower].icon, true, true, r.doubleCoins});
    return items;
}

// One item at pos: its picture size big, and its amount beside it (or under it when alone).
void item(Engine& e, Object& tile, const std::string& name, const Item& it, Vec3 pos, float size, bool alone) {
    if (it.glyph) {
        auto& disc = ui::image(e, &tile, name, "ui/button_round", pos, {size, size});
        disc.color = kPowerDisc;
        ui::image(e, &disc.object(), "Icon", it.picture, {0, 0, 0}, {size * 0.6f, size * 0.6f});
    } else {
        ui::image(e, &tile, name, it.picture, pos, {size, it.picture == "ui/ticket" ? size * 0.67f : size})
            .preserveAspect = true;
    }
    const std::string amount = it.counted ? "x" + std::to_string(it.amount) : std::to_string(it.amount);
    // Alone, a picture of 62 at y 6 puts its amount at 6 - 31 - 20 = -45, centred below it.
    // Otherwise a picture of 44 at x -26 puts it at -26 + 22 + 30 = 26, to the right.
    const Vec3 at = alone ? Vec3{pos.x, pos.y - size * 0.5f - 20, 0} : Vec3{pos.x + size * 0.5f + 30, pos.y, 0};
    ui::inkText(e, &tile, name + "Amount", amount, at, {alone ? 120.0f : 64.0f, 34}, alone ? 30 : 24, "title");
}

// Day d's tile at pos: its caption in the band, its items, and the glow, shade and tick the
// calendar shows and hides.
menu::DailyBonus::Tile dayTile(Engine& e, Object& panel, int d, Vec3 pos, Vec2 size) {
    // Only the seventh day's tile, 284 wide, passes this mark; the others are 136.
    const bool big = size.x > 200;
    // The glow is a child of the panel, not of the tile, and reaches 22 past the tile at the sides
    // and 23 above and below.
    auto& glow = ui::image(e, &panel, "Glow" + std::to_string(d), "ui/day_glow", pos, {size.x + 44, size.y + 46});
    auto& face = ui::image(e, &panel, "Day" + std::to_string(d), big ? "ui/day_tile_big" : "ui/day_tile", pos, size);
    Object& tile = face.object();
    auto& title = ui::text(e, &tile, "Caption", "Day " + std::to_string(d), {0, size.y * 0.5f - 22, 0},
                           {size.x - 20, 34}, 24, ui::palette::white, "title");
    title.shadow = true;

    const std::vector<Item> items = itemsOf(kRewards[d - 1]);
    if (items.size() == 1) {
        item(e, tile, "Item", items[0], {0, 6, 0}, 62, true);
    } else if (!big) {
        // Rows go down from y 14 in steps of 50. There is room for two: a third would be centred
        // at -86, on a tile that ends at -88.
        for (size_t i = 0; i < items.size(); ++i)
            item(e, tile, "Item" + std::to_string(i + 1), items[i], {-26, 14 - 50.0f * static_cast<float>(i), 0}, 44,
                 false);
    } else {
        // The big day: two rows across the wide tile.
        for (size_t i = 0; i < items.size(); ++i) {
            // Two items above and up to three below: day 7 has coins and tickets at x -66 and 66,
            // and its three power-ups at -92, 0 and 92. Each picture then moves 20 left to make
            // room for the amount on its right.
            const bool top = i < 2;
            const float x = top ? -66 + 132.0f * static_cast<float>(i) : -92 + 92.0f * static_cast<float>(i - 2);
            item(e, tile, "Item" + std::to_string(i + 1), items[i], {x - 20, top ? 18.0f : -44.0f, 0}, top ? 46 : 38,
                 false);
        }
    }

    auto& shade = ui::rect(e, &tile, "Shade", kClaimedShade, {0, -4, 0}, {size.x - 8, size.y - 10});
    auto& tick = ui::image(e, &tile, "Tick", "ui/button_round", {0, -8, 0}, {72, 72});
    tick.color = ui::palette::good;
    ui::image(e, &tick.object(), "Icon", "ui/icon_check", {0, 0, 0}, {46, 46});
    // The order must match the fields of Tile: all three values are plain object pointers, so a
    // swap would still compile.
    return {&glow.object(), &tick.object(), &shade.object()};
}

// A figure of the statistics: its value over its label, on a soft tray.
Text& figure(Engine& e, Object& panel, const std::string& name, const std::string& label, Vec3 pos) {
    ui::image(e, &panel, name + "Tray", "ui/strip", pos, {176, 96}).color = ui::palette::tray;
    auto& value = ui::inkText(e, &panel, name, "0", {pos.x, pos.y + 14, 0}, {170, 50}, 38, "title");
    ui::inkText(e, &panel, name + "Label", label, {pos.x, pos.y - 28, 0}, {170, 28}, 20, "bold", ui::palette::softInk);
    return value;
}

// A table row: a name, then two counts in the columns at playedX and wonX.
void tableRow(Engine& e, Object& panel, const std::string& name, const std::string& label, float x, float y,
              float playedX, float wonX, Text** played, Text** won, int fontSize, const char* face) {
    // x is the label's left edge: the box is 150 wide and centred 75 further right.
    auto& t = ui::inkText(e, &panel, name, label, {x + 75, y, 0}, {150, 32}, fontSize, face);
    t.align = Text::Align::Left;
    // A null played or won makes this a heading, with the column's title in place of a count.
    // Otherwise the caller's pointer is set to the new text, so that the count can be written
    // there later.
    auto& p =
        ui::inkText(e, &panel, name + "Played", played ? "0" : "Played", {playedX, y, 0}, {84, 32}, fontSize, face);
    auto& w = ui::inkText(e, &panel, name + "Won", won ? "0" : "Won", {wonX, y, 0}, {70, 32}, fontSize, face);
    if (played) *played = &p;
    if (won) *won = &w;
}

}  // namespace

Object& buildDailyPanel(Engine& e, menu::MenuManager& m) {
    Object& p = sizedPanel(e, "DailyPanel", "Daily Bonus", {640, 860}, false);
    auto& calendar = p.add<menu::DailyBonus>();
    // The calendar gets the same table the tiles are drawn from, so what a tile shows and what the
    // component holds for that day agree.
    for (int d = 0; d < menu::DailyBonus::kDays; ++d) calendar.rewards[static_cast<size_t>(d)] = kRewards[d];

    ui::inkText(e, &p, "Hint", "Come back every day for a bigger prize!", {0, 322, 0}, {580, 36}, 25);
    const Vec2 tile{136, 176};
    // tiles counts from 0, days from 1. Tiles 136 wide stand 148 apart, from x -222 to 222, with
    // gaps of 12.
    for (int d = 1; d <= 4; ++d)
        calendar.tiles[static_cast<size_t>(d - 1)] =
            dayTile(e, p, d, {-222 + 148.0f * static_cast<float>(d - 1), 176, 0}, tile);
    calendar.tiles[4] = dayTile(e, p, 5, {-222, -22, 0}, tile);
    calendar.tiles[5] = dayTile(e, p, 6, {-74, -22, 0}, tile);
    // Day 7 takes the width of two tiles and their gap, 136 + 12 + 136 = 284. At x 148 it spans 6
    // to 290, right under days 3 and 4.
    calendar.tiles[6] = dayTile(e, p, 7, {148, -22, 0}, {284, 176});

    auto& caption = ui::inkText(e, &p, "Today", "", {0, -158, 0}, {580, 70}, 28, "title");
    caption.wrap = true;
    ui::inkText(e, &p, "Rule", "Miss a day and the calendar starts again at day 1.", {0, -214, 0}, {580, 30}, 20,
                "bold", ui::palette::softInk);
    auto& claim = ui::captionButton(e, &p, "Claim", "ui/button_green", "CLAIM", {0, -308, 0}, {300, 96}, 44,
                                    [&calendar] { calendar.Claim(); });
    calendar.claimButton = &claim;
    calendar.claimCaption = claim.object().getInChildren<Text>();
    calendar.caption = &caption;
    closeButton(e, p, m);
    return p;
}

Object& buildDailyButton(Engine& e, menu::MenuManager& m, Vec3 pos) {
    auto& pill = ui::button(e, nullptr, "DailyButton", "ui/counter", pos, {224, 52}, [&m] { m.DailyPanel(); });
    ui::image(e, &pill.object(), "Calendar", "ui/icon_calendar", {-84, 2, 0}, {36, 36});
    ui::text(e, &pill.object(), "Label", "Daily bonus", {18, 1, 0}, {160, 48}, 24);
    auto& dot = ui::image(e, &pill.object(), "Due", "ui/daub", {102, 20, 0}, {26, 26});
    dot.color = ui::palette::bad;
    // The caller gets the red dot, not the button, and so can switch the mark without looking it
    // up.
    return dot.object();
}

Object& buildStatsPanel(Engine& e, menu::MenuManager& m) {
    Object& p = sizedPanel(e, "StatsPanel", "Statistics", {640, 1060}, false);
    p.localPosition = {0, -14, 0};
    auto& stats = p.add<menu::PlayerStats>();

    const float col[] = {-194, 0, 194};
    stats.played = &figure(e, p, "Played", "Games played", {col[0], 364, 0});
    stats.won = &figure(e, p, "Won", "Games won", {col[1], 364, 0});
    stats.winRate = &figure(e, p, "WinRate", "Win rate", {col[2], 364, 0});
    stats.bingos = &figure(e, p, "Bingos", "Bingos", {col[0], 258, 0});
    stats.bestStreak = &figure(e, p, "BestStreak", "Best streak", {col[1], 258, 0});
    stats.bestTime = &figure(e, p, "BestTime", "Fastest win", {col[2], 258, 0});
    stats.medianTime = &figure(e, p, "MedianTime", "Median win", {col[0], 152, 0});
    stats.coinsEarned = &figure(e, p, "CoinsEarned", "Coins earned", {col[1], 152, 0});
    stats.coinsSpent = &figure(e, p, "CoinsSpent", "Coins spent", {col[2], 152, 0});

    // Games by kind and by cards, side by side.
    ui::image(e, &p, "TablesTray", "ui/strip", {0, -16, 0}, {580, 200}).color = ui::palette::tray;
    tableRow(e, p, "ModeHead", "Game", -268, 56, -110, -40, nullptr, nullptr, 20, "bold");
    tableRow(e, p, "CardsHead", "Cards", 22, 56, 172, 244, nullptr, nullptr, 20, "bold");
    // The position in this list is the index into modePlayed and modeWon, so the order must match
    // the one the component counts by. The card rows share the same i, where index 0 means 1 card.
    const char* modes[] = {"Free", "Challenge", "Island", "Classic"};
    for (int i = 0; i < 4; ++i) {
        const float y = 20 - 34.0f * static_cast<float>(i);
        tableRow(e, p, std::string("Mode") + modes[i], modes[i], -268, y, -110, -40, &stats.modePlayed[i],
                 &stats.modeWon[i], 24, "title");
        const std::string cards = std::to_string(i + 1) + (i == 0 ? " card" : " cards");
        tableRow(e, p, "Cards" + std::to_string(i + 1), cards, 22, y, 172, 244, &stats.cardsPlayed[i],
                 &stats.cardsWon[i], 24, "title");
    }

    // The last 20 games as bars: as tall as the game was long, green when won, red when lost.
    ui::image(e, &p, "ChartTray", "ui/strip", {0, -306, 0}, {580, 330}).color = ui::palette::tray;
    ui::inkText(e, &p, "ChartTitle", "Last 20 games", {0, -170, 0}, {520, 36}, 28, "title");
    // The node sits at the panel's origin, so positions under it read the same as panel positions.
    Object& chart = ui::node(e, &p, "Chart", {0, 0, 0});
    // Set before the chart is laid out, since the lines, labels and bars below read these values
    // back: the top line, for one, lies at -424 + 190 = -234.
    stats.baseline = -424;
    stats.chartHeight = 190;
    stats.wonColor = kWon;
    stats.lostColor = kLost;
    ui::rect(e, &chart, "Base", ui::palette::softInk, {0, stats.baseline - 2, 0}, {530, 3});
    auto& top = ui::inkText(e, &chart, "Top", "2:00", {-236, stats.baseline + stats.chartHeight + 14, 0}, {90, 24}, 18,
                            "bold", ui::palette::softInk);
    top.align = Text::Align::Left;
    ui::rect(e, &chart, "TopLine", platform::rgb(38, 40, 66, 60), {20, stats.baseline + stats.chartHeight, 0},
             {490, 2});
    // Bars are 20 wide and 26 apart; the twentieth is at -247 + 19 * 26 = 247, so the row is
    // centred. A bar is placed by its middle: 40 high at baseline + 20 stands exactly on the
    // baseline, and another height needs half of itself added in the same way.
    for (size_t i = 0; i < stats.bars.size(); ++i) {
        const float x = -247 + 26.0f * static_cast<float>(i);
        stats.bars[i] =
            &ui::rect(e, &chart, "Bar" + std::to_string(i + 1), kWon, {x, stats.baseline + 20, 0}, {20, 40});
    }
    stats.chartTop = &top;
    stats.chartEmpty =
        &ui::inkText(e, &chart, "Empty", "Play a game to fill the chart", {0, stats.baseline + 90, 0}, {520, 32}, 24);
    // x is the middle of the colour key; the label's box starts at x + 15, which is 5 past the
    // key's edge.
    auto legend = [&](const std::string& name, const char* text, Color c, float x) {
        ui::rect(e, &p, name + "Key", c, {x, -450, 0}, {20, 20});
        auto& t = ui::inkText(e, &p, name + "Legend", text, {x + 70, -450, 0}, {110, 28}, 20,
                              "bold", ui::palette::softInk);
        t.align = Text::Align::Left;
    };
    legend("Won", "won", kWon, -120);
    legend("Lost", "lost", kLost, 40);
    closeButton(e, p, m);
    return p;
}

void buildStatsButton(Engine& e, menu::MenuManager& m, Object& parent, Vec3 pos) {
    auto& b = ui::iconButton(e, &parent, "StatsButton", "ui/icon_chart", pos, 76, [&m] { m.StatsPanel(); });
    (void)b;
    // The button is 76 high, so its lower edge is 38 below pos; the label, 24 high and centred 50
    // below, begins right there.
    ui::inkText(e, &parent, "StatsLabel", "Stats", {pos.x, pos.y - 50, 0}, {100, 24}, 20);
}

}  // namespace scenes
