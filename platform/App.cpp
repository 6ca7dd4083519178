#include "platform/App.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/Driver.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Random.hpp"
#include "platform/Renderer.hpp"
#include "platform/Resources.hpp"
#include "platform/SdlAudio.hpp"
#include "platform/Store.hpp"
#include "platform/VirtualAudio.hpp"

namespace platform {

namespace {
std::string g_notice;

std::string defaultAssetDir() {
    // Next to the program first (an installed game), then where the build put them.
    if (char* base = SDL_GetBasePath()) {
        std::string dir = std::string(base) + "assets";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) return dir;
    }
    return BINGO_ASSET_DIR;
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build checks for leaks at exit. The system's D-Bus and GL libraries leak a little
// of their own when the game runs in a real window; those leaks are not the game's, so they are
// passed over. Any leak of the game's own code still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libGL.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libEGL.so\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libxcb\n";
}

namespace {
// Keeps every library loaded so far in memory until the end, so that the leak check at exit can
// still name the system library a leak came from (a GL driver is otherwise unloaded first).
void keepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
}  // namespace
#endif

const std::string& startupNotice() { return g_notice; }

App::App(const AppOptions& options) : options_(options) {
    // A full disk (or a file-size limit) refuses writes; the store says so instead of the game
    // being killed by the signal.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (!options_.headless) {
        // SDL falls back to an invisible offscreen or dummy screen when there is no display: that
        // is no place to play, so it counts as no display.
#if defined(__linux__) && !defined(__ANDROID__)
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            error_ = "no display found; run with --headless to play without a window";
            return;
        }
#endif
        const bool opened = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        const char* driver = opened ? SDL_GetCurrentVideoDriver() : nullptr;
        const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (!opened || invisible) {
            error_ = "no display found; run with --headless to play without a window";
            return;
        }
    } else if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("the font library could not start: ") + TTF_GetError();
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    // Without its fonts and pictures the game has nothing to show: it says so before anything is written.
    resources_ = std::make_unique<Resources>(options_.assetDir.empty() ? defaultAssetDir() : options_.assetDir);
    if (const std::string missing = resources_->missingCore(); !missing.empty()) {
        error_ = "the game's fonts and pictures are not in " + resources_->root() + " (" + missing +
                 " is missing); give --assets the folder the build made";
        return;
    }
    // Every game deals new cards unless a seed asks for a run to repeat exactly.
    Random::seed(options_.seedGiven ? options_.seed : std::random_device{}());

    // The store: the per-user data folder unless a folder is given.
    if (options_.memoryStore) {
        store_ = makeMemoryStore();
    } else {
        std::string dir = options_.dataDir;
        if (dir.empty()) {
            if (char* pref = SDL_GetPrefPath("islandbingo", "bingo")) {
                dir = pref;
                SDL_free(pref);
            }
        }
        store_ = openSqliteStore(dir, &storeNotice_);
    }
    g_notice = storeNotice_;
    if (!storeNotice_.empty()) log(storeNotice_);
    setPrefs(store_.get());

    if (!options_.headless) {
        auto sdlAudio = std::make_unique<SdlAudioDevice>();
        if (sdlAudio->ok()) audio_ = std::move(sdlAudio);
    }
    if (!audio_) {
        audio_ = std::make_unique<VirtualAudioDevice>([] { return Engine::exists() ? Engine::current().time() : 0.0; });
    }
    engine_ = std::make_unique<Engine>(*resources_, *audio_);

    if (options_.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Renderer::kWidth, Renderer::kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Island Bingo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                                   options_.windowHeight, flags);
        if (!window_) {
            error_ = std::string("the window could not be opened: ") + SDL_GetError();
            return;
        }
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (sdlRenderer_) SDL_RenderSetLogicalSize(sdlRenderer_, Renderer::kWidth, Renderer::kHeight);
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    }
    if (!sdlRenderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, *resources_);
#if defined(__SANITIZE_ADDRESS__)
    keepLoadedLibraries();
#endif
    ok_ = true;
}

App::~App() {
    // Objects (and the textures their texts hold) go before the renderer and the devices.
    engine_.reset();
    renderer_.reset();
    resources_.reset();
    audio_.reset();
    setPrefs(nullptr);
    store_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void App::advance(double secondsToRun, float dt) {
    if (dt <= 0) dt = 1.0f / 60.0f;
    const long frames = std::max(1L, std::lround(secondsToRun / dt));
    for (long i = 0; i < frames; ++i) engine_->step(dt);
}

void App::draw() { renderer_->draw(*engine_); }

bool App::screenshot(const std::string& file) {
    renderer_->draw(*engine_);
    SDL_RenderPresent(sdlRenderer_);
    return renderer_->screenshot(file);
}

int App::run() {
    engine_->loadSceneNow(options_.scene);
    if (options_.drive) return runDriver(*this);
    if (options_.headless) return runHeadless();
    return runWindowed();
}

int App::runHeadless() {
    if (options_.runFor > 0) advance(options_.runFor, 1.0f / 60.0f);
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) {
        std::fprintf(stderr, "could not write %s\n", options_.screenshot.c_str());
        return 1;
    }
    return 0;
}

int App::runWindowed() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    long presented = 0;
    auto toCanvas = [](float lx, float ly) { return Vec2{lx - Renderer::kWidth * 0.5f, Renderer::kHeight * 0.5f - ly}; };
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: running = false; break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        engine_->pointerDown(toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                        engine_->pointerMove(toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                        engine_->pointerUp(toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    int ww = 0, wh = 0;
                    SDL_GetWindowSize(window_, &ww, &wh);
                    float lx = 0, ly = 0;
                    SDL_RenderWindowToLogical(sdlRenderer_, static_cast<int>(e.tfinger.x * ww),
                                              static_cast<int>(e.tfinger.y * wh), &lx, &ly);
                    const Vec2 p = toCanvas(lx, ly);
                    if (e.type == SDL_FINGERDOWN) engine_->pointerDown(p);
                    else if (e.type == SDL_FINGERUP) engine_->pointerUp(p);
                    else engine_->pointerMove(p);
                    break;
                }
                default: break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        if (dt > 0.25f) dt = 0.25f;  // a stall (window drag, debugger) is not played as game time
        engine_->step(dt);
        renderer_->draw(*engine_);
        SDL_RenderPresent(sdlRenderer_);
        if (options_.quitAfterFrames > 0) {
            // The start-up benchmark reads when the first frame reached the screen.
            if (presented == 0)
                std::fprintf(stderr, "first frame presented at %lld ns\n",
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                        std::chrono::system_clock::now().time_since_epoch())
                                                        .count()));
            if (++presented >= options_.quitAfterFrames) running = false;
        }
        const double frameTime = (SDL_GetPerformanceCounter() - now) / freq;
        if (frameTime < 1.0 / 120.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - frameTime) * 1000.0 * 0.9));
    }
    return 0;
}

}  // namespace platform
