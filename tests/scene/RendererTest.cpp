// How frames get to the screen: batches of atlas pages and the still layers draw the same pixels as
// one copy per command, whatever a present does to the back buffer; a picture that appears redraws
// only where it is, and damage far apart is redrawn in one pass; texts a game will write are
// readied and shared; pictures share a few pages that do not grow with trips between scenes, they
// are decoded at the window's scale, and a picture far larger than it is drawn is refused before
// it costs its size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PicturesAhead.hpp"
#include "platform/ui/Renderer.hpp"
#include "platform/ui/Shrink.hpp"
#include "platform/ui/Text.hpp"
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

// What a driver's present does to the back buffer, as the test screen plays it after each present:
// nothing (no present), keeps it (a copy swap), hands over the buffer presented before (a swap
// chain of two) or discards it.
// turns: keeps its pixels, then (the window turned full screen, told by an invalidate) discards them.
enum class Swap { none, keeps, chain, discards, turns };

// Runs frames of a scene from a fixed seed, drawing the changed ones the given way, and keeps every
// fifth frame's pixels with the draw calls and commands it took.
struct Frames {
    std::vector<std::vector<uint32_t>> frames;
    size_t calls = 0, commands = 0, kept = 0;
    bool backKept = false;
    bool layerMade = false;
    long presents = 0, partial = 0, partialBeforeTurn = 0;
};
struct Way {
    bool batching, reordering, layer;
    Swap swap = Swap::none;
    // The screen shows only what a present shows of the back buffer, and a present may show only
    // the rectangles the renderer asks for: the frames kept are then the screen's, not the back
    // buffer's.
    bool showPart = false;
};
Frames runScene(int scene, double warm, Way way) {
    platform::Random::seed(11);
    Screen s;
    s.renderer.setBatching(way.batching);
    s.renderer.setBatchReordering(way.reordering);
    s.renderer.setStillLayer(way.layer);
    s.load(scene);
    s.f.advance(warm);
    Frames r;
    std::vector<uint32_t> other(s.screen.pixels().size(), 0xff00ff00u);
    std::vector<uint32_t> screen(other.size(), 0xff0000ffu);
    if (way.showPart)
        s.renderer.setShowPart([&](const std::vector<SDL_Rect>& rects) {
            const std::vector<uint32_t> back = s.screen.pixels();
            const int w = platform::Renderer::kWidth, h = platform::Renderer::kHeight;
            for (const SDL_Rect& c : rects)
                for (int y = std::max(0, c.y); y < std::min(h, c.y + c.h); ++y)
                    for (int x = std::max(0, c.x); x < std::min(w, c.x + c.w); ++x)
                        screen[static_cast<size_t>(y * w + x)] = back[static_cast<size_t>(y * w + x)];
            return true;
        });
    for (int i = 0; i < 45; ++i) {
        if (way.showPart && i == 30) {
            // The window was covered: the screen lost what it showed, and the next present shows
            // the whole frame again, though the frame redraws only its damage.
            std::fill(screen.begin(), screen.end(), 0xff00ffffu);
            s.renderer.exposed();
        }
        s.f.engine->step(1.0f / 60.0f);
        if (!s.renderer.drawIfChanged(*s.f.engine)) continue;
        r.calls += s.renderer.lastDrawCalls();
        r.commands += s.renderer.lastCommands() - s.renderer.lastCulled();
        r.kept += s.renderer.lastFromLayer();
        if (i % 5 == 0) r.frames.push_back(s.screen.pixels());
        if (way.swap == Swap::none) continue;
        const long partialBefore = s.renderer.partialPresents();
        s.renderer.present();
        ++r.presents;
        if (way.showPart) {
            if (s.renderer.partialPresents() == partialBefore) screen = s.screen.pixels();
            if (i % 5 == 0) r.frames.back() = screen;
        }
        if (i == 20) r.partialBeforeTurn = s.renderer.partialPresents();
        Swap swap = way.swap;
        if (swap == Swap::turns) {
            if (i == 20) s.renderer.invalidate();
            swap = i >= 20 ? Swap::discards : Swap::keeps;
        }
        if (swap == Swap::chain) {
            std::vector<uint32_t> shown = s.screen.pixels();
            s.screen.setPixels(other);
            other = std::move(shown);
        } else if (swap == Swap::discards) {
            s.screen.setPixels(std::vector<uint32_t>(other.size(), 0xff000000u));
        }
    }
    r.backKept = s.renderer.backBufferKept();
    r.layerMade = s.renderer.stillLayerMade();
    r.partial = s.renderer.partialPresents();
    return r;
}

// The same frames drawn two ways must match pixel for pixel. The software renderer draws each way
// exactly where a GPU does (its triangles differ from its copies, so batches are compared with
// batches: moving a draw past others it does not overlap must change nothing).
TEST(RendererTest, BatchesAndTheKeptLayerDrawTheSamePixelsAsDrawingInOrder) {
    struct Case {
        const char* name;
        int scene;
        double warm;      // seconds before the frames compared
        bool layerExact;  // no picture changes its scale (the software renderer samples a scaled
                          // copy it cuts to a rectangle at other points)
    };
    // The boot bar filling, the menu's balloons rising and its buttons' animations, a game
    // calling and rolling its balls.
    const Case cases[] = {{"boot", 0, 0.5, true}, {"menu", 1, 2, false}, {"game", 2, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Frames copies = runScene(c.scene, c.warm, {false, false, false});
        const Frames kept = runScene(c.scene, c.warm, {false, false, true});
        const Frames keptBack = runScene(c.scene, c.warm, {false, false, true, Swap::keeps});
        const Frames inOrder = runScene(c.scene, c.warm, {true, false, false});
        const Frames batched = runScene(c.scene, c.warm, {true, true, false});
        ASSERT_FALSE(copies.frames.empty());
        for (const Frames* f : {&kept, &keptBack, &inOrder, &batched})
            ASSERT_EQ(f->frames.size(), copies.frames.size());
        for (size_t i = 0; i < copies.frames.size(); ++i) {
            if (c.layerExact) {
                EXPECT_EQ(differing(copies.frames[i], kept.frames[i]), 0) << "kept layer, frame " << i * 5;
                EXPECT_EQ(differing(copies.frames[i], keptBack.frames[i]), 0) << "kept back buffer, frame " << i * 5;
            }
            EXPECT_EQ(differing(inOrder.frames[i], batched.frames[i]), 0) << "batches, frame " << i * 5;
        }
        EXPECT_GT(kept.kept * 3, copies.commands) << "much of every changed frame is kept, not drawn again";
        EXPECT_TRUE(keptBack.backKept);
        EXPECT_GT(keptBack.kept * 3, copies.commands) << "and so it is in a back buffer that keeps its pixels";
        if (c.scene != 0) {
            EXPECT_LT(batched.calls * 4, copies.calls) << "a few batches for " << copies.commands << " commands";
        }
    }
}

// The frame is kept in the back buffer only once two presents have been seen to leave it as it
// was, and drawn there whole until then; a swap chain or a discarded buffer gets the layer, copied
// whole, and only they do. Either way every frame drawn is whole.
TEST(RendererTest, EveryFrameIsWholeWhateverThePresentDoesToTheBackBuffer) {
    const Frames copies = runScene(0, 0.5, {false, false, false});
    ASSERT_GT(copies.frames.size(), 3u);
    for (Swap swap : {Swap::keeps, Swap::chain, Swap::discards, Swap::turns}) {
        SCOPED_TRACE(static_cast<int>(swap));
        const Frames f = runScene(0, 0.5, {false, false, true, swap});
        ASSERT_EQ(f.frames.size(), copies.frames.size());
        for (size_t i = 0; i < copies.frames.size(); ++i)
            EXPECT_EQ(differing(copies.frames[i], f.frames[i]), 0) << "frame " << i * 5;
        EXPECT_EQ(f.backKept, swap == Swap::keeps);
        EXPECT_EQ(f.layerMade, swap != Swap::keeps) << "the layer is made only for a back buffer that loses its pixels";
    }
}

// Where the platform can show part of the back buffer, a frame that redrew only its damage in a
// back buffer found to keep its pixels shows only that damage, and the screen still shows every
// frame as it is drawn whole, a screen that lost its pixels (an expose) too; once the back buffer
// is found to lose its pixels (the window turned full screen) every present is whole again.
TEST(RendererTest, AFrameThatRedrewOnlyItsDamageShowsOnlyThatOnAScreenThatStillShowsItWhole) {
    const Frames copies = runScene(0, 0.5, {false, false, false});
    ASSERT_GT(copies.frames.size(), 3u);
    for (Swap swap : {Swap::keeps, Swap::turns}) {
        SCOPED_TRACE(static_cast<int>(swap));
        const Frames f = runScene(0, 0.5, {false, false, true, swap, true});
        ASSERT_EQ(f.frames.size(), copies.frames.size());
        for (size_t i = 0; i < copies.frames.size(); ++i) {
            // The first presents' marker shows on the screen's corner pixel, one step off its colour.
            std::vector<uint32_t> shown = f.frames[i];
            shown[0] = copies.frames[i][0];
            EXPECT_EQ(differing(copies.frames[i], shown), 0) << "the screen at frame " << i * 5;
        }
        EXPECT_GT(f.partialBeforeTurn * 3, f.presents / 3) << "most frames after the first presents show only their damage";
        EXPECT_EQ(f.partial, swap == Swap::keeps ? f.partial : f.partialBeforeTurn)
            << "no part shown once the back buffer loses its pixels";
    }
    const Frames lost = runScene(0, 0.5, {false, false, true, Swap::discards, true});
    EXPECT_EQ(lost.partial, 0);
}

// At the start no layer is made: the scene's first frame is drawn unseen straight into the back
// buffer, which no present has touched since, so the first frame shown redraws only what the
// first step changed, and is the frame drawn whole.
TEST(RendererTest, TheStartKeepsItsFirstFrameInTheBackBufferWithNoLayer) {
    std::vector<uint32_t> whole;
    {
        platform::Random::seed(11);
        Screen s;
        s.load(0);
        s.f.engine->step(1.0f / 60.0f);
        s.renderer.draw(*s.f.engine);
        whole = s.screen.pixels();
    }
    platform::Random::seed(11);
    Screen s;
    s.renderer.setStillLayer(true);
    s.load(0);
    EXPECT_FALSE(s.renderer.stillLayerMade());
    s.f.engine->step(1.0f / 60.0f);
    ASSERT_TRUE(s.renderer.drawIfChanged(*s.f.engine));
    EXPECT_GT(s.renderer.lastFromLayer(), 0u) << "the frame drawn unseen is kept";
    EXPECT_EQ(differing(whole, s.screen.pixels()), 0);
    EXPECT_FALSE(s.renderer.stillLayerMade());
}

// 96 coloured tiles drawn on two screens: one drawing every changed frame whole, one keeping its
// frame and redrawing only the damage.
struct Tiles {
    testing_support::EngineFixture f;
    testing_support::SoftwareScreen whole{f.resources}, kept{f.resources};
    std::vector<platform::Object*> tiles;

    explicit Tiles(bool batching = false) {
        for (auto* s : {&whole, &kept})
            if (batching) s->renderer->setBatching(true);
        whole.renderer->setStillLayer(false);
        kept.renderer->setStillLayer(true);
        for (int i = 0; i < 96; ++i) {
            auto& o = f.engine->createObject("Tile");
            o.localPosition = {-315.0f + 90.0f * static_cast<float>(i % 8), 550.0f - 100.0f * static_cast<float>(i / 8), 0};
            o.size = {84, 96};
            auto& img = o.add<platform::Image>();
            img.solid = true;
            img.color = {0.1f * static_cast<float>(i % 10), 0.5f, 0.3f, 1};
            tiles.push_back(&o);
        }
    }
    // Runs a frame and draws it on both screens; whether the keeping one drew.
    bool frame() {
        f.frames(1);
        whole.renderer->drawIfChanged(*f.engine);
        return kept.renderer->drawIfChanged(*f.engine);
    }
    // A half-transparent red mark over tile i, at (x, y) from its middle, turned by degrees.
    platform::Object& mark(size_t i, platform::Vec3 at, platform::Vec2 size, float degrees = 0) {
        auto& m = f.engine->createObject("Mark", tiles[i]);
        m.localPosition = at;
        m.localEuler = {0, 0, degrees};
        m.size = size;
        auto& img = m.add<platform::Image>();
        img.solid = true;
        img.color = {1, 0, 0, 0.5f};
        return m;
    }
};

// A picture that appears in the middle of the frame (over the tile it belongs to, under the tiles
// drawn after it) and then goes redraws only where it is, and the frame is the one drawn whole.
TEST(RendererTest, APictureThatAppearsAndGoesRedrawsOnlyWhereItIs) {
    Tiles t;
    t.frame();
    auto& mark = t.mark(40, {40, 0, 0}, {30, 30});
    ASSERT_TRUE(t.frame());
    EXPECT_GE(t.kept.renderer->lastFromLayer(), 94u) << "the tiles around it and after it are kept";
    EXPECT_EQ(differing(t.whole.pixels(), t.kept.pixels()), 0);
    mark.destroy();
    ASSERT_TRUE(t.frame());
    EXPECT_GE(t.kept.renderer->lastFromLayer(), 94u);
    EXPECT_EQ(differing(t.whole.pixels(), t.kept.pixels()), 0);
}

// A picture that appears on top (nothing drawn after it meets it) is drawn alone over the kept
// frame, with nothing under it redrawn; one that a later tile covers, or one that appears where
// something under it changed too, is redrawn with what is under it. Either way the frame is the
// one drawn whole, on both kinds of renderer, kept in the back buffer or in the still layer (a
// back buffer that loses its pixels at every present).
TEST(RendererTest, APictureThatAppearsOnTopIsDrawnAloneOverTheKeptFrame) {
    for (bool batching : {false, true})
        for (bool layer : {false, true}) {
            SCOPED_TRACE(std::string(batching ? "batches" : "copies") + (layer ? ", layer" : ", back buffer"));
            Tiles t(batching);
            const std::vector<uint32_t> lost(t.kept.pixels().size(), 0xff000000u);
            bool drawn = false;
            // The frame before is presented first, and with the layer its pixels are lost.
            auto frame = [&] {
                if (layer && drawn) {
                    t.kept.renderer->present();
                    t.kept.setPixels(lost);
                }
                drawn = true;
                return t.frame();
            };
            // A few frames that change a tile, so the presents find out what the back buffer does.
            for (int k = 0; k < 4; ++k) {
                t.tiles[0]->get<platform::Image>()->color.r = 0.2f * static_cast<float>(k);
                frame();
            }
            // Half-transparent over the last tile: blended twice, it would show.
            auto& top = t.mark(95, {0, 0, 0}, {40, 40});
            ASSERT_TRUE(frame());
            EXPECT_EQ(t.kept.renderer->lastFromLayer(), 96u) << "every tile kept, none redrawn";
            EXPECT_EQ(differing(t.whole.pixels(), t.kept.pixels()), 0);
            // Under tile 11's left edge: redrawn with the tiles it meets.
            t.mark(10, {40, 0, 0}, {30, 30});
            ASSERT_TRUE(frame());
            EXPECT_LT(t.kept.renderer->lastFromLayer(), 97u);
            EXPECT_EQ(differing(t.whole.pixels(), t.kept.pixels()), 0);
            // On top again, but over a tile that changes colour in the same frame.
            top.destroy();
            ASSERT_TRUE(frame());
            t.tiles[94]->get<platform::Image>()->color = {0.9f, 0.9f, 0.1f, 1};
            t.mark(94, {20, 0, 0}, {40, 40});
            ASSERT_TRUE(frame());
            EXPECT_EQ(differing(t.whole.pixels(), t.kept.pixels()), 0);
            EXPECT_EQ(t.kept.renderer->stillLayerMade(), layer);
        }
}

// Marks that appear far apart (each its own damaged rectangle), one of them turned, are redrawn in
// one pass: a batch for each page and blend mode, not a pass for each rectangle, and the frame is
// the one drawn whole with the same batches.
TEST(RendererTest, DamageFarApartIsRedrawnInOnePass) {
    Tiles t(true);
    t.frame();
    std::vector<platform::Object*> marks;
    for (size_t i : {0, 7, 44, 88, 95}) marks.push_back(&t.mark(i, {30, 20, 0}, {50, 40}, i == 44 ? 30.0f : 0.0f));
    ASSERT_TRUE(t.frame());
    EXPECT_LE(t.kept.renderer->lastDrawCalls(), 4u) << "five rectangles, one pass";
    EXPECT_GE(t.kept.renderer->lastFromLayer(), 80u);
    EXPECT_EQ(differing(t.whole.pixels(), t.kept.pixels()), 0);
    for (auto* m : marks) m->destroy();
    ASSERT_TRUE(t.frame());
    EXPECT_LE(t.kept.renderer->lastDrawCalls(), 4u);
    EXPECT_EQ(differing(t.whole.pixels(), t.kept.pixels()), 0);
}

// Labels that show the same text share one rasterization, and the texts a game says it will write
// (the cards' numbers, the tokens', the countdown's) are readied while it loads: the deal and the
// first calls rasterize nothing, and what is readied stays bounded across games.
TEST(RendererTest, TextsAGameWillWriteAreReadiedAndShared) {
    platform::Random::seed(5);
    Screen s;
    std::vector<size_t> readied;
    for (int game = 0; game < 3; ++game) {
        // As the window loads a scene: its components start (the ranking writes its players) before
        // its texts are readied.
        s.f.engine->loadSceneNow(2);
        s.f.engine->startPending();
        s.renderer.prepare(*s.f.engine);
        // The first frame shows what the first step wrote (the ranking's players); from then on
        // the deal, the calls and the countdown write only what was readied.
        s.f.frames(1);
        s.renderer.draw(*s.f.engine);
        const long before = s.renderer.textsRasterized();
        for (int frame = 0; frame < 30; ++frame) {
            s.f.frames(10);
            s.renderer.drawIfChanged(*s.f.engine);
        }
        EXPECT_EQ(s.renderer.textsRasterized(), before) << "game " << game << ": the deal and the calls rasterized";
        readied.push_back(s.renderer.readiedTexts());
    }
    EXPECT_GE(readied[0], 75u + 75u);
    EXPECT_LE(readied[0], platform::Renderer::kMaxReadiedTexts);
    EXPECT_EQ(readied.back(), readied[0]);
    // Cells showing the same number on two cards hold one text.
    std::map<std::string, const void*> held;
    size_t shared = 0;
    s.f.engine->forEachObject([&](platform::Object& o) {
        auto* t = o.get<platform::Text>();
        if (!t || o.name != "Number" || t->text().empty() || !t->cache) return;
        auto [it, fresh] = held.emplace(t->text() + "/" + std::to_string(t->fontSize), t->cache.get());
        if (!fresh) {
            EXPECT_EQ(it->second, t->cache.get()) << t->text();
            ++shared;
        }
    });
    EXPECT_GT(shared, 0u);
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
    EXPECT_LE(pages[0], 16u) << "the game's pictures and texts in a few pages";
    EXPECT_EQ(pages.back(), pages[1]) << "a trip to the menu and back reuses the pages";
    EXPECT_EQ(bytes.back(), bytes[1]);
}

// A page is cleared whole when it is made, so a screen that asks for little (the boot screen's
// background, logo, bar and one caption) has its shared pages made at the size it needs: before,
// its bar and caption took a full page each, beside the pages of its two large pictures.
TEST(RendererTest, AScreenThatAsksForLittleHasSmallPages) {
    Screen s;
    s.load(0);
    s.f.advance(1);
    s.renderer.draw(*s.f.engine);
    const long fullPage = 1024L * 1024 * 4;
    EXPECT_GT(s.renderer.textureBytes(), 0);
    EXPECT_LT(s.renderer.textureBytes(), 2 * fullPage);
}

TEST(RendererTest, PicturesAreDecodedAtTheWindowsScale) {
    long full = 0, small = 0;
    for (int run = 0; run < 2; ++run) {
        Screen s(run == 0 ? 720 : 450, run == 0 ? 1280 : 800);
        s.load(0);
        s.renderer.draw(*s.f.engine);
        (run == 0 ? full : small) = s.renderer.pictureBytes();
    }
    ASSERT_GT(full, 0);
    // 450 of 720 on a side: about 0.39 of the pixels.
    EXPECT_LT(small, full * 0.42) << full << " bytes at 720x1280, " << small << " at 450x800";
    EXPECT_GT(small, full * 0.36);
}

// The window's first scene has its pictures decoded on a thread of its own while the renderer
// opens: the frames drawn from them are the frames drawn from the files, and an upload takes the
// pixels handed over (at the size it decodes, and only then) instead of decoding the file again.
TEST(RendererTest, PicturesDecodedAheadDrawTheFramesDecodedOnTheWay) {
    for (int scene : {0, 1, 2}) {
        SCOPED_TRACE(scene);
        std::vector<uint32_t> frames[2];
        long bytes[2] = {0, 0};
        for (int ahead = 0; ahead < 2; ++ahead) {
            platform::Random::seed(5);
            Screen s(450, 800);
            s.f.engine->loadSceneNow(scene);
            if (ahead) {
                const platform::Vec2 canvas = s.f.engine->canvasSize();
                platform::PicturesAhead pictures(*s.f.engine,
                                                 platform::Renderer::pixelScale(450, 800, canvas.x, canvas.y));
                std::vector<platform::Renderer::Decoded> decoded = pictures.take();
                ASSERT_FALSE(decoded.empty());
                for (const auto& d : decoded) EXPECT_NE(d.pixels, nullptr) << d.sprite->path;
                s.renderer.adoptDecoded(std::move(decoded));
            }
            s.renderer.prepare(*s.f.engine);
            s.f.advance(0.5);
            s.renderer.draw(*s.f.engine);
            frames[ahead] = s.screen.pixels();
            bytes[ahead] = s.renderer.pictureBytes();
        }
        EXPECT_EQ(differing(frames[0], frames[1]), 0);
        EXPECT_EQ(bytes[0], bytes[1]);
    }

    // A flat green picture stands in for the boot screen's background at its size; one of the
    // wrong size for the logo is not used (and freed).
    Screen s(450, 800);
    s.f.engine->loadSceneNow(0);
    platform::Sprite background, logo;
    s.f.engine->forEachObject([&](platform::Object& o) {
        if (auto* img = o.get<platform::Image>(); img && img->sprite && img->sprite->path == "ui/boot_bg")
            background = img->sprite;
        if (auto* img = o.get<platform::Image>(); img && img->sprite && img->sprite->path == "ui/logo")
            logo = img->sprite;
    });
    ASSERT_TRUE(background && logo);
    const float k = platform::Renderer::pixelScale(450, 800, s.f.engine->canvasSize().x, s.f.engine->canvasSize().y);
    auto flat = [](int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(p, nullptr, SDL_MapRGBA(p->format, r, g, b, 255));
        return p;
    };
    const int bw = platform::shrunkSide(background->width, k), bh = platform::shrunkSide(background->height, k);
    std::vector<platform::Renderer::Decoded> decoded;
    decoded.push_back({background, bw, bh, flat(bw, bh, 0, 255, 0)});
    decoded.push_back({logo, 7, 7, flat(7, 7, 255, 0, 255)});
    s.renderer.adoptDecoded(std::move(decoded));
    s.renderer.prepare(*s.f.engine);
    s.renderer.draw(*s.f.engine);
    SDL_PixelFormat* rgba = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    const uint32_t green = SDL_MapRGBA(rgba, 0, 255, 0, 255);
    SDL_FreeFormat(rgba);
    long greenPixels = 0;
    for (uint32_t p : s.screen.pixels()) greenPixels += p == green;
    EXPECT_GT(greenPixels, 450 * 800 / 4) << "the background's pixels came from the picture handed over";
    EXPECT_GT(s.renderer.pictureBytes(), 0);
}

// The baker's smaller copies hold exactly the pixels the game's shrink makes of the full
// pictures, so a window at their scale shows the same pixels whether it decodes a copy or not;
// and the game finds the copy for the size it decodes at, and only for that size.
TEST(RendererTest, TheBakersSmallerCopiesHoldThePixelsTheGameWouldShrinkTheirPicturesTo) {
    testing_support::EngineFixture f;
    const std::filesystem::path scaled = std::filesystem::path(f.resources.root()) / "scaled";
    std::vector<std::filesystem::path> copies;
    for (const auto& e : std::filesystem::recursive_directory_iterator(scaled))
        if (e.is_regular_file() && e.path().extension() == ".png") copies.push_back(e.path());
    ASSERT_GT(copies.size(), 100u) << "a copy of every picture at the 450x800 window's scale";
    for (size_t i = 0; i < copies.size(); ++i) {
        const std::string name = copies[i].filename().string();
        SCOPED_TRACE(copies[i].string());
        const std::string rel =
            std::filesystem::relative(copies[i].parent_path(), scaled).string() + "/" + name.substr(0, name.rfind('@'));
        const platform::Sprite sprite = f.resources.sprite(rel);
        ASSERT_TRUE(sprite);
        SDL_Surface* copy = IMG_Load(copies[i].c_str());
        ASSERT_NE(copy, nullptr);
        const int w = copy->w, h = copy->h;
        SDL_FreeSurface(copy);
        EXPECT_EQ(f.resources.smallerCopy(*sprite, w, h), copies[i].string());
        EXPECT_EQ(f.resources.smallerCopy(*sprite, w + 1, h), "");
        EXPECT_EQ(f.resources.smallerCopy(*sprite, sprite->width, sprite->height), "");
        SDL_Surface* fromCopy = platform::Renderer::decode(sprite->file, copies[i].string(), w, h);
        SDL_Surface* shrunk = platform::Renderer::decode(sprite->file, "", w, h);
        ASSERT_TRUE(fromCopy && shrunk);
        ASSERT_EQ(fromCopy->w, shrunk->w);
        ASSERT_EQ(fromCopy->h, shrunk->h);
        long differ = 0;
        for (int y = 0; y < h; ++y)
            differ +=
                std::memcmp(static_cast<const Uint8*>(fromCopy->pixels) + static_cast<ptrdiff_t>(y) * fromCopy->pitch,
                            static_cast<const Uint8*>(shrunk->pixels) + static_cast<ptrdiff_t>(y) * shrunk->pitch,
                            static_cast<size_t>(w) * 4) != 0;
        EXPECT_EQ(differ, 0) << "rows that differ";
        SDL_FreeSurface(fromCopy);
        SDL_FreeSurface(shrunk);
    }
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
    EXPECT_EQ(testing_support::logLines(platform::Events::take(), "huge"), 1) << "one log line";

    auto& poster = s.f.engine->createObject("poster");
    poster.size = {1024, 1024};
    poster.add<platform::Image>().sprite = pictures.sprite("poster");
    s.renderer.draw(*s.f.engine);
    EXPECT_EQ(s.renderer.lastCommands(), 1u) << "a large picture drawn large is shown";
    EXPECT_EQ(testing_support::logLines(platform::Events::take(), "poster"), 0);
    platform::Events::setRecording(false);
    std::filesystem::remove_all(root);
}

}  // namespace
