// Every scene, and every panel open, laid out on the shapes players hold: phones of 9:16, 9:19.5 and
// 9:21, a 3:4 tablet upright and a 4:3 one turned, and a tall phone with a notch and a gesture bar.
// Checked through the draw list and the hit test, not by eye: nothing a player reads or taps lies
// off the screen or under a safe band, no two targets overlap, every target is a thumb wide and a
// thumb's gap from the next (the card's cells aside), every text fits its box, and the screen is
// covered edge to edge with no band of the clear colour left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/CalledBoard.hpp"
#include "game/GameEvent.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/HowToPlay.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/Ui.hpp"
#include "support/TestSupport.hpp"

using platform::Engine;
using platform::Object;
using platform::Vec2;

namespace {

struct Shape {
    const char* name;
    float pixelsWide, pixelsHigh;  // a real device's screen
    float safeTop, safeBottom;     // canvas units
};

const Shape kShapes[] = {
    {"9x16", 1080, 1920, 0, 0},         {"9x19_5", 1080, 2340, 0, 0}, {"9x21", 1080, 2520, 0, 0},
    {"3x4", 1536, 2048, 0, 0},          {"4x3", 2048, 1536, 0, 0},    {"9x19_5_notch", 1080, 2340, 96, 56},
    {"9x16_notch", 1080, 1920, 96, 56},
};

using Rect = std::array<float, 4>;  // left, bottom, right, top

Rect drawnRect(const Object& o) {
    const platform::Vec3 c = o.worldPosition();
    const Vec2 s = o.worldSize();
    const float hw = std::fabs(s.x) / 2, hh = std::fabs(s.y) / 2;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// How far apart two rectangles are (0 when they touch, below 0 when they overlap).
float gapBetween(const Rect& a, const Rect& b) {
    const float dx = std::max(a[0] - b[2], b[0] - a[2]);
    const float dy = std::max(a[1] - b[3], b[1] - a[3]);
    return std::max(dx, dy);
}

bool fullyShown(const Object& o) {
    if (!o.activeInHierarchy()) return false;
    const platform::Vec3 s = o.worldScale();
    return std::fabs(s.x) > 1e-3f && std::fabs(s.y) > 1e-3f;
}

bool tappable(const Object& o) {
    if (auto* b = o.get<platform::Button>(); b && b->enabled && b->interactable) return true;
    if (auto* s = o.get<platform::Slider>(); s && s->enabled && s->interactable) return true;
    return false;
}

bool readable(const Object& o) {
    auto* t = o.get<platform::Text>();
    return t && t->enabled && !t->text().empty() && t->color.a > 0.05f;
}

// The panel or layer a target lies on: its nearest ancestor that takes taps itself (a panel's
// body), or none for what stands on the scene's own ground.
const Object* layerOf(const Object& o) {
    for (const Object* a = o.parent(); a; a = a->parent())
        for (const auto& c : a->components())
            if (c->alive() && c->takesInput()) return a;
    return nullptr;
}

// A cell of a card: the one kind of target that is as large as the card allows, not a thumb wide.
bool cardCell(const Object& o) {
    const auto* b = o.get<platform::Button>();
    return b && b->minTouch == 0 && o.parent() && o.parent()->name.find("Card") != std::string::npos;
}

struct LayoutTest : ::testing::TestWithParam<Shape> {
    testing_support::EngineFixture f;
    Vec2 canvas = Engine::canvasFor(GetParam().pixelsWide, GetParam().pixelsHigh);
    testing_support::SoftwareScreen screen{f.resources, static_cast<int>(canvas.x), static_cast<int>(canvas.y)};
    std::vector<platform::Renderer::DrawCommand> drawn;

    void SetUp() override {
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::review, 1);
        platform::prefs().setInt(data::keys::time, 120);
        platform::prefs().setInt(data::keys::gamemode, 0);
        platform::prefs().setInt(data::keys::ticketnumebr, 4);
        platform::prefs().setInt(data::keys::ticket, 20);
        platform::prefs().setInt(data::keys::coin, 500);
    }
    void TearDown() override { f.engine.reset(); }

    // Loads a scene on the design canvas and then turns the screen to the shape, as a resize does:
    // the layout is what the anchors make of it live, not a scene built for the shape.
    void load(int scene, double settle) {
        f.engine->setCanvas({Engine::kDesignWidth, Engine::kDesignHeight});
        f.engine->loadSceneNow(scene);
        f.advance(0.1);
        f.engine->setCanvas(canvas, GetParam().safeTop, GetParam().safeBottom);
        f.advance(settle);
    }

    // Draws the frame and checks what it shows; what is wrong is named, one line a fault.
    std::string faults(const std::string& screenName) {
        drawn.clear();
        screen.renderer->record(&drawn);
        screen.renderer->draw(*f.engine);
        screen.renderer->record(nullptr);
        std::ostringstream out;
        const float halfW = canvas.x / 2, halfH = canvas.y / 2;
        const float top = halfH - f.engine->safeTop(), bottom = -halfH + f.engine->safeBottom();

        bool covered = false;
        for (const auto& c : drawn)
            covered =
                covered || (c.rgba[3] == 255 && (c.texture ? c.opaque : true) && c.dst[0] <= 0.5f && c.dst[1] <= 0.5f &&
                            c.dst[0] + c.dst[2] >= canvas.x - 0.5f && c.dst[1] + c.dst[3] >= canvas.y - 0.5f);
        if (!covered) out << screenName << ": no opaque picture covers the whole screen\n";

        std::vector<Object*> targets;
        f.engine->forEachObject([&](Object& o) {
            if (!fullyShown(o)) return;
            const Rect r = drawnRect(o);
            // A picture over the whole screen that is pressed anywhere (an advert) is a backdrop,
            // not a target beside others.
            const bool backdrop = r[0] <= -halfW && r[2] >= halfW && r[1] <= -halfH && r[3] >= halfH;
            const bool taps = tappable(o) && !backdrop, reads = readable(o);
            if (!taps && !reads) return;
            if (r[0] < -halfW - 0.5f || r[2] > halfW + 0.5f || r[1] < bottom - 0.5f || r[3] > top + 0.5f)
                out << screenName << ": " << o.path() << " [" << r[0] << ", " << r[1] << ", " << r[2] << ", " << r[3]
                    << "] is off the screen or under a safe band\n";
            if (reads) {
                const auto* t = o.get<platform::Text>();
                if (t->cacheValid &&
                    (t->cacheWidth > o.size.x + 1 || (!t->wrap && t->cacheHeight > o.size.y * 1.25f + 2) ||
                     (t->wrap && t->cacheHeight > o.size.y + 2)))
                    out << screenName << ": \"" << t->text() << "\" (" << t->cacheWidth << "x" << t->cacheHeight
                        << ") does not fit its box " << o.size.x << "x" << o.size.y << " at " << o.path() << "\n";
            }
            // Only what a finger can reach counts as a target: a button under a dimmer is not one.
            if (taps) {
                const auto tr = Engine::touchRect(o);
                const Vec2 middle{(tr[0] + tr[2]) / 2, (tr[1] + tr[3]) / 2};
                if (f.engine->hitTest(middle) == &o) targets.push_back(&o);
            }
        });
        for (size_t i = 0; i < targets.size(); ++i) {
            const Object& a = *targets[i];
            const auto ra = Engine::touchRect(a);
            // A press near a panel's edge reaches what is on the panel only inside it.
            if (const Object* layer = layerOf(a); layer && !cardCell(a)) {
                const Rect lr = drawnRect(*layer);
                if (ra[0] < lr[0] - 0.5f || ra[2] > lr[2] + 0.5f || ra[1] < lr[1] - 0.5f || ra[3] > lr[3] + 0.5f)
                    out << screenName << ": " << a.path() << " is pressed beyond the edge of " << layer->path() << "\n";
            }
            if (!cardCell(a) &&
                (ra[2] - ra[0] < scenes::ui::kMinTouch - 0.5f || ra[3] - ra[1] < scenes::ui::kMinTouch - 0.5f))
                out << screenName << ": " << a.path() << " is pressed over only " << ra[2] - ra[0] << "x"
                    << ra[3] - ra[1] << "\n";
            for (size_t j = i + 1; j < targets.size(); ++j) {
                const Object& b = *targets[j];
                // Targets on different layers do not meet: the upper layer covers the lower.
                if (layerOf(a) != layerOf(b)) continue;
                const float gap = gapBetween(ra, Engine::touchRect(b));
                const float needed = cardCell(a) || cardCell(b) ? 0.0f : scenes::ui::kTouchGap;
                if (gap < needed - 0.5f)
                    out << screenName << ": " << a.path() << " and " << b.path() << " are " << gap
                        << " apart (at least " << needed << ")\n";
            }
        }
        return out.str();
    }
};

TEST_P(LayoutTest, TheBootAndTransitionScreensFillTheScreen) {
    std::string all;
    load(0, 1);
    all += faults("boot");
    load(3, 1);
    all += faults("transition");
    EXPECT_EQ(all, "");
}

TEST_P(LayoutTest, TheMenuAndEveryPanelFitUnderAThumb) {
    load(1, 3);
    auto& m = *menu::MenuManager::menuManager;
    std::string all = faults("menu");
    const std::vector<std::pair<const char*, std::function<void()>>> panels = {
        {"free game", [&] { m.FreeLevel(); }},
        {"classic", [&] { m.Classic(); }},
        {"challenge", [&] { m.Challenges(); }},
        {"island path", [&] { m.IslandPath(); }},
        {"island", [&] { m.Islands(); }},
        {"maps", [&] { m.MapPanel(); }},
        {"collection", [&] { m.CollectionPanel(); }},
        {"treasure", [&] { m.TresurePanel(); }},
        {"gift", [&] { m.GiftPanel(); }},
        {"settings", [&] { m.Setting_Panel(); }},
        {"shop", [&] { m.Shop_Panel(); }},
        {"daily bonus", [&] { m.DailyPanel(); }},
        {"statistics", [&] { m.StatsPanel(); }},
        {"quit", [&] { f.engine->back(); }},
        {"announcement", [&] { m.Announnce("not enough tickets"); }},
        {"how to play", [&] { scenes::openHowToPlay(*f.engine); }},
    };
    for (const auto& [name, open] : panels) {
        open();
        f.advance(1);
        all += faults(name);
        m.closeAll();
        if (Object* help = f.engine->findPath("HowToPlay")) help->setActive(false);
        f.advance(0.5);
    }
    EXPECT_EQ(all, "");
}

TEST_P(LayoutTest, TheWheelOpensFullyOnScreen) {
    platform::prefs().setInt(data::keys::level, 1);
    platform::prefs().setInt(data::keys::gift, 1);
    load(1, 3);
    EXPECT_EQ(faults("prize wheel"), "");
}

TEST_P(LayoutTest, AFourCardGameAndItsPanelsFitUnderAThumb) {
    load(2, 6);
    auto& ge = *game::GameEvent::instent;
    std::string all = faults("4-card game");
    game::CalledBoard::instance->Toggle();
    f.advance(1);
    all += faults("called numbers");
    game::CalledBoard::instance->Toggle();
    ge.openPatternsButton();
    f.advance(1);
    all += faults("patterns to win");
    ge.ClosePatternsButton();
    ge.holdGame(true);
    f.advance(1);
    all += faults("paused");
    ge.holdGame(false);
    f.advance(0.5);
    ge.Bingo(0);
    f.advance(6);
    all += faults("won");
    EXPECT_EQ(all, "");
}

TEST_P(LayoutTest, EveryCountOfCardsAndTheLostPanelFit) {
    std::string all;
    for (int cards : {1, 2, 3}) {
        platform::prefs().setInt(data::keys::ticketnumebr, cards);
        load(2, 3);
        all += faults(std::to_string(cards) + "-card game");
    }
    game::GameEvent::instent->Lose();
    f.advance(2);
    all += faults("lost");
    // A challenge game: its patterns to win, and the lost panel that lists what was missing.
    platform::prefs().setInt(data::keys::gamemode, 1);
    platform::prefs().setString(data::keys::data, "{\"chal\":[1,6,11,13]}");
    load(2, 1);
    all += faults("challenge patterns");
    f.advance(3);
    game::GameEvent::instent->Lose();
    f.advance(2);
    all += faults("challenge lost");
    platform::prefs().setInt(data::keys::gamemode, 0);
    platform::prefs().setInt(data::keys::classic, 1);
    load(2, 3);
    all += faults("classic game");
    EXPECT_EQ(all, "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& i) { return std::string(i.param.name); });

}  // namespace
