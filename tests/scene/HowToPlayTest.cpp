// The how-to-play panel as a player opens it from the menu and from the pause panel: five pages
// turned by arrows that are hidden at the ends, the back key closing it, the thirteen patterns from
// the game's own table, and every text of it (and of the first-game hints) inside its box at the
// phone's own size.
#include <gtest/gtest.h>


#include <memory>
#include <string>

#include "data/Keys.hpp"
#include "game/FirstGameGuide.hpp"
#include "game/GameEvent.hpp"
#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Renderer.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/HowToPlay.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using platform::Object;

namespace {

struct HowToPlayTest : ::testing::Test {
    testing_support::EngineFixture f;
    testing_support::SoftwareScreen screen{f.resources};
    platform::Renderer* renderer = screen.renderer.get();

    void SetUp() override {
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::review, 1);
        platform::prefs().setInt(data::keys::time, 120);
        platform::prefs().setInt(data::keys::gamemode, 0);
        platform::prefs().setInt(data::keys::ticketnumebr, 1);
    }
    void TearDown() override { f.engine.reset(); }
    Object* at(const std::string& path) { return f.engine->findPath(path); }
    scenes::HowToPlayPages& pages() { return *at("HowToPlay")->get<scenes::HowToPlayPages>(); }
    void press(const std::string& path) {
        ASSERT_NE(at(path), nullptr) << path;
        const platform::Vec3 p = at(path)->worldPosition();
        f.engine->tap({p.x, p.y});
        f.frames(30);
    }
    // Draws the screen and checks every shown text under root against its own rectangle.
    void expectTextsFit(const Object& root, const std::string& where) {
        renderer->draw(*f.engine);
        const std::function<void(const Object&)> visit = [&](const Object& o) {
            if (!o.activeInHierarchy()) return;
            if (const auto* t = o.get<platform::Text>(); t && !t->text().empty()) {
                const platform::Vec3 s = o.worldScale();
                EXPECT_LE(t->cacheWidth * s.x, o.size.x * s.x + 1) << where << ": \"" << t->text() << "\" is too wide";
                EXPECT_LE(t->cacheHeight * s.y, o.size.y * s.y + 1) << where << ": \"" << t->text() << "\" is too tall";
            }
            for (const auto& ch : o.children()) visit(*ch);
        };
        visit(root);
    }
};

TEST_F(HowToPlayTest, TheMenuButtonOpensPagesTheArrowsTurnAndTheBackKeyCloses) {
    f.engine->loadSceneNow(1);
    f.frames(120);
    press("HowToPlayButton");
    ASSERT_NE(at("HowToPlay"), nullptr);
    ASSERT_TRUE(at("HowToPlay")->activeInHierarchy());
    const int n = static_cast<int>(pages().pages.size());
    ASSERT_EQ(n, 5);
    EXPECT_FALSE(at("HowToPlay/Panel/Previous")->activeSelf()) << "nothing before the first page";
    for (int i = 1; i < n; ++i) press("HowToPlay/Panel/Next");
    EXPECT_EQ(pages().current, n - 1);
    EXPECT_EQ(pages().pageText->text(), "5 / 5");
    EXPECT_FALSE(at("HowToPlay/Panel/Next")->activeSelf()) << "nothing after the last page";
    press("HowToPlay/Panel/Previous");
    EXPECT_EQ(pages().current, n - 2);

    EXPECT_TRUE(f.engine->back());
    f.frames(1);
    EXPECT_FALSE(at("HowToPlay")->activeInHierarchy());
    // Opened again, it starts from the first page.
    press("HowToPlayButton");
    EXPECT_EQ(pages().current, 0);
}

TEST_F(HowToPlayTest, ThePatternsPageDrawsEveryPatternOfTheGamesTable) {
    f.engine->loadSceneNow(1);
    f.frames(2);
    scenes::openHowToPlay(*f.engine);
    for (const game::Pattern& p : game::kPatterns) {
        const Object* tile = at("HowToPlay/Panel/Page3/Patterns/Pattern" + std::to_string(p.id));
        ASSERT_NE(tile, nullptr) << "pattern " << p.id;
    }
}

TEST_F(HowToPlayTest, EveryTextOfEveryPageAndOfTheHintsFitsItsBox) {
    f.engine->loadSceneNow(1);
    f.frames(2);
    scenes::openHowToPlay(*f.engine);
    f.frames(30);
    for (int i = 0; i < static_cast<int>(pages().pages.size()); ++i) {
        pages().show(i);
        f.frames(1);
        expectTextsFit(*at("HowToPlay"), "page " + std::to_string(i + 1));
    }

    // The pause panel opens it in a game too; the hints of the first game are checked there.
    f.engine->loadSceneNow(2);
    f.frames(2);
    game::GameEvent::instent->holdGame(true);
    f.frames(60);  // past the moment the pause panel's buttons wait before they take a press
    press("PausePanel/Panel/HowToPlayButton");
    ASSERT_NE(at("HowToPlay"), nullptr);
    EXPECT_TRUE(at("HowToPlay")->activeInHierarchy());
    ASSERT_NE(at("Hint/Text"), nullptr);
    auto* text = at("Hint/Text")->get<platform::Text>();
    for (const char* words : {"Tap it!", "Win before the clock runs out!", "Bingo! Claim it!"}) {
        at("Hint")->setActive(true);
        text->setText(words);
        expectTextsFit(*at("Hint"), "hint");
    }
}

}  // namespace
