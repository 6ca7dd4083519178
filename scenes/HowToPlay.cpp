/*
 * Builds a five-page help panel in code and turns its pages. openHowToPlay makes the whole tree
 * once: a root that carries the HowToPlayPages component, a panel, one node for each page builder,
 * then the arrows and the page number. After that, pages are only switched on and off: the arrows
 * go through next and previous to show, which clamps the index and updates what is visible, while
 * close hides the root and leaves it in place for the next opening. The page contents are fixed
 * samples and texts.
 */
#include "scenes/HowToPlay.hpp"

#include <algorithm>
#include <string>

#include "game/BallColumns.hpp"
#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameBoard.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

using platform::Engine;
using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

// Both the lookup and the creation in openHowToPlay use this name, so a root that is already there
// is found again instead of being built twice.
constexpr const char* kName = "HowToPlay";
constexpr Vec2 kPanel{640, 900};
// The page area inside the panel, under its title band and above the arrows.
constexpr float kPageY = 10;
// Centred at kPageY, the page reaches from y -320 to 340 in the panel. Positions inside the
// builders count from the page's own middle, so they must stay within 330 either way.
constexpr Vec2 kPage{580, 660};
// -450 + 70 gives -380, so the top of an arrow 84 high lies at -338, clear of the page's bottom
// edge at -320.
constexpr float kArrowsY = -kPanel.y * 0.5f + 70;
constexpr platform::Color kInk = ui::palette::ink;
constexpr platform::Color kStrong = platform::rgb(214, 104, 16);

// A wrapped paragraph of the page, in the panel's ink.
platform::Text& paragraph(Engine& e, Object& page, const std::string& name, const std::string& s, float y,
                          float height, int size = 27) {
    auto& t = ui::text(e, &page, name, s, {0, y, 0}, {kPage.x - 20, height}, size, kInk);
    t.wrap = true;
    return t;
}

platform::Text& heading(Engine& e, Object& page, const std::string& s, float y) {
    return ui::text(e, &page, "Heading", s, {0, y, 0}, {kPage.x, 50}, 36, kStrong, "title");
}

// A called ball as the token row shows it: the column's ball with its number.
void ball(Engine& e, Object& parent, const std::string& name, int number, Vec3 at, float size) {
    // The column index picks both the picture and the letter, so the two always agree. The other
    // measures are shares of size: a ball of 92 gets digits of int(34.04) = 34, one of 66 gets 24.
    const int column = game::ballColumn(number);
    auto& b = ui::image(e, &parent, name, game::ballPicture(column), at, {size, size});
    ballLetter(e, b.object(), game::kColumnLetters[column], size);
    ui::text(e, &b.object(), "Number", std::to_string(number), {0, -size * 0.085f, 0}, {size * 0.66f, size * 0.45f},
             static_cast<int>(size * 0.37f), kInk, "bold");
}

// A card cell with its number, daubed or not.
void cell(Engine& e, Object& parent, const std::string& name, const std::string& number, Vec3 at, bool daubed) {
    auto& c = ui::image(e, &parent, name, "ui/cell", at, {56, 56});
    if (daubed) ui::image(e, &c.object(), "Daub", "ui/daub", {0, 0, 0}, {56, 56});
    ui::text(e, &c.object(), "Number", number, {0, 0, 0}, {56, 56}, 27,
             daubed ? platform::rgb(120, 16, 68) : kInk, "bold");
}

void cardPage(Engine& e, Object& page) {
    heading(e, page, "Your card", 290);
    // The five column letters over one sample row of numbers from each column.
    const int sample[5][3] = {{4, 9, 13}, {18, 22, 29}, {33, 0, 41}, {47, 52, 60}, {62, 68, 75}};
    // Columns stand 70 apart around the middle, from x -140 to 140. The index picks letter,
    // picture and sample numbers alike, so sample must keep the order of kColumnLetters.
    for (int c = 0; c < 5; ++c) {
        const float x = -140.0f + 70.0f * static_cast<float>(c);
        auto& column = ui::image(e, &page, std::string("Column") + game::kColumnLetters[c], game::ballPicture(c),
                                 {x, 200, 0}, {60, 60});
        // The column's letter stands in the ball's disc, as a card's header shows it.
        ui::text(e, &column.object(), "Letter", std::string(1, game::kColumnLetters[c]), {0, -5, 0}, {36, 36}, 28,
                 kInk, "title");
        for (int r = 0; r < 3; ++r) {
            // A 0 in sample marks the free middle cell, the second row of N: it shows a star and
            // comes already daubed. The other cells print their number undaubed.
            const int n = sample[c][r];
            cell(e, page, game::cellName(c, r), n == 0 ? "\xE2\x98\x85" : std::to_string(n),
                 {x, 130.0f - 64.0f * static_cast<float>(r), 0}, n == 0);
        }
    }
    paragraph(e, page, "Columns",
              "Each column holds its own numbers: B 1 to 15, I 16 to 30, N 31 to 45, G 46 to 60 and O 61 to 75.",
              -90, 110);
    paragraph(e, page, "Cards",
              "Play up to four cards at once. Each card costs one ticket.", -210, 80);
}

void ballsPage(Engine& e, Object& page) {
    heading(e, page, "The called balls", 290);
    auto& tray = ui::image(e, &page, "Tray", "ui/tokenrow", {0, 190, 0}, {560, 110});
    const int called[] = {19, 28, 9, 17, 67, 55, 74};
    for (int k = 0; k < 7; ++k) {
        // called runs from newest to oldest. The first ball is 92 wide at x -220; the other six
        // are 66 wide and 70 apart, from -140 to 210, so the last one ends at 243, inside the
        // tray's half width of 280.
        const float size = k == 0 ? 92.0f : 66.0f;
        const float x = k == 0 ? -220.0f : -140.0f + 70.0f * static_cast<float>(k - 1);
        ball(e, tray.object(), "Ball" + std::to_string(k + 1), called[k], {x, 0, 0}, size);
    }
    paragraph(e, page, "Row",
              "A ball is called every few seconds. The newest is the big one; the row keeps the last seven.", 40,
              110);
    paragraph(e, page, "Daub",
              "Tap a number on your card while its ball is in the row. Once a ball leaves the row, its number can "
              "no longer be daubed.",
              -110, 150);
    paragraph(e, page, "Caller", "The caller speaks every ball, so you can listen instead of watching.", -240, 80);
}

void patternsPage(Engine& e, Object& page) {
    heading(e, page, "Bingo patterns", 290);
    // The thirteen patterns from the game's own table: rows, columns, diagonals and corners.
    Object& grid = ui::node(e, &page, "Patterns", {0, 110, 0}, {kPage.x, 280});
    const size_t n = game::kPatterns.size();
    for (size_t i = 0; i < n; ++i) {
        const int row = static_cast<int>(i / 5), col = static_cast<int>(i % 5);
        // The third row holds what is left after ten, here three. This works for up to 15
        // patterns; more would need a fourth row and a new count here.
        const int inRow = row < 2 ? 5 : static_cast<int>(n - 10);
        // Centres each row on its own length: a full row starts at (0 - 2) * 100 = -200, the row
        // of three at (0 - 1) * 100 = -100.
        const float x = (static_cast<float>(col) - (static_cast<float>(inRow) - 1) * 0.5f) * 100.0f;
        ui::image(e, &grid, "Pattern" + std::to_string(game::kPatterns[i].id),
                  game::patternTile(game::kPatterns[i].id), {x, 92.0f - 92.0f * static_cast<float>(row), 0},
                  {84, 84});
    }
    paragraph(e, page, "Lines", "Complete a row, a column, a diagonal or the four corners.", -90, 80);
    paragraph(e, page, "Modes",
              "Free game: any pattern wins. Challenge and island games: make every pattern they show before "
              "the game starts.",
              -210, 140);
}

void claimPage(Engine& e, Object& page) {
    heading(e, page, "Claim and countdown", 290);
    ui::image(e, &page, "Claim", "ui/claim", {0, 205, 0}, {300, 72});
    paragraph(e, page, "ClaimText", "A line is complete? Press BINGO! under that card to claim it.", 115, 80);
    // A still picture of the clock: the 120 is fixed text, and so are the 4 and 6 seconds in the
    // paragraph below. A change to those rules in the game has to be typed in here too.
    auto& clock = ui::image(e, &page, "Clock", "ui/counter", {0, 20, 0}, {180, 64});
    ui::image(e, &clock.object(), "Icon", "ui/icon_clock", {-62, 0, 0}, {40, 40});
    ui::text(e, &clock.object(), "Seconds", "120", {20, 0, 0}, {100, 56}, 32, ui::palette::white, "bold");
    paragraph(e, page, "Countdown",
              "Win before the countdown runs out. A wrong daub or a false claim costs 4 seconds; in a classic "
              "game every daub adds 6.",
              -100, 140);
    paragraph(e, page, "Balls", "When the balls run out, the game is over too.", -240, 72);
}

void countersPage(Engine& e, Object& page) {
    heading(e, page, "Tickets, coins and prizes", 290);
    struct Line {
        const char* name;
        const char* picture;
        const char* text;
    };
    const Line lines[] = {
        {"Tickets", "ui/ticket", "Tickets: one per card to enter a game; a won game gives some back."},
        {"Coins", "ui/coin", "Coins: won with every bingo; buy tickets and maps with them in the shop."},
        {"Trophies", "trophy/trophy (5)", "Trophies: prizes for your collection."},
        {"Wheel", "ui/wheel", "The wheel: spin it after every won game for coins or a trophy."},
    };
    float y = 190;
    for (const auto& l : lines) {
        auto& pic = ui::image(e, &page, std::string(l.name) + "Picture", l.picture, {-225, y, 0}, {84, 84});
        pic.preserveAspect = true;
        auto& t = ui::text(e, &page, l.name, l.text, {55, y, 0}, {440, 120}, 26, kInk);
        t.wrap = true;
        t.align = platform::Text::Align::Left;
        y -= 140;
    }
}

}  // namespace

void HowToPlayPages::awake() {
    checkWiring("ui", {{"pageText", pageText}, {"previousButton", previousButton}, {"nextButton", nextButton}});
}

void HowToPlayPages::show(int i) {
    // std::clamp needs a low bound no greater than the high one, and with no pages the high bound
    // would be -1.
    if (pages.empty()) return;
    // next and previous may pass an index beyond either end: with five pages, next on the last one
    // calls show(5), which stays at 4.
    current = std::clamp(i, 0, static_cast<int>(pages.size()) - 1);
    for (size_t k = 0; k < pages.size(); ++k)
        if (pages[k]) pages[k]->setActive(static_cast<int>(k) == current);
    if (pageText) pageText->setText(std::to_string(current + 1) + " / " + std::to_string(pages.size()));
    if (previousButton) previousButton->setActive(current > 0);
    if (nextButton) nextButton->setActive(current + 1 < static_cast<int>(pages.size()));
}

void HowToPlayPages::close() {
    // Rewinds while closing, because openHowToPlay does nothing to an existing panel but activate
    // it.
    show(0);
    object().setActive(false);
}

bool HowToPlayPages::onBack() {
    close();
    return true;
}

void HowToPlayPages::describe(platform::Describer& d) {
    d.field("pages", static_cast<int>(pages.size()));
    d.field("current", current);
    d.field("pageText", pageText);
    d.method("next", [this](const platform::MethodArgs&) { next(); });
    d.method("previous", [this](const platform::MethodArgs&) { previous(); });
    d.method("close", [this](const platform::MethodArgs&) { close(); });
}

void openHowToPlay(Engine& e) {
    Object* root = e.findPath(kName);
    if (!root) {
        root = &ui::node(e, nullptr, kName, {0, 0, 0}, {720, 1280});
        // The button callbacks below hold this reference. The component sits on the root above
        // those buttons, and close only hides that root, so the reference stays good from one
        // opening to the next.
        auto& pages = root->add<HowToPlayPages>();
        ui::dimmer(e, root, "Dim");
        Object& p = ui::panel(e, root, "Panel", "How to play", {0, 0, 0}, false, kPanel);
        ui::popIn(p, 0.6f, 0.3f);
        ui::iconButton(e, &p, "Close", "ui/icon_close", {kPanel.x * 0.5f - 38, kPanel.y * 0.5f - 36, 0}, 62,
                       [&pages] { pages.close(); });

        // The order here is the reading order. A builder added to the list gets its node, its name
        // and its place in the page count with no other change.
        void (*const builders[])(Engine&, Object&) = {cardPage, ballsPage, patternsPage, claimPage, countersPage};
        int n = 0;
        for (auto* build : builders) {
            Object& page = ui::node(e, &p, "Page" + std::to_string(++n), {0, kPageY, 0}, kPage);
            build(e, page);
            pages.pages.push_back(&page);
        }
        pages.previousButton =
            &ui::iconButton(e, &p, "Previous", "ui/icon_left", {-200, kArrowsY, 0}, 84, [&pages] { pages.previous(); })
                 .object();
        pages.nextButton =
            &ui::iconButton(e, &p, "Next", "ui/icon_right", {200, kArrowsY, 0}, 84, [&pages] { pages.next(); }).object();
        pages.pageText = &ui::text(e, &p, "PageNumber", "", {0, kArrowsY, 0}, {200, 50}, 32, kInk, "bold");
        // Has to come after the arrows and the page number are set: show skips those still null,
        // so an earlier call would leave the number blank and Previous showing on page 1.
        pages.show(0);
    }
    root->setActive(true);
}

}  // namespace scenes
