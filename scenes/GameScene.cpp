#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/Keys.hpp"
#include "effects/SelfDestroy.hpp"
#include "game/BallColumns.hpp"
#include "game/Bingowin.hpp"
#include "game/CalledBoard.hpp"
#include "game/FirstGameGuide.hpp"
#include "game/GameEvent.hpp"
#include "game/Gold.hpp"
#include "game/Patterns.hpp"
#include "game/PowerUps.hpp"
#include "menu/MapCurrent.hpp"
#include "menu/leaderPlayer.hpp"
#include "menu/winCondition.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/store/Store.hpp"
#include "scenes/AutoHide.hpp"
#include "scenes/GameBoard.hpp"
#include "scenes/GameLayout.hpp"
#include "scenes/HowToPlay.hpp"
#include "scenes/NameLines.hpp"
#include "scenes/PressDelay.hpp"
#include "scenes/RankingLayout.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/SaveNotice.hpp"
#include "scenes/Services.hpp"
#include "scenes/TileRow.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {

using platform::Animator;
using platform::Engine;
using platform::Object;
using platform::Vec3;

constexpr const char* kPatternTile = "game/patern";
// A required pattern's tile: the pattern, a tick once it is made and "x2" when the list names it twice.
constexpr const char* kGoalTile = "game/goal";
constexpr const char* kFlyingCoin = "game/gold";
constexpr const char* kBannerSparkle = "effects/banner_sparkle";
constexpr int kCardPanels = 4;

// Screen bands, top to bottom: top bar, token row, card area, won-pattern strip. The card area
// leaves a column on the left for the ranking of computer players.
constexpr float kTopBarY = 580;
constexpr float kTokenRowY = 448;
// The power-up bar, between the called balls and the cards.
constexpr float kPowerBarY = 342;
constexpr float kCardAreaHeight = 836;
constexpr float kCardAreaY = -104;
constexpr float kStripY = -580;
constexpr float kRankingWidth = 120;
constexpr float kCardAreaWidth = 704 - kRankingWidth;
constexpr float kCardAreaX = 360 - 8 - kCardAreaWidth / 2;
constexpr float kRankingX = -360 + kRankingWidth / 2;
// Top bar: the counters on the left, the three buttons on the right, each 78 canvas units across
// and pressed over a thumb's square, a thumb's gap apart.
constexpr float kBarButton = 78;
constexpr float kBarButtonStep = ui::kMinTouch + ui::kTouchGap;
constexpr float kPauseX = 308;

// Seconds between two calls, by game mode (0 free, 1 challenge, 3 island). The countdown is 120 s
// and a card only earns time through the automatic variant, so the interval sets how many balls a
// game sees; these were chosen with the balance simulator (bench/pace, figures in the README) so a
// good player wins most games and a careless one does not.
constexpr float kFreeGameInterval = 2.2f;
// Challenge and island games, by the number of cards (1 to 4). One card must hold every required
// pattern by itself, so its caller is a little quicker (72 balls within the countdown against 69);
// each card more is another chance at the patterns, so the pace eases back as cards are added and
// more cards never lower the odds.
constexpr std::array<float, 4> kPatternGameInterval = {1.72f, 1.76f, 1.8f, 1.8f};
// Seconds the winning line shows on its card before the win panel covers it: past the bingo banner
// (3.5 s), so the player sees the line itself once the banner has gone.
constexpr float kWinningLineShown = 4.2f;
// Seconds an end panel ignores presses after it opens, so a tap meant for a card does not land on it.
constexpr float kEndPanelArmDelay = 0.6f;

constexpr platform::Color kHint = platform::rgb(255, 255, 255, 150);
constexpr platform::Color kInk = ui::palette::ink;
constexpr platform::Color kReward = platform::rgb(214, 104, 16);
constexpr platform::Color kBonus = platform::rgb(22, 163, 74);
constexpr platform::Color kPenalty = platform::rgb(220, 38, 38);

// A full-screen end-of-game or pause screen: a dimmer that swallows taps and a panel over it.
Object& overlay(Engine& e, const std::string& name, const std::string& title, bool small, Object*& panelOut,
                platform::Vec2 size = {0, 0}) {
    Object& root = ui::node(e, nullptr, name, {0, 0, 0}, {720, 1280});
    ui::dimmer(e, &root, "Dim");
    Object& p = ui::panel(e, &root, "Panel", title, {0, small ? 20.0f : 0.0f, 0}, small, size);
    ui::popIn(p, 0.6f, 0.35f);
    root.add<PressDelay>().seconds = kEndPanelArmDelay;
    root.setActive(false);
    panelOut = &p;
    return root;
}

// A centred row of pattern tiles in a panel, tile units across where there is room.
Object& tileStrip(Engine& e, Object* panel, const std::string& name, float y, platform::Vec2 box, float tile) {
    Object& strip = ui::node(e, panel, name, {0, y, 0}, box);
    auto& row = strip.add<TileRow>();
    row.box = box;
    row.tile = tile;
    return strip;
}

// An end panel's Home and Play again buttons, side by side at height y; large on the large panels.
void endButtons(Engine& e, Object* panel, game::GameEvent& ge, float y, bool large) {
    const float x = large ? 135.0f : 122.0f;
    const platform::Vec2 size = large ? platform::Vec2{230, 84} : platform::Vec2{220, 80};
    const int font = large ? 32 : 30;
    ui::captionButton(e, panel, "HomeButton", "ui/button_blue", "Home", {-x, y, 0}, size, font, [&ge] { ge.Home(); });
    ui::captionButton(e, panel, "PlayAgainButton", "ui/button_green", "Play again", {x, y, 0}, size, font - 2,
                      [&ge] { ge.PlayAgain(); });
}

void buildTopBar(Engine& e, game::GameEvent& ge) {
    auto& bar = ui::image(e, nullptr, "TopBar", "ui/topbar", {0, kTopBarY, 0}, {720, 120});
    Object& b = bar.object();
    b.anchor = platform::Anchor::top;

    auto& coins = ui::image(e, &b, "CoinCounter", "ui/counter", {-272, 0, 0}, {164, 64});
    ui::image(e, &coins.object(), "CoinIcon", "ui/coin", {-54, 0, 0}, {46, 46});
    auto& goldText = ui::text(e, &coins.object(), "Coins", "0", {20, 0, 0}, {108, 56}, 30, ui::palette::gold);
    goldText.shadow = true;
    ge.gold_score = &goldText;

    auto& clock = ui::image(e, &b, "TimerCounter", "ui/counter", {-106, 0, 0}, {156, 64});
    ui::image(e, &clock.object(), "ClockIcon", "ui/icon_clock", {-52, 0, 0}, {38, 38});
    // The countdown first ticks a second after it starts; until then it shows the game's length.
    const int length = platform::prefs().getInt(data::keys::time);
    auto& timeText = ui::text(e, &clock.object(), "Timer", length > 0 ? std::to_string(length) : "\xE2\x88\x9E",
                              {14, 0, 0}, {104, 56}, 32, ui::palette::white);
    timeText.shadow = true;
    // The countdown writes every second of the game's length: readied with the scene.
    for (int t = 0; t < length; ++t) timeText.ahead.push_back(std::to_string(t));
    ge.timer = &timeText;

    ui::iconButton(e, &b, "BoardButton", "ui/icon_board", {kPauseX - 2 * kBarButtonStep, 0, 0}, kBarButton, [] {
        if (auto* board = game::CalledBoard::instance) board->Toggle();
    });
    ui::iconButton(e, &b, "PatternsButton", "ui/icon_patterns", {kPauseX - kBarButtonStep, 0, 0}, kBarButton,
                   [&ge] { ge.openPatternsButton(); });
    ui::iconButton(e, &b, "PauseButton", "ui/icon_pause", {kPauseX, 0, 0}, kBarButton, [&ge] { ge.holdGame(true); });
}

// The power-up bar: one button for each kind with the count the player holds on it, and a line
// under it that says why a press did nothing.
void buildPowerBar(Engine& e) {
    Object& bar = ui::node(e, nullptr, "PowerBar", {0, kPowerBarY, 0}, {720, 68});
    bar.anchor = platform::Anchor::top;
    auto& power = bar.add<game::PowerUps>();
    constexpr platform::Vec2 kButton{222, 64};
    const char* sprites[] = {"ui/button_red", "ui/button_green", "ui/button_orange"};
    const char* captions[] = {"Daub", "+15 s", "x2 coins"};
    for (int k = 0; k < game::PowerUpKindCount; ++k) {
        const game::PowerUpKind& kind = game::kPowerUps[static_cast<size_t>(k)];
        const float x = -236 + 236 * static_cast<float>(k);
        auto& b = ui::button(e, &bar, std::string("Power") + std::to_string(k), sprites[k], {x, 0, 0}, kButton,
                             [&power, k] { power.Use(k); });
        ui::image(e, &b.object(), "Icon", kind.icon, {-80, 2, 0}, {42, 42});
        auto& caption = ui::text(e, &b.object(), "Caption", captions[k], {-2, 3, 0}, {108, 56}, 21,
                                 ui::palette::white, "title");
        caption.shadow = true;
        auto& badge = ui::image(e, &b.object(), "Badge", "ui/button_round", {80, 0, 0}, {46, 46});
        power.counts[static_cast<size_t>(k)] =
            &ui::text(e, &badge.object(), "Count", "0", {0, 1, 0}, {44, 40}, 22, ui::palette::white, "title");
        power.buttons[static_cast<size_t>(k)] = &b;
    }
    auto& note = ui::text(e, nullptr, "PowerNote", "", {0, kPowerBarY - 54, 0}, {560, 40}, 24, ui::palette::white);
    note.shadow = true;
    note.object().anchor = platform::Anchor::top;
    note.object().add<AutoHide>().after = 1.6;
    note.object().setActive(false);
    power.note = &note;
}

void buildCards(Engine& e, game::GameEvent& ge, bool classic, float secondsBetweenBalls) {
    Object& cards = ui::node(e, nullptr, "Cards", {kCardAreaX, kCardAreaY, 0}, {kCardAreaWidth, kCardAreaHeight});
    auto& layout = cards.add<GameLayout>();
    layout.area = {kCardAreaWidth, kCardAreaHeight};
    if (classic) {
        // The classic game: one automatic card with its own draw, in the only panel.
        Object& panel = ui::node(e, &cards, "Classic", {0, 0, 0}, {340, 500});
        buildAutoCard(e, &panel, {0, 40, 0}, secondsBetweenBalls);
        panel.setActive(false);
        ge.ticket.push_back(&panel);
        layout.panels.push_back(&panel);
        return;
    }
    for (int i = 0; i < kCardPanels; ++i) {
        Object& panel = ui::node(e, &cards, "Ticket" + std::to_string(i + 1), {0, 0, 0}, {340, 500});
        // The card sits a little above the panel's centre so its claim button fits below it.
        buildCard(e, &panel, i, {0, 40, 0});
        panel.setActive(false);
        ge.ticket.push_back(&panel);
        layout.panels.push_back(&panel);
    }
}

void buildStrip(Engine& e, game::GameEvent& ge) {
    auto& strip = ui::image(e, nullptr, "WonPatterns", "ui/strip", {0, kStripY, 0}, {720, 120});
    strip.object().anchor = platform::Anchor::bottom;
    auto& hint = ui::text(e, &strip.object(), "Hint", "Your bingos line up here", {0, 0, 0}, {660, 60}, 26, kHint);
    hint.shadow = true;
    Object& tiles = ui::node(e, &strip.object(), "Tiles", {0, 0, 0}, {660, 104});
    auto& row = tiles.add<TileRow>();
    row.box = {660, 100};
    row.tile = 88;
    row.emptyHint = &hint.object();
    ge.parent = &tiles;
    ge.patern = kPatternTile;
}

void buildBanner(Engine& e) {
    Object& root = ui::node(e, nullptr, "BingoBanner", {0, 0, 0});
    auto& banner = root.add<game::Bingowin>();
    Object& holder = ui::node(e, &root, "Holder", {0, 0, 0}, {600, 260});
    ui::popIn(holder, 0.3f, 0.45f);
    auto& picture = ui::image(e, &holder, "Picture", "effects/bingo1", {0, 0, 0}, {600, 260});
    banner.holder = &holder;
    banner.bingodbl = &picture;
    banner.sparkle = kBannerSparkle;
    // The banner hides its popup at its first frame; the scene builds it hidden so the game's first
    // drawn frame does not flash it.
    holder.setActive(false);
}

void buildEndPanels(Engine& e, game::GameEvent& ge, bool freeGame) {
    // A clear layer over the cards once the game has ended: taps on the board stop there.
    auto& blocker = ui::rect(e, nullptr, "EndBlocker", platform::rgb(0, 0, 0, 0), {0, 0, 0}, {720, 1280});
    blocker.raycastTarget = true;
    blocker.object().anchor = platform::Anchor::stretch;
    blocker.object().setActive(false);
    ge.end_blocker = &blocker.object();

    Object* panel = nullptr;
    Object& won = overlay(e, "WinPanel", "You Win!", false, panel);
    ui::text(e, panel, "Message", "Well played!", {0, 262, 0}, {520, 56}, 38, kInk);
    // The stars sit where the bingo banner shows, so they come out when it goes.
    ui::image(e, panel, "Rays", "ui/rays", {0, 160, 0}, {300, 300}).color = platform::rgb(255, 214, 102, 120);
    ui::image(e, panel, "StarLeft", "ui/star_on", {-120, 150, 0}, {84, 84});
    ui::image(e, panel, "StarMid", "ui/star_on", {0, 176, 0}, {116, 116});
    ui::image(e, panel, "StarRight", "ui/star_on", {120, 150, 0}, {84, 84});
    ui::image(e, panel, "TicketIcon", "ui/icon_ticket", {-130, 66, 0}, {54, 54}).color = kReward;
    ge.win_tickets_text = &ui::text(e, panel, "Tickets", "+4 tickets", {30, 66, 0}, {260, 54}, 34, kReward);
    ui::image(e, panel, "CoinIcon", "ui/coin", {-130, 8, 0}, {50, 50});
    ge.win_coins_text = &ui::text(e, panel, "Coins", "+0 coins", {30, 8, 0}, {260, 54}, 34, kReward);
    ui::text(e, panel, "PatternsLabel", "Patterns made", {0, -54, 0}, {480, 40}, 26, kInk);
    ge.win_patterns = &tileStrip(e, panel, "Patterns", -116, {520, 84}, 76);
    ui::text(e, panel, "Wheel", "Your prize wheel spin awaits!", {0, -196, 0}, {520, 46}, 28, kInk);
    endButtons(e, panel, ge, -290, true);
    ge.winingPanel = &won;
    ge.winPanelDelay = kWinningLineShown;

    if (freeGame) {
        Object& lost = overlay(e, "LosePanel", "Game Over", true, panel);
        ge.lose_reason_text = &ui::text(e, panel, "Reason", "Time ran out", {0, 62, 0}, {460, 52}, 34, kPenalty);
        ui::text(e, panel, "Message", "Better luck next time!", {0, 6, 0}, {460, 50}, 28, kInk);
        endButtons(e, panel, ge, -100, false);
        ge.lose_panel = &lost;
        return;
    }
    // A challenge or island game lost says which of its patterns were still to make, in words and tiles.
    Object& lost = overlay(e, "LosePanel", "Game Over", false, panel, {600, 620});
    ge.lose_reason_text = &ui::text(e, panel, "Reason", "Time ran out", {0, 196, 0}, {500, 52}, 34, kPenalty);
    // Room for three lines: four patterns still to make take that many.
    auto& missing = ui::text(e, panel, "Missing", "", {0, 118, 0}, {520, 100}, 27, kInk);
    missing.wrap = true;
    ge.lose_missing_text = &missing;
    ge.lose_patterns = &tileStrip(e, panel, "MissingPatterns", 14, {500, 100}, 92);
    ui::text(e, panel, "Message", "Better luck next time!", {0, -84, 0}, {500, 50}, 28, kInk);
    endButtons(e, panel, ge, -200, true);
    ge.lose_panel = &lost;
}

void buildTimePopup(Engine& e, game::GameEvent& ge) {
    // The bubble stands in the top bar right of the countdown, its tail pointing at it, so it never
    // covers the called balls or a card.
    auto& popup = ui::image(e, nullptr, "TimePopup", "ui/popup_time", {20, kTopBarY, 0}, {116, 62});
    popup.object().anchor = platform::Anchor::top;
    ui::popIn(popup.object(), 0.4f, 0.3f);
    popup.object().add<AutoHide>().after = 1.2;
    auto& t = ui::text(e, &popup.object(), "Text", "", {5, 0, 0}, {94, 52}, 31, ui::palette::white);
    t.shadow = true;
    ge.timerAnimation = &popup.object();
    ge.timeranimation_text = &t;
    ge.positive = kBonus;
    ge.negative = kPenalty;
}

void buildPatternsPanel(Engine& e, game::GameEvent& ge, bool freeGame) {
    Object& p = ui::panel(e, nullptr, "PatternsToWin", "Patterns to win", {0, -40, 0}, true);
    auto& a = ui::popIn(p, 0.6f, 0.3f);
    Animator::BoolMotion motion;
    motion.whenFalse.scale = {0, 0, 1};
    motion.whenTrue.scale = {1, 1, 1};
    motion.duration = 0.3f;
    motion.hideWhenFalse = true;
    a.addBool("show", motion, true);

    Object& tiles = ui::node(e, &p, "Tiles", {0, -4, 0}, {460, 220});
    auto& row = tiles.add<TileRow>();
    row.box = {460, 220};
    row.tile = 100;
    // The panel pops in as a whole; its tiles stand at full size at once, their marks in place.
    row.growTime = 0;
    auto& wc = p.add<menu::winCondition>();
    wc.patern = kGoalTile;
    wc.parent = &tiles;

    if (freeGame) {
        // A free game is won by any pattern, so the panel shows examples instead of a list.
        tiles.setActive(false);
        ui::text(e, &p, "Any", "Any pattern wins!", {0, 70, 0}, {460, 50}, 30, kInk);
        Object& examples = ui::node(e, &p, "Examples", {0, -50, 0}, {460, 110});
        for (int id : {1, 6, 11, 13})
            ui::image(e, &examples, "Example" + std::to_string(id), game::patternTile(id), {0, 0, 0},
                      {96, 96});
        examples.add<TileRow>().box = {460, 110};
        examples.get<TileRow>()->tile = 96;
    } else {
        // How much of the list is made, kept up as each pattern comes.
        wc.progress = &ui::text(e, &p, "Progress", "", {0, -146, 0}, {300, 40}, 26, kInk);
    }

    // Inside the panel's corner with its whole touch square, so no cell beside the panel shares it.
    ui::iconButton(e, &p, "CloseButton", "ui/icon_close", ui::cornerButton(p.size), 64,
                   [&ge] { ge.ClosePatternsButton(); });
    p.setActive(false);
    ge.patternstowin = &p;
}

// The first game's hints: a bubble over the cards and the top bar that takes no taps.
void buildGuide(Engine& e, game::GameEvent& ge) {
    // Small, so that it hides as few of the card's numbers as it can.
    Object& hint = ui::node(e, nullptr, "Hint", {0, 0, 0}, {216, 100});
    auto& bubble = ui::image(e, &hint, "Bubble", "ui/hint", {0, 0, 0}, {216, 100});
    auto& label = ui::image(e, &hint, "Label", "ui/counter", {0, 0, 0}, {216, 84});
    label.object().setActive(false);
    auto& words = ui::text(e, &hint, "Text", "", {0, 8, 0}, {196, 62}, 24, ui::palette::white, "title");
    words.wrap = true;
    words.shadow = true;
    words.ahead = {game::FirstGameGuide::kTapWords, game::FirstGameGuide::kCountdownWords,
                   game::FirstGameGuide::kClaimWords};
    ui::popIn(hint, 0.6f, 0.25f);
    hint.setActive(false);
    auto& guide = ui::node(e, nullptr, "Guide", {0, 0, 0}).add<game::FirstGameGuide>();
    guide.hint = &hint;
    guide.bubble = &bubble.object();
    guide.label = &label.object();
    guide.hintText = &words;
    guide.countdown = ge.timer ? ge.timer->object().parent() : nullptr;
}

void buildPausePanel(Engine& e, game::GameEvent& ge) {
    Object* panel = nullptr;
    Object& paused = overlay(e, "PausePanel", "Paused", true, panel);
    ui::text(e, panel, "Message", "The balls will wait for you.", {0, 30, 0}, {460, 60}, 30, kInk);
    ui::captionButton(e, panel, "ResumeButton", "ui/button_green", "Resume", {122, -100, 0}, {220, 80}, 30,
                      [&ge] { ge.holdGame(false); });
    ui::captionButton(e, panel, "HomeButton", "ui/button_blue", "Home", {-122, -100, 0}, {220, 80}, 30,
                      [&ge] { ge.AskLeave(); });
    ui::iconButton(e, panel, "HowToPlayButton", "ui/icon_help", ui::cornerButton(panel->size, false), 62,
                   [&e] { openHowToPlay(e); });
    ge.pause_panel = &paused;

    // Home from the pause asks first, as the menu's quit does: the tickets of this game are gone.
    Object& leave = ui::node(e, &paused, "LeavePanel", {0, 0, 0}, {720, 1280});
    ui::dimmer(e, &leave, "Dim");
    // A little larger than the pause panel, so the question covers it whole.
    Object& ask = ui::panel(e, &leave, "Panel", "Home", {0, 20, 0}, true, {548, 384});
    auto& words = ui::text(e, &ask, "Message", "Leave this game? Its tickets are spent.", {0, 24, 0}, {460, 96}, 30,
                           kInk);
    words.wrap = true;
    ui::captionButton(e, &ask, "NoButton", "ui/button_green", "No", {-122, -104, 0}, {210, 80}, 32,
                      [&ge] { ge.LeaveNo(); });
    ui::captionButton(e, &ask, "YesButton", "ui/button_blue", "Yes", {122, -104, 0}, {210, 80}, 32,
                      [&ge] { ge.Home(); });
    ui::popIn(ask, 0.6f, 0.3f);
    leave.setActive(false);
    ge.leave_panel = &leave;
}

void buildRanking(Engine& e) {
    Object& root = ui::node(e, nullptr, "Ranking", {kRankingX, kCardAreaY + 40, 0}, {kRankingWidth, 700});
    // Down past the last player's name.
    auto& back = ui::rect(e, &root, "Back", platform::rgb(10, 12, 30, 96), {0, -20, 0}, {kRankingWidth - 8, 740});
    // Honest about who is in the room: the rows are computer players and never the player.
    auto& caption = ui::text(e, &root, "Caption", "Computer players", {0, 314, 0}, {kRankingWidth - 14, 56}, 18,
                             ui::palette::white);
    caption.wrap = true;
    caption.shadow = true;
    auto& ranking = root.add<menu::leaderPlayer>();
    // After the ranking, so its rows have their slots when the column spreads them.
    auto& layout = root.add<RankingLayout>();
    layout.ranking = &ranking;
    layout.back = &back.object();
    layout.caption = &caption.object();
    constexpr float kFirstSlot = 218, kSlotStep = 124;
    layout.slotStep = kSlotStep;
    for (int k = 0; k < menu::leaderPlayer::kRows; ++k) {
        const float y = kFirstSlot - kSlotStep * static_cast<float>(k);
        auto& rank = ui::text(e, &root, "Rank" + std::to_string(k + 1), std::to_string(k + 1), {-44, y + 6, 0},
                              {26, 36}, 24, ui::palette::gold);
        rank.shadow = true;
        layout.ranks.push_back(&rank.object());
        auto& avatar = ui::image(e, &root, "Player" + std::to_string(k + 1), "avatar/avatar (1)", {10, y + 6, 0},
                                 {64, 64});
        // The ranking writes the whole name into the hidden holder; it shows as tag over number, in
        // letters large enough for a small phone.
        auto& name = ui::text(e, &avatar.object(), "Name", "", {-10, -44, 0}, {kRankingWidth - 8, 22}, 23,
                              ui::palette::white);
        name.object().setActive(false);
        auto& lines = avatar.object().add<NameLines>();
        lines.name = &name;
        for (auto [line, y] : {std::pair{&lines.tag, -46.0f}, std::pair{&lines.number, -71.0f}}) {
            auto& t = ui::text(e, &avatar.object(), y > -50 ? "NameTag" : "NameNumber", "", {-10, y, 0},
                               {kRankingWidth - 8, 26}, 23, ui::palette::white, "title");
            t.shadow = true;
            *line = &t;
        }
        ranking.player.push_back(&avatar.object());
        layout.rows.push_back(&avatar.object());
    }
}

void buildCalledBoard(Engine& e) {
    Object& root = ui::node(e, nullptr, "CalledBoard", {0, 0, 0});
    auto& board = root.add<game::CalledBoard>();
    constexpr platform::Vec2 kSize{704, 400};
    auto& panel = ui::image(e, &root, "Panel", "ui/panel_wide", {0, 168, 0}, kSize);
    panel.raycastTarget = true;
    ui::popIn(panel.object(), 0.7f, 0.25f);
    ui::text(e, &panel.object(), "Title", "Called numbers", {0, kSize.y / 2 - 36, 0}, {520, 60}, 34,
             ui::palette::panelTitle, "title")
        .shadow = true;
    ui::iconButton(e, &panel.object(), "CloseButton", "ui/icon_close", ui::cornerButton(kSize), 64,
                   [&board] { board.Show(false); });

    // Five rows B to O of fifteen numbers each, headed by the column's ball.
    constexpr float kTopRow = 92, kRowStep = 56, kFirstX = -266, kStepX = 42;
    for (int c = 0; c < 5; ++c) {
        const float y = kTopRow - kRowStep * static_cast<float>(c);
        auto& ball = ui::image(e, &panel.object(), std::string("Letter") + game::kColumnLetters[c],
                               game::ballPicture(c), {-318, y, 0}, {50, 50});
        ui::text(e, &ball.object(), "Letter", std::string(1, game::kColumnLetters[c]), {0, -4, 0}, {30, 30}, 20, kInk,
                 "bold");
        for (int k = 0; k < 15; ++k) {
            const int n = 15 * c + k + 1;
            auto& cell = ui::image(e, &panel.object(), "N" + std::to_string(n), "ui/cell",
                                   {kFirstX + kStepX * static_cast<float>(k), y, 0}, {40, 46});
            board.cells.push_back(&cell);
            board.labels.push_back(&ui::text(e, &cell.object(), "Number", std::to_string(n), {0, 0, 0}, {40, 46},
                                             20, kInk, "bold"));
        }
    }
    board.openColor = ui::palette::white;
    board.openInk = kInk;
    board.calledColor = platform::rgb(236, 72, 153);
    board.calledInk = ui::palette::white;
    board.latestColor = ui::palette::gold;
    board.latestInk = kInk;
    board.panel = &panel.object();
}

}  // namespace

void buildGame(Engine& engine) {
    ensureAudioObject(engine);
    ensureAdsObject(engine);
    ensureSaveNotice(engine);

    const int mode = platform::prefs().getInt(data::keys::gamemode);
    const bool freeGame = mode == 0;
    // The classic game plays the automatic card with its own draw instead of the cards and caller.
    const bool classic = platform::prefs().getInt(data::keys::classic) == 1;
    const int cards = std::clamp(platform::prefs().getInt(data::keys::ticketnumebr), 1, kCardPanels);
    const float interval = freeGame ? kFreeGameInterval : kPatternGameInterval[static_cast<size_t>(cards - 1)];

    // Under the game's own background, in case its picture is missing.
    // Both grow with the canvas, keeping their shape, so no screen shows a band beside them.
    ui::image(engine, nullptr, "Backdrop", "background/bg1", {0, 0, 0}, {720, 1280}).object().anchor =
        platform::Anchor::stretch;
    Object& bg = ui::node(engine, nullptr, "Background", {0, 0, 0}, {720, 1280});
    bg.anchor = platform::Anchor::stretch;
    bg.add<platform::Image>();
    bg.add<menu::MapCurrent>();

    Object& controller = ui::node(engine, nullptr, "GameEvent", {0, 0, 0});
    auto& ge = controller.add<game::GameEvent>();
    ge.golds = kFlyingCoin;

    // The tray hangs under the top bar and the strip stands on the bottom edge; the cards and the
    // ranking keep the middle, which grows on a taller screen.
    buildTokenRow(engine, nullptr, {0, kTokenRowY, 0}, interval, !classic).anchor = platform::Anchor::top;
    buildCards(engine, ge, classic, interval);
    buildRanking(engine);
    buildStrip(engine, ge);
    buildBanner(engine);
    buildTopBar(engine, ge);
    buildPowerBar(engine);
    buildTimePopup(engine, ge);
    buildGuide(engine, ge);

    Object& spawn = ui::node(engine, nullptr, "GoldSpawn", {0, kStripY, 0});
    spawn.anchor = platform::Anchor::bottom;
    ge.gold_spawn = &spawn;

    buildCalledBoard(engine);
    buildPatternsPanel(engine, ge, freeGame);
    buildPausePanel(engine, ge);
    // Last, so the end panels and their buttons stand over everything the game still shows.
    buildEndPanels(engine, ge, freeGame);
}

void registerGameTemplates(Engine& engine) {
    engine.registerTemplate(kPatternTile, [](Engine& e, Object* parent) -> Object& {
        // The container's TileRow sizes and places the tile, and grows it in when it arrives.
        Object& tile = ui::node(e, parent, "Patern", {0, 0, 0}, {88, 88});
        tile.add<platform::Image>().preserveAspect = true;
        return tile;
    });
    engine.registerTemplate(kGoalTile, [](Engine& e, Object* parent) -> Object& {
        Object& tile = ui::node(e, parent, "Goal", {0, 0, 0}, {100, 100});
        tile.add<platform::Image>().preserveAspect = true;
        ui::badge(e, &tile, "Done", "ui/icon_check", {36, 36, 0}, 48, ui::palette::good).object().setActive(false);
        ui::timesMark(e, &tile, {44, -44, 0});
        return tile;
    });
    // Sparkles where a daub lands and where a bingo's banner opens; each is gone 2 s after it starts.
    // The pop plays on the picture inside, so whoever makes a sparkle can fit the holder to what it
    // stands on.
    auto sparkle = [](float size) {
        return [size](Engine& e, Object* parent) -> Object& {
            Object& holder = ui::node(e, parent, "Sparkle", {0, 0, 0}, {size, size});
            auto& img = ui::image(e, &holder, "Glitter", "effects/sparkle", {0, 0, 0}, {size, size});
            ui::popIn(img.object(), 0.3f, 0.35f);
            holder.add<effects::SelfDestroy>();
            return holder;
        };
    };
    // A daub's sparkle stays inside its cell (60 across) even at the top of its pop, so it never
    // hides a neighbouring number.
    engine.registerTemplate(kDaubSparkle, sparkle(54));
    engine.registerTemplate(kBannerSparkle, sparkle(640));
    engine.registerTemplate(kFlyingCoin, [](Engine& e, Object* parent) -> Object& {
        auto& img = ui::image(e, parent, "Coin", "ui/coin", {0, 0, 0}, {44, 44});
        img.object().add<game::Gold>();
        return img.object();
    });
}

}  // namespace scenes
