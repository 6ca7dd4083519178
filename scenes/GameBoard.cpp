#include "scenes/GameBoard.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/BallColumns.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/ButtonClick.hpp"
#include "game/GameManager.hpp"
#include "game/NewGametest.hpp"
#include "game/ballsArrane.hpp"
#include "game/ballsID.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {

using platform::Object;
using platform::Vec3;

// Token row layout: the newest ball stands large at the left end of the tray and the six older
// ones of the called-ball window step away to the right, so every ball a card still accepts is in
// view. A sliding ball shrinks to 0.65 of its size, so the template's digits are drawn large
// enough to stay readable (about 29 canvas pixels) on the oldest ball.
constexpr int kTokenCount = 7;
// The automatic card takes daubs of its last five calls, so its row shows those five.
constexpr int kAutoCardTokenCount = 5;
constexpr float kTrayWidth = 720.0f;
constexpr float kTrayHeight = 140.0f;
constexpr float kBallSize = 118.0f;
constexpr float kBallDigits = 44.0f;
// The column letter's size as a share of the ball: 0.3 of the token's 118 is 35.4, and 23 on the
// oldest ball at 0.65, so it reads at 14 px on a 450-wide window.
constexpr float kLetterShare = 0.3f;
constexpr float kNewestX = -276.0f;
constexpr float kFirstOlderX = -170.0f;
constexpr float kOlderStep = 93.0f;

// Card layout: cell centres relative to the card's centre, as drawn on the card picture.
constexpr float kCellLeft = -128.0f;
constexpr float kCellTop = 110.0f;
constexpr float kCellStep = 64.0f;
constexpr float kClaimY = -250.0f;

constexpr platform::Color kCellInk = ui::palette::ink;
constexpr platform::Color kDaubedInk = platform::rgb(120, 16, 68);
constexpr platform::Color kHighlight = platform::rgb(255, 214, 102);
constexpr platform::Color kWinningLine = platform::rgb(74, 222, 128);
constexpr platform::Color kAutoDaubed = platform::rgb(236, 72, 153);
constexpr platform::Color kFreeCentre = platform::rgb(255, 236, 170);

// The numbers first to last as labels write them, for the texts a label is about to show.
std::vector<std::string> numberTexts(int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
    return out;
}

// The numbers a card's column can be dealt (B 1 to 15, I 16 to 30, ...).
std::vector<std::string> columnNumbers(int column) { return numberTexts(15 * column + 1, 15 * column + 15); }

// A token's number label, on the template's ball and on the row's hidden copy that readies its texts.
platform::Text& tokenNumber(platform::Engine& e, Object& ball) {
    return ui::text(e, &ball, "Number", "", {0, -kBallSize * 0.085f, 0}, {kBallSize * 0.66f, 56},
                    static_cast<int>(kBallDigits), ui::palette::ink, "bold");
}

}  // namespace

platform::Object& buildTokenRow(platform::Engine& e, platform::Object* parent, platform::Vec3 pos,
                                float secondsBetweenBalls, bool withCaller) {
    Object& row = ui::image(e, parent, "TokenRow", "ui/tokenrow", pos, {kTrayWidth, kTrayHeight}).object();
    // Retired tokens keep their place in a hidden holder: the tray shows the live row only, so an
    // old ball never peeks out from behind the smallest live one and reads as its letter.
    Object& retired = ui::node(e, &row, "Retired", {0, 0, 0});
    retired.setActive(false);
    Object& live = ui::node(e, &row, "Balls", {0, 0, 0});

    auto& arranger = row.add<game::ballsArrane>();
    arranger.ball = "game/ball";
    arranger.parent = &live;
    arranger.lastParent = &retired;
    const int tokens = withCaller ? kTokenCount : kAutoCardTokenCount;
    arranger.Count = tokens;
    for (int k = 0; k < tokens; ++k) {
        const float x = k == 0 ? kNewestX : kFirstOlderX + kOlderStep * static_cast<float>(k - 1);
        arranger.place.push_back(&ui::node(e, &row, "Place" + std::to_string(k), {x, 0, 0}));
    }

    // A token is made at its call: its number and letter are readied with the scene on labels of
    // the same look that never show, so a call rasterizes nothing.
    Object& looks = ui::node(e, &row, "TextsAhead", {0, 0, 0});
    looks.setActive(false);
    tokenNumber(e, looks).ahead = numberTexts(1, 75);
    std::vector<std::string> letters;
    for (const char* l = game::kColumnLetters; *l; ++l) letters.emplace_back(1, *l);
    ballLetter(e, looks, 'B', kBallSize).ahead = letters;

    if (withCaller) row.add<game::BingoBallsManager>().spawnRate = secondsBetweenBalls;
    return row;
}

platform::Object& buildCard(platform::Engine& e, platform::Object* parent, int index, platform::Vec3 pos) {
    Object& card = ui::image(e, parent, "Card" + std::to_string(index), "ui/card", pos, {340, 420}).object();
    auto& game = card.add<game::NewGametest>();
    game.disabledFont = kCellInk;
    game.enabledFont = kDaubedInk;
    game.ButtonsTagName = "card" + std::to_string(index);
    game.ttbb = "game/daub";
    game.winGlow = kWinningLine;
    game.sparkle = kDaubSparkle;

    // Row by row, B to O: the order the card's tag search must find them in.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const std::string name = game::cellName(c, r);
            const Vec3 at{kCellLeft + kCellStep * static_cast<float>(c), kCellTop - kCellStep * static_cast<float>(r), 0};
            auto& button = ui::button(e, &card, name, "ui/cell", at, {60, 60}, nullptr);
            button.minTouch = 0;  // neighbouring cells touch: each takes its own square only
            Object& cell = button.object();
            cell.tag = game.ButtonsTagName;
            ui::image(e, &cell, "Glow", "ui/cell", {0, 0, 0}, {64, 64}).color = kHighlight;
            // The deal writes one of its column's numbers here: all of them are readied with the scene.
            ui::text(e, &cell, "Number", "", {0, 0, 0}, {60, 60}, 30, kCellInk, "bold").ahead = columnNumbers(c);
            cell.add<game::ButtonClick>();
        }
    }

    ui::button(e, &card, "Claim", "ui/claim", {0, kClaimY, 0}, {300, 72}, [&game] { game.Bingo(); });
    return card;
}

platform::Object& buildAutoCard(platform::Engine& e, platform::Object* parent, platform::Vec3 pos,
                                float secondsBetweenBalls) {
    Object& card = ui::image(e, parent, "AutoCard", "ui/card", pos, {340, 420}).object();
    auto& game = card.add<game::GameManager>();
    game.ballSpawnRate = secondsBetweenBalls;
    game.bingoColor = kAutoDaubed;
    game.textColor = ui::palette::white;
    game.winGlow = kWinningLine;
    game.sparkle = kDaubSparkle;
    game::GameManager::Column<platform::Text*>* columns[] = {&game.BrowText, &game.IrowText, &game.NrowText,
                                                             &game.GrowText, &game.OrowText};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const int n = 5 * r + c;
            const std::string name = game::cellName(c, r);
            const Vec3 at{kCellLeft + kCellStep * static_cast<float>(c), kCellTop - kCellStep * static_cast<float>(r), 0};
            const bool centre = r == 2 && c == 2;
            // The free centre counts as daubed from the deal, so it takes no daub of its own.
            std::function<void()> onTap;
            if (!centre) onTap = [&game, n] { game.ManualCheck(n + 1); };
            auto& button = ui::button(e, &card, name, "ui/cell", at, {60, 60}, onTap);
            button.minTouch = 0;
            auto& number = ui::text(e, &button.object(), "Number", "", {0, 0, 0}, {60, 60}, 30, kCellInk, "bold");
            number.ahead = columnNumbers(c);
            if (centre) {
                // The deal writes a number under the free centre too; the player sees only FREE.
                number.object().setActive(false);
                button.object().get<platform::Image>()->color = kFreeCentre;
                ui::text(e, &button.object(), "Free", "FREE", {0, 0, 0}, {60, 60}, 17, kDaubedInk, "bold");
            }
            game.buttons[static_cast<size_t>(n)] = &button;
            game.texts[static_cast<size_t>(n)] = &number;
            (*columns[c])[static_cast<size_t>(r)] = &number;
        }
    }
    auto& claim = ui::button(e, &card, "Claim", "ui/claim", {0, kClaimY, 0}, {300, 72}, [&game] { game.winCondition(); });
    game.claim = &claim.object();
    return card;
}

platform::Text& ballLetter(platform::Engine& e, Object& ball, char letter, float size) {
    auto& t = ui::text(e, &ball, "Letter", std::string(1, letter), {0, size * 0.33f, 0}, {size * 0.5f, size * 0.36f},
                       static_cast<int>(std::ceil(size * kLetterShare)), ui::palette::white, "bold");
    t.shadow = true;
    return t;
}

void registerBoardTemplates(platform::Engine& e) {
    e.registerTemplate("game/ball", [](platform::Engine& en, Object* parent) -> Object& {
        auto& img = ui::image(en, parent, "Ball", "balls/b1", {0, 0, 0}, {kBallSize, kBallSize});
        Object& ball = img.object();
        // The white disc sits a little below the picture's centre, under the column letter.
        auto& number = tokenNumber(en, ball);
        auto& id = ball.add<game::ballsID>();
        id.text = &number;
        id.letter = &ballLetter(en, ball, 'B', kBallSize);
        return ball;
    });
    e.registerTemplate("game/daub", [](platform::Engine& en, Object* parent) -> Object& {
        return ui::image(en, parent, "Daub", "ui/daub", {0, 0, 0}, {60, 60}).object();
    });
}

}  // namespace scenes
