// Game-scene measurements: simulation speed on the virtual clock, the cost of a steady frame (with
// its allocations, text rasterizations and texture creations), and the busiest frame beside the same
// draw list replayed bare.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "data/Keys.hpp"
#include "game/CalledBoard.hpp"
#include "game/GameEvent.hpp"
#include "menu/leaderPlayer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Renderer.hpp"
#include "platform/core/Resources.hpp"
#include "platform/store/Store.hpp"
#include "platform/audio/VirtualAudio.hpp"
#include "scenes/Scenes.hpp"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A headless game: engine, virtual audio, in-memory store, and a software renderer on a surface.
struct HeadlessGame {
    std::unique_ptr<platform::Store> store = platform::makeMemoryStore();
    platform::Resources resources{BINGO_ASSET_DIR};
    platform::VirtualAudioDevice audio{[] { return platform::Engine::exists() ? platform::Engine::current().time() : 0.0; }};
    std::unique_ptr<platform::Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<platform::Renderer> renderer;

    // mode 0 is a free game; mode 1 a challenge that asks for the corners, which the benchmarks'
    // bingos never make, so every bingo pays without ending the game.
    explicit HeadlessGame(int cards, bool withRenderer, int mode = 0, int scene = 2) {
        platform::setPrefs(store.get());
        store->setInt(data::keys::level, 3);
        store->setInt(data::keys::time, 120);
        store->setInt(data::keys::coin, 300);
        store->setInt(data::keys::ticketnumebr, cards);
        store->setInt(data::keys::gamemode, mode);
        store->setString(data::keys::data, "{\"chal\":[13]}");
        store->setInt(data::keys::bg, 1);
        engine = std::make_unique<platform::Engine>(resources, audio);
        scenes::registerAll(*engine);
        if (withRenderer) {
            SDL_Init(0);
            TTF_Init();
            IMG_Init(IMG_INIT_PNG);
            surface = SDL_CreateRGBSurfaceWithFormat(0, platform::Renderer::kWidth, platform::Renderer::kHeight, 32,
                                                     SDL_PIXELFORMAT_RGBA32);
            sdl = SDL_CreateSoftwareRenderer(surface);
            renderer = std::make_unique<platform::Renderer>(sdl, resources);
        }
        engine->loadSceneNow(scene);
    }
    ~HeadlessGame() {
        engine.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        platform::setPrefs(nullptr);
    }
    void run(double seconds, float dt = 1.0f / 60.0f) {
        const long n = static_cast<long>(seconds / dt + 0.5);
        for (long i = 0; i < n; ++i) engine->step(dt);
    }
    // Opens the board of called numbers.
    void openBoard() {
        if (auto* board = game::CalledBoard::instance) board->Show(true);
    }
    // Sends the ranking's rows gliding to the next slot along, as a reshuffle does.
    void glideRanking() {
        platform::Object* o = engine->findPath("Ranking");
        auto* ranking = o ? o->get<menu::leaderPlayer>() : nullptr;
        if (!ranking) return;
        const auto targets = ranking->newposition;
        for (size_t k = 0; k < targets.size(); ++k) ranking->newposition[k] = targets[(k + 1) % targets.size()];
        ranking->move = true;
    }
};

// Simulated seconds per wall second of a whole game (every ball called, 60 frames a second).
void BM_WholeGameSimulation(benchmark::State& state) {
    const double simulated = 330.0;
    double wall = 0;
    for (auto _ : state) {
        HeadlessGame g(4, false);
        const auto t0 = std::chrono::steady_clock::now();
        g.run(simulated);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["sim_seconds_per_wall_second"] = simulated * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_WholeGameSimulation)->Unit(benchmark::kMillisecond)->Iterations(3);

// Steps and draws one frame of 1/60 s per iteration, after every picture was uploaded once, and
// reports how many frames allocated and what they rasterized and created; beforeFrame runs before
// each frame with the number of frames so far.
template <class BeforeFrame>
void measureFrames(benchmark::State& state, HeadlessGame& g, BeforeFrame beforeFrame) {
    for (int i = 0; i < 5; ++i) g.renderer->draw(*g.engine);
    long frames = 0, framesWithAllocation = 0;
    const long textures0 = g.renderer->texturesCreated();
    const long texts0 = g.renderer->textsRasterized();
    for (auto _ : state) {
        beforeFrame(frames);
        const long a0 = g_allocations.load();
        g.engine->step(1.0f / 60.0f);
        g.renderer->draw(*g.engine);
        ++frames;
        if (g_allocations.load() != a0) ++framesWithAllocation;
    }
    const long texts = g.renderer->textsRasterized() - texts0;
    state.counters["frames_with_allocation"] = static_cast<double>(framesWithAllocation);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["textures_created"] = static_cast<double>(g.renderer->texturesCreated() - textures0);
    state.counters["texts_rasterized"] = static_cast<double>(texts);
    state.counters["texts_rasterized_per_second"] = frames ? static_cast<double>(texts) * 60.0 / frames : 0;
}
void measureFrames(benchmark::State& state, HeadlessGame& g) {
    measureFrames(state, g, [](long) {});
}

// One steady frame of the game scene (step + draw), with what it allocates and creates. With the
// argument 1 the board of called numbers is open and the ranking's rows glide all the while.
void BM_SteadyFrame(benchmark::State& state) {
    const bool beside = state.range(0) == 1;
    HeadlessGame g(4, true);
    g.run(12);
    if (beside) {
        g.openBoard();
        g.glideRanking();
        g.run(0.5);
    }
    // A new glide every second of frames, so the rows are always on the move.
    measureFrames(state, g, [&](long frames) {
        if (beside && frames % 60 == 0) g.glideRanking();
    });
}
BENCHMARK(BM_SteadyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same steady frame drawn the way it was before the fill savings: everything blended, nothing
// skipped under the full-screen background, flat rectangles as a stretched picture. Beside
// BM_SteadyFrame it shows what the savings are worth in the software renderer.
void BM_SteadyFrameWithoutFillSavings(benchmark::State& state) {
    HeadlessGame g(4, true);
    g.renderer->setFillSavings(false);
    g.run(12);
    for (int i = 0; i < 5; ++i) g.renderer->draw(*g.engine);
    for (auto _ : state) {
        g.engine->step(1.0f / 60.0f);
        g.renderer->draw(*g.engine);
    }
}
BENCHMARK(BM_SteadyFrameWithoutFillSavings)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One steady frame of the menu (step + draw) once its opening is over: the gift countdown's label
// has faded out and gone and the balloons have risen off the screen.
void BM_SteadyMenuFrame(benchmark::State& state) {
    HeadlessGame g(1, true, 0, 1);
    g.run(30);
    measureFrames(state, g);
}
BENCHMARK(BM_SteadyMenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The menu's frames while the gift countdown shows: its text changes once a second, and that is
// the only text rasterized. The balloons are still rising, so every frame is drawn.
void BM_MenuFrameWithCountdown(benchmark::State& state) {
    HeadlessGame g(1, true, 0, 1);
    g.run(8);
    measureFrames(state, g);
}
// Nine seconds of frames, all before the label's 20th tick.
BENCHMARK(BM_MenuFrameWithCountdown)->Unit(benchmark::kMicrosecond)->Iterations(540);

// The busiest frame: four cards, a full token row, banners and a crowd of coins in flight, and the
// ranking's rows gliding; with the argument 1 the board of called numbers is open over it too. One
// game at a time, so the single instances are those of the game measured, and the same seed each
// time, so a frame drawn and its list replayed bare are the same frame.
HeadlessGame& busiest(bool boardOpen) {
    static std::unique_ptr<HeadlessGame> g;
    static int built = -1;
    if (built != static_cast<int>(boardOpen)) {
        g.reset();
        platform::Random::seed(17);
        g = std::make_unique<HeadlessGame>(4, true, 1);
        // The whole frame drawn every time, as the replay draws it: the kept layer would redraw
        // nothing of a frame that does not change.
        g->renderer->setStillLayer(false);
        built = static_cast<int>(boardOpen);
        g->run(30);
        if (boardOpen) g->openBoard();
        g->glideRanking();
        for (int x = 0; x < 4; ++x)
            if (game::GameEvent::instent) game::GameEvent::instent->Bingo(x);
        g->run(2.2);
        for (int i = 0; i < 5; ++i) g->renderer->draw(*g->engine);
    }
    return *g;
}

void BM_BusiestFrameDraw(benchmark::State& state) {
    HeadlessGame& g = busiest(state.range(0) == 1);
    for (auto _ : state) g.renderer->draw(*g.engine);
}

void BM_BusiestFrameReplayedBare(benchmark::State& state) {
    HeadlessGame& g = busiest(state.range(0) == 1);
    std::vector<platform::Renderer::DrawCommand> list;
    g.renderer->record(&list);
    g.renderer->draw(*g.engine);
    g.renderer->record(nullptr);
    state.counters["draw_commands"] = static_cast<double>(list.size());
    for (auto _ : state) g.renderer->replay(list);
}
BENCHMARK(BM_BusiestFrameDraw)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BusiestFrameReplayedBare)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BusiestFrameDraw)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BusiestFrameReplayedBare)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
