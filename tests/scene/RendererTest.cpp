// How frames get to the screen: batches of atlas pages and the still layers draw the same pixels as
// one copy per command, pictures share a few pages that do not grow with trips between scenes, they
// are decoded at the window's scale, and a picture far larger than it is drawn is refused before
// it costs its size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Renderer.hpp"
#include "platform/store/Store.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

namespace {

// A game state on a software screen: the scenes registered, a returning player with four cards.
struct Screen {
    testing_support::EngineFixture f;
    testing_support::SoftwareScreen screen;
    platform::Renderer& renderer;

    explicit Screen(int width = platform::Renderer::kWidth, int height = platform::Renderer::kHeight)
        : screen(f.resources, width, height), renderer(*screen.renderer) {
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::level, 0);
        platform::prefs().setInt(data::keys::review, 1);
        platform::prefs().setInt(data::keys::time, 120);
        platform::prefs().setInt(data::keys::gamemode, 0);
        platform::prefs().setInt(data::keys::ticketnumebr, 4);
        platform::prefs().setInt(data::keys::bg, 1);
    }
    ~Screen() { f.engine.reset(); }
    void load(int scene) {
        f.engine->loadSceneNow(scene);
        renderer.prepare(*f.engine);
    }
};

// Pixels of two frames that differ at all.
long differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    long n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n + static_cast<long>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

TEST(RendererTest, BatchesAndStillLayersDrawTheSamePixelsAsOneCopyPerCommand) {
    struct Case {
        const char* name;
        int scene;
        double warm;  // seconds before the frames compared
    };
    // The boot bar filling, the menu's balloons rising, a game calling and rolling its balls.
    const Case cases[] = {{"boot", 0, 0.5}, {"menu", 1, 2}, {"game", 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same run twice from the same seed: one copy per command, then batched with layers.
        std::vector<std::vector<uint32_t>> frames[2];
        size_t calls[2] = {0, 0}, commands = 0, layered = 0;
        for (int run = 0; run < 2; ++run) {
            platform::Random::seed(11);
            Screen s;
            s.renderer.setBatching(run == 1);
            s.renderer.setStillLayer(run == 1);
            s.load(c.scene);
            s.f.advance(c.warm);
            for (int i = 0; i < 45; ++i) {
                s.f.engine->step(1.0f / 60.0f);
                if (!s.renderer.drawIfChanged(*s.f.engine)) continue;
                calls[run] += s.renderer.lastDrawCalls();
                if (run == 1) layered += s.renderer.lastFromLayer();
                if (run == 0) commands += s.renderer.lastCommands() - s.renderer.lastCulled();
                if (i % 5 == 0) frames[run].push_back(s.screen.pixels());
            }
        }
        ASSERT_EQ(frames[0].size(), frames[1].size()) << "the same frames changed";
        ASSERT_FALSE(frames[0].empty());
        for (size_t i = 0; i < frames[0].size(); ++i)
            EXPECT_EQ(differing(frames[0][i], frames[1][i]), 0) << "frame " << i * 5;
        EXPECT_LT(calls[1] * 3, calls[0]) << "batches and layers: a few draws for " << commands << " commands";
        if (c.scene == 0) EXPECT_GT(layered, 0u) << "the boot screen's still bottom comes from its layer";
    }
}

TEST(RendererTest, PicturesShareAFewPagesThatDoNotGrowWithTripsBetweenScenes) {
    Screen s;
    std::vector<size_t> pages;
    std::vector<long> bytes;
    for (int trip = 0; trip < 4; ++trip) {
        s.load(1);
        s.f.advance(1);
        s.renderer.draw(*s.f.engine);
        s.load(2);
        s.f.advance(3);
        s.renderer.draw(*s.f.engine);
        pages.push_back(s.renderer.pages());
        bytes.push_back(s.renderer.textureBytes());
    }
    EXPECT_LE(pages[0], 12u) << "the game's pictures and texts in a few pages";
    EXPECT_EQ(pages.back(), pages[1]) << "a trip to the menu and back reuses the pages";
    EXPECT_EQ(bytes.back(), bytes[1]);
}

TEST(RendererTest, PicturesAreDecodedAtTheWindowsScale) {
    long full = 0, small = 0;
    for (int run = 0; run < 2; ++run) {
        Screen s(run == 0 ? 720 : 450, run == 0 ? 1280 : 800);
        s.load(0);
        s.renderer.draw(*s.f.engine);
        (run == 0 ? full : small) = s.renderer.textureBytes();
    }
    ASSERT_GT(full, 0);
    // 450 of 720 on a side: about 0.39 of the pixels (pages hold a little room to spare).
    EXPECT_LT(small, full * 0.5) << full << " bytes at 720x1280, " << small << " at 450x800";
}

int refusals(const nlohmann::json& events, const std::string& picture) {
    int n = 0;
    for (const auto& e : events)
        if (e.value("kind", "") == "log" && e.value("line", "").find(picture) != std::string::npos) ++n;
    return n;
}

// A hostile picture: a 2048x2048 file where the game draws a sprite of 100x100 (ten of them at
// 8192x8192 once took 1.6 GB and 7 s to start) is refused before it is decoded, with one log line,
// while the same file drawn at half its size is shown.
TEST(RendererTest, APictureFarLargerThanItIsDrawnIsRefusedBeforeItIsDecoded) {
    const std::string root = testing_support::makeTempDir("bingo-huge");
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(big, nullptr);
    SDL_FillRect(big, nullptr, SDL_MapRGBA(big->format, 200, 40, 40, 255));
    ASSERT_EQ(IMG_SavePNG(big, (root + "/huge.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(big, (root + "/poster.png").c_str()), 0);
    SDL_FreeSurface(big);
    platform::Resources pictures(root);

    Screen s;
    platform::Events::setRecording(true);
    platform::Events::take();
    auto& ball = s.f.engine->createObject("ball");
    ball.size = {100, 100};
    ball.add<platform::Image>().sprite = pictures.sprite("huge");
    s.renderer.draw(*s.f.engine);
    s.renderer.draw(*s.f.engine);
    EXPECT_EQ(s.renderer.lastCommands(), 0u) << "nothing drawn for the ball";
    EXPECT_EQ(s.renderer.textureBytes(), 0) << "and nothing decoded";
    EXPECT_EQ(refusals(platform::Events::take(), "huge"), 1) << "one log line";

    auto& poster = s.f.engine->createObject("poster");
    poster.size = {1024, 1024};
    poster.add<platform::Image>().sprite = pictures.sprite("poster");
    s.renderer.draw(*s.f.engine);
    EXPECT_EQ(s.renderer.lastCommands(), 1u) << "a large picture drawn large is shown";
    EXPECT_EQ(refusals(platform::Events::take(), "poster"), 0);
    platform::Events::setRecording(false);
    std::filesystem::remove_all(root);
}

}  // namespace
