// What the player reads in the real scenes agrees with itself and can be read on a 450x800
// window: one level number, a wheel that pays what its popup names, a free centre that says only
// FREE, words that fit their pills, letters and names large enough, and the ranking's avatars
// apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/BallColumns.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/FirstGameGuide.hpp"
#include "game/GameEvent.hpp"
#include "game/GameManager.hpp"
#include "game/NewGametest.hpp"
#include "game/ballsID.hpp"
#include "menu/MenuManager.hpp"
#include "menu/TimerForReward.hpp"
#include "menu/leaderPlayer.hpp"
#include "menu/roulletSpin.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/AdService.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using menu::MenuManager;
using platform::Object;
using testing_support::shown;
using testing_support::spritePath;

namespace {

// 14 px on a 450-wide window, whose canvas is 720 wide.
constexpr float kReadable = 14.0f * 720.0f / 450.0f;

// Edges as {lowest x, lowest y, highest x, highest y}, measured out from the object's middle. The
// scale's sign is dropped so that a mirrored object still has its low edge first, and rotation is
// not counted. A 100x40 object at scale 0.5 centred on (10, 0) gives {-15, -10, 35, 10}.
std::array<float, 4> box(const Object& o) {
    const platform::Vec3 c = o.worldPosition();
    const platform::Vec3 s = o.worldScale();
    const float hw = std::fabs(o.size.x * s.x) / 2, hh = std::fabs(o.size.y * s.y) / 2;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// A gap on one axis is enough, and boxes that merely share an edge count as apart.
bool apart(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
}

// The size letters are drawn at on the canvas.
float drawnSize(const platform::Text& t) {
    // The result compares directly with kReadable, which comes to 22.4 canvas units: a font of 28
    // at scale 0.8 just reaches it.
    return static_cast<float>(t.fontSize) * std::fabs(t.object().worldScale().y);
}

// Tests change the stored values they care about first and load their scene afterwards, so that
// the scene starts from them. The screen is built from the fixture's resources, so f has to be
// declared before it.
struct ReadableScreensTest : ::testing::Test {
    testing_support::EngineFixture f;
    testing_support::SoftwareScreen screen{f.resources};
    int64_t now = 2'000'000'000;

    void SetUp() override {
        // The clock reads now through this, so it must not outlive the fixture; TearDown replaces
        // it.
        platform::setWallClock([this] { return now; });
        scenes::registerAll(*f.engine);
        platform::offlineAds().behaviour().fillRate = 0;
        f.store->setInt(data::keys::level, 0);
        f.store->setInt(data::keys::ticket, 10);
        f.store->setInt(data::keys::coin, 100);
        f.store->setInt(data::keys::time, 120);
        f.store->setInt(data::keys::gamemode, 0);
        f.store->setInt(data::keys::ticketnumebr, 4);
        f.store->setInt(data::keys::hints, 0);
    }
    void TearDown() override {
        // The engine goes first, while the clock its objects may still read is in place; only then
        // is the clock that points into this fixture dropped.
        f.engine.reset();
        platform::setWallClock({});
    }
    // A missing path is reported without stopping the test, because gtest's fatal assertions
    // cannot be used in a function that returns a value. An empty object is returned so that the
    // reference is valid.
    Object& at(const std::string& path) {
        Object* o = f.engine->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : f.engine->createObject("missing");
    }
    // Loads the menu afresh on each call and runs one frame before handing it out. References from
    // an earlier call belong to the scene that was replaced.
    MenuManager& menu() {
        f.engine->loadSceneNow(1);
        f.frames(1);
        EXPECT_NE(MenuManager::menuManager, nullptr);
        return *MenuManager::menuManager;
    }
    // Draws a frame and gives the width the text is drawn at, in canvas units.
    float drawnWidth(platform::Text& t) {
        // The cached width is filled in by drawing, so a frame is drawn before it is read;
        // otherwise it could be missing or belong to an older text.
        screen.renderer->draw(*f.engine);
        return static_cast<float>(t.cacheWidth) * std::fabs(t.object().worldScale().x);
    }
};

TEST_F(ReadableScreensTest, TheMenuAndTheIslandPanelNameTheSameLevel) {
    // Each stored level gets a newly loaded menu, so no label is left over from the level before.
    for (int stored : {0, 7, 29}) {
        SCOPED_TRACE(stored);
        f.store->setInt(data::keys::level, stored);
        MenuManager& m = menu();
        m.Islands();
        f.frames(2);
        const std::string island = at("IslandPanel/Level").get<platform::Text>()->text();
        // The menu's label holds the bare number and the panel's has the word in front. Only their
        // agreement is checked, not which number a stored level should show.
        EXPECT_EQ("Level " + m.level_text->text(), island);
    }
}

TEST_F(ReadableScreensTest, TheWheelPaysATrophyAndItsPopupNamesIt) {
    f.store->setInt(data::keys::level, 1);
    // Starting from 5, the prize has to be number 6 in three places: the stored count, the
    // picture's path and the popup's detail line.
    f.store->setInt(data::keys::trophy, 5);
    f.store->setInt(data::keys::gift, 1);
    MenuManager& m = menu();
    f.advance(2.5);
    ASSERT_TRUE(shown(m.wheel_panel));
    at("WheelPanel/SpinButton").get<platform::Button>()->press();
    f.advance(5);
    ASSERT_TRUE(shown(m.unlocked_panel));
    EXPECT_EQ(f.store->getInt(data::keys::trophy), 6);
    EXPECT_EQ(spritePath(m.unlocked_avatar), "trophy/trophy (6)");
    EXPECT_EQ(m.unlocked_text->text(), "congrat");
    ASSERT_NE(m.unlocked_detail, nullptr);
    EXPECT_TRUE(shown(&m.unlocked_detail->object()));
    EXPECT_EQ(m.unlocked_detail->text(), "Trophy 6");
}

TEST_F(ReadableScreensTest, TheClassicCardsFreeCentreSaysOnlyFree) {
    f.store->setInt(data::keys::classic, 1);
    f.store->setInt(data::keys::ticketnumebr, 1);
    f.engine->loadSceneNow(2);
    f.advance(0.5);  // dealt
    auto* card = at("Cards/Classic/AutoCard").get<game::GameManager>();
    ASSERT_NE(card, nullptr);
    // Without a number written here the check below would prove nothing, as there would be no text
    // to hide. Index 12 is the middle of 25 cells.
    ASSERT_FALSE(card->texts[12]->text().empty()) << "the deal writes a number under the centre";
    Object& centre = card->buttons[12]->object();
    std::vector<std::string> drawn;
    for (const auto& child : centre.children())
        if (child->activeInHierarchy())
            if (auto* t = child->get<platform::Text>(); t && !t->text().empty()) drawn.push_back(t->text());
    // Comparing the whole list catches both a second visible text and a missing FREE.
    EXPECT_EQ(drawn, std::vector<std::string>{"FREE"});
    // Its neighbours still show their numbers.
    EXPECT_TRUE(shown(&card->texts[11]->object()));
}

TEST_F(ReadableScreensTest, GiftReadyFitsItsPill) {
    f.store->setInt(data::keys::level, 1);
    // Three seconds are left as of the fixed clock's time. That clock stands still during the
    // test, so the countdown has to finish through the 3.5 seconds of frames.
    f.store->setInt(data::keys::timeleft, 3);
    f.store->setString(data::keys::timeclock, std::to_string(now));
    menu();
    f.advance(3.5);
    Object& pill = at("TimerForReward");
    auto* timer = pill.get<menu::TimerForReward>();
    ASSERT_TRUE(timer->giftReady);
    platform::Text& words = *timer->timertxt;
    ASSERT_EQ(words.text(), "Gift ready!");
    // The drawn width can exceed the text's box, so both are measured. The words are taken to be
    // centred in their box, which puts their ends half a width either side of its middle.
    const float width = drawnWidth(words);
    const auto p = box(pill), t = box(words.object());
    const float centre = (t[0] + t[2]) / 2;
    EXPECT_LE(width, t[2] - t[0] + 0.5f) << "the words run out of their box";
    // Eight canvas units are kept free at either end of the pill.
    EXPECT_GE(centre - width / 2, p[0] + 8) << "the words leave the pill on the left";
    EXPECT_LE(centre + width / 2, p[2] - 8) << "the words leave the pill on the right";
    const auto icon = box(at("TimerForReward/Gift"));
    EXPECT_GE(centre - width / 2, icon[2]) << "the words run over the gift";
    // The canvas is 720 wide with its origin in the middle, so its right edge is at 360.
    EXPECT_LE(p[2], 360.0f) << "the pill stays on the screen";
}

TEST_F(ReadableScreensTest, TheTraysLettersAndTheRankingsNamesReadOnASmallWindow) {
    f.engine->loadSceneNow(2);
    // Nine gaps of 2.2 seconds and 1.8 more make 21.6 seconds.
    f.advance(2.2 * 9 + 1.8);  // ten calls, the last slide settled
    const Object& live = at("TokenRow/Balls");
    // Ten balls have been called but the tray keeps seven, so older tokens must have left by now.
    ASSERT_EQ(live.children().size(), 7u);
    for (const auto& token : live.children()) {
        const auto* id = token->get<game::ballsID>();
        ASSERT_NE(id, nullptr);
        ASSERT_NE(id->letter, nullptr);
        const int number = std::stoi(id->text->text());
        // The expected letter is worked out from the number on the same token, so the test does
        // not depend on which balls the draw gives.
        EXPECT_EQ(id->letter->text(), std::string(1, game::kColumnLetters[game::ballColumn(number)]));
        EXPECT_TRUE(shown(&id->letter->object()));
        EXPECT_GE(drawnSize(*id->letter), kReadable) << "the letter of ball " << number;
    }

    auto* ranking = at("Ranking").get<menu::leaderPlayer>();
    ASSERT_NE(ranking, nullptr);
    const auto column = box(at("Ranking/Back"));
    for (Object* row : ranking->player) {
        const std::string name = row->getInChildren<platform::Text>()->text();
        SCOPED_TRACE(name);
        // A name may be split over several text objects. The visible pieces are joined in child
        // order with nothing between them, and must give back the full name.
        std::string read;
        for (const auto& child : row->children()) {
            auto* line = child->get<platform::Text>();
            if (!line || !child->activeInHierarchy() || line->text().empty()) continue;
            read += line->text();
            EXPECT_GE(drawnSize(*line), kReadable) << line->text();
            const float width = drawnWidth(*line);
            const auto r = box(line->object());
            const float centre = (r[0] + r[2]) / 2;
            EXPECT_GE(centre - width / 2, column[0] - 0.5f) << line->text() << " leaves the ranking";
            EXPECT_LE(centre + width / 2, column[2] + 0.5f) << line->text() << " leaves the ranking";
            // A line may also sit below the avatar with up to half a unit of overlap, which leaves
            // room for rounding.
            EXPECT_TRUE(apart(r, box(*row)) || r[3] <= box(*row)[1] + 0.5f) << line->text() << " covers the avatar";
        }
        EXPECT_EQ(read, name) << "the whole name is shown";
    }
}

TEST_F(ReadableScreensTest, TheComputerPlayersNeverOverlapAtTheStart) {
    f.engine->loadSceneNow(2);
    auto* ranking = at("Ranking").get<menu::leaderPlayer>();
    ASSERT_NE(ranking, nullptr);
    // Checked after every frame and not just at the end, since rows can cross each other while
    // they glide to their places.
    for (int frame = 0; frame < 150; ++frame) {
        f.frames(1);
        for (size_t i = 0; i < ranking->player.size(); ++i)
            for (size_t j = i + 1; j < ranking->player.size(); ++j)
                EXPECT_TRUE(apart(box(*ranking->player[i]), box(*ranking->player[j])))
                    << "players " << i + 1 << " and " << j + 1 << " overlap at frame " << frame;
    }
}

// Every cell of the shown cards whose number the player can daub now.
std::vector<Object*> daubable() {
    // A snapshot: the list goes stale as soon as a ball is called or a cell is daubed, so callers
    // ask again. The pointers are owned by the scene.
    std::vector<Object*> out;
    const auto* caller = game::BingoBallsManager::instant;
    // The numbers that can be daubed are those of the seven balls the caller currently holds, not
    // every number called so far.
    const int window[] = {caller->b1, caller->b2, caller->b3, caller->b4, caller->b5, caller->b6, caller->b7};
    for (Object* panel : game::GameEvent::instent->ticket) {
        if (!panel->activeInHierarchy()) continue;
        auto* card = panel->getInChildren<game::NewGametest>();
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                // The column comes first in both card arrays, and cellName takes the same order.
                const int n = card->mybuttonInt[c][r];
                if (card->myButtonTaken[c][r] || std::find(std::begin(window), std::end(window), n) == std::end(window))
                    continue;
                for (const auto& cell : card->object().children())
                    if (cell->name == game::cellName(c, r)) out.push_back(cell.get());
            }
    }
    return out;
}

TEST_F(ReadableScreensTest, AFirstGameHintNeverCoversATrayBallOrANumberToDaub) {
    f.store->setInt(data::keys::hints, 1);
    f.engine->loadSceneNow(2);
    auto* guide = at("Guide").get<game::FirstGameGuide>();
    ASSERT_TRUE(guide->guiding);
    Object& hint = at("Hint");
    std::vector<std::string> seen;
    // The cells open to a daub when the frame begins, as the hint sees them when it takes its place
    // (a ball called later in the frame is taken into account at the next one).
    auto run = [&](double seconds) {
        // Sixty frames make a second here, so run(30) checks 1800 frames one by one.
        for (long i = 0; i < std::lround(seconds * 60); ++i) {
            const std::vector<Object*> open = daubable();
            f.frames(1);
            if (!hint.activeInHierarchy()) continue;
            // A hint is noted only when it differs from the last one, so "tap" moving over many
            // numbers leaves a single entry.
            if (seen.empty() || seen.back() != guide->showing) seen.push_back(guide->showing);
            const auto h = box(hint);
            EXPECT_TRUE(apart(h, box(at("TokenRow")))) << "the \"" << guide->showing << "\" hint covers the tray";
            for (Object* cell : open)
                EXPECT_TRUE(apart(h, box(*cell))) << "the \"" << guide->showing << "\" hint covers " << cell->path();
        }
    };
    run(30);  // "Tap it!" over one number after another, the others left to daub
    std::vector<Object*> open = daubable();
    ASSERT_FALSE(open.empty());
    open.front()->get<platform::Button>()->press();
    run(3);  // the countdown hint
    // A complete bottom row on the first card: the claim hint over its BINGO! button.
    auto* card = game::GameEvent::instent->ticket[0]->getInChildren<game::NewGametest>();
    // The flags are set directly, without pressing the cells, so the line is complete whatever
    // balls were called. Row index 4 across all five columns is the bottom row.
    for (int c = 0; c < 5; ++c) card->myButtonTaken[c][4] = true;
    run(2);
    // The exact list also fixes the order, and fails if an earlier hint comes back.
    EXPECT_EQ(seen, (std::vector<std::string>{"tap", "countdown", "claim"}));
}

TEST_F(ReadableScreensTest, ADaubsSparkleStaysInsideItsCell) {
    f.engine->loadSceneNow(2);
    // Time for some balls to be called, so that at least one cell is open to a daub.
    f.advance(5);
    std::vector<Object*> open = daubable();
    ASSERT_FALSE(open.empty());
    Object& cell = *open.front();
    cell.get<platform::Button>()->press();
    int sparkles = 0;
    for (int frame = 0; frame < 150; ++frame) {
        f.frames(1);
        // Measured again each frame, so the comparison holds even if the cell itself moves or
        // changes scale.
        const auto inside = box(cell);
        for (const auto& child : cell.children()) {
            if (child->name != "Sparkle" || !child->activeInHierarchy()) continue;
            ++sparkles;
            ASSERT_FALSE(child->children().empty());
            // The bounds are those of the sparkle's first child, not of the Sparkle object that
            // holds it.
            const auto s = box(*child->children().front());
            EXPECT_TRUE(s[0] >= inside[0] - 0.5f && s[1] >= inside[1] - 0.5f && s[2] <= inside[2] + 0.5f &&
                        s[3] <= inside[3] + 0.5f)
                << "the sparkle spills out of " << cell.path() << " at frame " << frame;
        }
    }
    // Without this the test would pass when no sparkle ever appeared.
    EXPECT_GT(sparkles, 0);
}

}  // namespace
