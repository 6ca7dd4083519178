#include "platform/app/App.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <ctime>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/tooling/Driver.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/PicturesAhead.hpp"
#include "platform/ui/Png.hpp"
#include "platform/ui/Renderer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/core/Resources.hpp"
#include "platform/audio/SdlAudio.hpp"
#include "platform/store/Store.hpp"
#include "platform/audio/VirtualAudio.hpp"
#include "platform/web/WebPlatform.hpp"

namespace platform {

namespace {
std::string g_notice;
volatile std::sig_atomic_t g_terminated = 0;
bool g_driving = false;

// SIGTERM (the system or a session ending the program): the loop ends at once and the store
// makes its last attempt to write what the disk refused, as the program closes. Only
// async-signal-safe calls here: the windowed loop is woken by a quit event, as SDL's own handler
// does, and the driver's read of its input ends.
extern "C" void onTerminate(int) {
    g_terminated = 1;
    if (g_driving) ::close(0);
    else if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
}

// The sound device of a run without a sound card: clips sound for their length on the game clock.
std::unique_ptr<AudioDevice> virtualAudio() {
    return std::make_unique<VirtualAudioDevice>([] { return Engine::exists() ? Engine::current().time() : 0.0; });
}

std::string defaultAssetDir() {
    // Found from the program's own folder, so an installed game runs from any prefix: the data
    // folder of an installation (bin/../share/...), then an assets folder beside the program (the
    // build tree), and only then the folder the build wrote (programs started from elsewhere in
    // the build tree, such as the tests).
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path dir(base);
        SDL_free(base);
        for (const char* relative : {BINGO_INSTALLED_DATA_DIR, "assets"}) {
            const std::filesystem::path candidate = (dir / relative).lexically_normal();
            std::error_code ec;
            if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
        }
    }
    return BINGO_ASSET_DIR;
}
// The first font of the game's font folder that cannot be opened or lacks the digits and letters
// every counter and caption needs, as its name in that folder; "" when every one is sound. A
// damaged font would otherwise leave every number on screen blank.
std::string damagedFont(const Resources& resources) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(resources.root()) / "fonts";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".ttf") continue;
        const std::string name = "fonts/" + entry.path().filename().string();
        TTF_Font* font = TTF_OpenFont(entry.path().c_str(), 24);
        bool sound = font != nullptr;
        for (const char* c = "0123456789ABZaz:+"; sound && *c; ++c) sound = TTF_GlyphIsProvided(font, static_cast<Uint16>(*c)) != 0;
        int w = 0, h = 0;
        sound = sound && TTF_SizeUTF8(font, "0123456789", &w, &h) == 0 && w > 0 && h > 0;
        if (font) TTF_CloseFont(font);
        if (!sound) return name;
    }
    return {};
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
        // The desktop matches a window to its menu entry (and so its icon) by this class.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", BINGO_APP_ID, 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", BINGO_APP_ID, 0);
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
    // In place of SDL's own handler, which would only queue a quit no loop may be reading.
    g_driving = options_.drive;
    std::signal(SIGTERM, onTerminate);
    // Without its fonts and pictures the game has nothing to show: it says so before anything is written.
    resources_ = std::make_unique<Resources>(options_.assetDir.empty() ? defaultAssetDir() : options_.assetDir);
    info("app", "assets: " + resources_->root());
    if (const std::string missing = resources_->missingCore(); !missing.empty()) {
        error_ = "the game's fonts and pictures are not in " + resources_->root() + " (" + missing +
                 " is missing); give --assets the folder the build made";
        return;
    }
    if (const std::string damaged = damagedFont(*resources_); !damaged.empty()) {
        error_ = "the game's font " + damaged + " in " + resources_->root() +
                 " cannot be read (it is damaged); give --assets the folder the build made";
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
        dataFolder_ = dir;
        store_ = openSqliteStore(dir, &storeNotice_);
    }
    g_notice = storeNotice_;
    if (!storeNotice_.empty()) warn("store", storeNotice_);
    setPrefs(store_.get());

    if (!options_.headless) {
        auto sdlAudio = std::make_unique<SdlAudioDevice>();
#if defined(__EMSCRIPTEN__)
        // The page opens its sound at once (it plays from the player's first touch).
        if (sdlAudio->open()) audio_ = std::move(sdlAudio);
#else
        // A desktop window opens its sound once the first frame is on screen (step()): opening
        // the sound server (and the libraries SDL loads for it) would only hold that frame back.
        closedAudio_ = sdlAudio.get();
        audio_ = std::move(sdlAudio);
#endif
    }
    if (!audio_) audio_ = virtualAudio();
    engine_ = std::make_unique<Engine>(*resources_, *audio_);
    // Headless runs keep calendar time on the game clock, so a run (and a test) repeats exactly.
    if (options_.headless)
        setWallClock(virtualWallClock(options_.clockStart >= 0 ? options_.clockStart : kVirtualClockStart));

    windowW_ = options_.windowWidth;
    windowH_ = options_.windowHeight;
    safeTopPx_ = std::max(0, options_.safeTop);
    safeBottomPx_ = std::max(0, options_.safeBottom);
    if (options_.headless) {
        if (!makeHeadlessScreen()) {
            error_ = std::string("no renderer: ") + SDL_GetError();
            return;
        }
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Island Bingo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                                   options_.windowHeight, flags);
        if (!window_) {
            error_ = std::string("the window could not be opened: ") + SDL_GetError();
            return;
        }
        if (SDL_Surface* icon = loadPng(resources_->root() + "/appicon/64.png")) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        // A full-screen window has the screen's shape, not the one asked for.
        SDL_GetWindowSize(window_, &windowW_, &windowH_);
#if defined(__EMSCRIPTEN__)
        // The page opens its renderer at once; a desktop window opens it as the first scene's
        // pictures decode (run()).
        if (!openRenderer()) return;
#endif
    }
    applyCanvas();
#if defined(__SANITIZE_ADDRESS__)
    keepLoadedLibraries();
#endif
    ok_ = true;
}

App::~App() {
    // Objects (and the textures their texts hold) go before the renderer and the devices.
    engine_.reset();
    if (options_.headless) setWallClock({});
    renderer_.reset();
    resources_.reset();
    audio_.reset();
    setPrefs(nullptr);
    store_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_Quit();
}

void App::applyCanvas() {
    const Vec2 canvas = Engine::canvasFor(static_cast<float>(windowW_), static_cast<float>(windowH_));
    // The canvas is fitted into the window (exactly, unless the window is stranger than any phone).
    const float unitsPerPixel = windowW_ > 0 && windowH_ > 0 ? std::max(canvas.x / static_cast<float>(windowW_),
                                                                        canvas.y / static_cast<float>(windowH_))
                                                              : 1.0f;
    engine_->setCanvas(canvas, static_cast<float>(safeTopPx_) * unitsPerPixel,
                       static_cast<float>(safeBottomPx_) * unitsPerPixel);
    // The window shows the whole canvas, scaled to fit: the canvas has the window's shape, so no
    // band is left over.
    if (window_ && sdlRenderer_)
        SDL_RenderSetLogicalSize(sdlRenderer_, static_cast<int>(canvas.x), static_cast<int>(canvas.y));
    if (renderer_) renderer_->invalidate();
}

bool App::makeHeadlessScreen() {
    const Vec2 canvas = Engine::canvasFor(static_cast<float>(windowW_), static_cast<float>(windowH_));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(canvas.x), static_cast<int>(canvas.y), 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    if (renderer_) {
        // Every texture belongs to the old screen's renderer: the texts let theirs go here, the
        // pictures with the renderer; both are made again on the new screen when next drawn.
        engine_->forEachObject([](Object& o) {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<Text*>(c.get())) {
                    t->cache.reset();
                    t->cacheValid = false;
                }
        });
        renderer_.reset();
    }
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    sdlRenderer_ = sdl;
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, *resources_);
    return true;
}

bool App::resize(int width, int height, int safeTop, int safeBottom) {
    if (width <= 0 || height <= 0) return false;
    const int oldW = windowW_, oldH = windowH_;
    windowW_ = width;
    windowH_ = height;
    if (options_.headless && !makeHeadlessScreen()) {
        windowW_ = oldW;
        windowH_ = oldH;
        return false;
    }
    if (window_) SDL_SetWindowSize(window_, width, height);
    safeTopPx_ = std::max(0, safeTop);
    safeBottomPx_ = std::max(0, safeBottom);
    applyCanvas();
    return true;
}

void App::setSafeArea(int safeTop, int safeBottom) {
    if (std::max(0, safeTop) == safeTopPx_ && std::max(0, safeBottom) == safeBottomPx_) return;
    safeTopPx_ = std::max(0, safeTop);
    safeBottomPx_ = std::max(0, safeBottom);
    applyCanvas();
}

void App::advance(double secondsToRun, float dt) {
    if (dt <= 0) dt = 1.0f / 60.0f;
    const long frames = std::max(1L, std::lround(secondsToRun / dt));
    for (long i = 0; i < frames && !g_terminated; ++i) engine_->step(dt);
}

void App::draw() { renderer_->draw(*engine_); }

bool App::screenshot(const std::string& file) {
    renderer_->draw(*engine_);
    renderer_->present();
    return renderer_->screenshot(file);
}

int App::run() {
#if defined(__EMSCRIPTEN__)
    if (!options_.headless) return runBrowser(*this);
#endif
    engine_->loadSceneNow(options_.scene);
    if (options_.drive) return runDriver(*this);
    if (options_.headless) return runHeadless();
    if (!renderer_) {
        // Opening the window's renderer (a GL context) is the slowest step of a start, and needs
        // none of the first scene's pictures: they decode meanwhile on a thread of their own, at
        // the scale of the screen the renderer draws on.
        int pixelW = 0, pixelH = 0;
        SDL_GetWindowSizeInPixels(window_, &pixelW, &pixelH);
        const Vec2 canvas = engine_->canvasSize();
        PicturesAhead ahead(*engine_, Renderer::pixelScale(pixelW, pixelH, canvas.x, canvas.y));
        if (!openRenderer()) {
            std::fprintf(stderr, "bingo: %s\n", error_.c_str());
            return 1;
        }
        renderer_->adoptDecoded(ahead.take());
    }
    return runWindowed();
}

bool App::openRenderer() {
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, *resources_);
    applyCanvas();
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver has just been loaded: it stays, so the leak check can name it.
    keepLoadedLibraries();
#endif
    return true;
}

int App::runHeadless() {
    if (options_.runFor > 0) advance(options_.runFor, 1.0f / 60.0f);
    if (!options_.screenshot.empty() && !screenshot(options_.screenshot)) {
        std::fprintf(stderr, "could not write %s\n", options_.screenshot.c_str());
        return 1;
    }
    return 0;
}

void App::prepareScene() {
    if (!renderer_ || engine_->sceneLoads() == preparedLoads_) return;
    preparedLoads_ = engine_->sceneLoads();
    // What the scene's components make and set as they start (the players of the ranking, a
    // card's first ball) is there before its pictures and texts are readied.
    engine_->startPending();
    renderer_->prepare(*engine_);
#if defined(__GLIBC__)
    // The decoded pictures just uploaded and the scene just torn down leave freed memory behind;
    // hand it back rather than hold it for the life of the program.
    malloc_trim(0);
#endif
}

void App::applicationPause(bool paused, bool hidden) {
    hidden_ = paused && hidden;
    if (audio_) audio_->pauseAll(paused);
    engine_->applicationPause(paused);
    // What the player has earned is on disk before the system may end a program in the background.
    // Whatever a full disk refused earlier is tried once more first.
    if (paused && store_) {
        if (store_->hasPending()) store_->retryPending();
        store_->save();
    }
    // Back from a pause the screen may have been taken away meanwhile: the frame is drawn again
    // whole, and what a present does to it found out again. The window's first focus is no return.
    const bool resumed = paused_ && !paused;
    paused_ = paused;
    if (resumed && renderer_) renderer_->invalidate();
}

bool App::back() { return engine_->back(); }

namespace {
// SDL event the music device raises from its own thread when a track has played to its end: the
// sleeping frame loop wakes for the playlist to go on.
Uint32 g_musicEnded = 0;
void musicEnded() {
    if (g_musicEnded == 0) return;
    SDL_Event e{};
    e.type = g_musicEnded;
    SDL_PushEvent(&e);
}

long residentKilobytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}
}  // namespace

void App::handleEvent(const SDL_Event& e, bool& running) {
    // The renderer's logical size is the canvas, so SDL hands over pointer positions in canvas
    // units from its top-left corner.
    const Vec2 canvas = engine_->canvasSize();
    auto toCanvas = [canvas](float lx, float ly) { return Vec2{lx - canvas.x * 0.5f, canvas.y * 0.5f - ly}; };
    switch (e.type) {
        case SDL_QUIT:
            // The system ending the program gets no question; a player closing the window with
            // progress not yet saved is asked first.
            if (g_terminated || engine_->askToQuit()) running = false;
            break;
        case SDL_KEYDOWN:
            // Escape on a desktop is a phone's back key: it never quits the program by itself.
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0) back();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: applicationPause(true, true); break;
        case SDL_APP_DIDENTERFOREGROUND: applicationPause(false, false); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: renderer_->targetsLost(); break;
        case SDL_WINDOWEVENT:
            // A window is hidden and shown again while it is being set up: only once it has had the
            // focus does losing it (or being hidden) mean the player went elsewhere.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (hadFocus_) applicationPause(true, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (hadFocus_) applicationPause(true, hidden_);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (hadFocus_) applicationPause(false, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    hadFocus_ = true;
                    if (!hidden_) applicationPause(false, false);
                    break;
                case SDL_WINDOWEVENT_EXPOSED: renderer_->exposed(); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // A resize or a turn lays the scene out again on a canvas of the new shape.
                    SDL_GetWindowSize(window_, &windowW_, &windowH_);
                    applyCanvas();
                    break;
                default: break;
            }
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
            SDL_RenderWindowToLogical(sdlRenderer_, static_cast<int>(e.tfinger.x * ww), static_cast<int>(e.tfinger.y * wh),
                                      &lx, &ly);
            const Vec2 p = toCanvas(lx, ly);
            if (e.type == SDL_FINGERDOWN)
                engine_->pointerDown(p);
            else if (e.type == SDL_FINGERUP)
                engine_->pointerUp(p);
            else
                engine_->pointerMove(p);
            break;
        }
        default: break;
    }
}

namespace {
double secondsSince(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

void App::beginFrames() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (g_musicEnded == 0) g_musicEnded = SDL_RegisterEvents(1);
    audio_->onMusicFinished(musicEnded);
    frames_ = FrameLoop{};
    frames_.begun = frames_.changedAt = SDL_GetPerformanceCounter();
    prepareScene();
    frames_.last = frames_.loadedAt = SDL_GetPerformanceCounter();
}

bool App::step() {
    FrameLoop& fl = frames_;
    if (!fl.running || engine_->quitRequested() || g_terminated) return false;
    // A step that comes before its time with nothing to handle (a browser calls every display
    // frame) does nothing at all: a still screen costs next to nothing.
    constexpr double kEarly = 0.002;
    if (fl.wait > kEarly && SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0 &&
        secondsSince(fl.last, SDL_GetPerformanceCounter()) < fl.wait - kEarly)
        return true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) handleEvent(e, fl.running);
    if (!fl.running) return false;

    constexpr double kFrame = 1.0 / 60.0;
    // A stall longer than this (a window drag, a debugger) is not played as game time, beyond the
    // sleep the loop chose itself.
    constexpr double kStall = 0.25;
    // After a frame that changed, frames go on at the display's pace a little longer: motion on the
    // fixed step leaves some frames unchanged (50 steps a second under 60 frames).
    constexpr double kHold = 0.1;
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = secondsSince(fl.last, now);
    fl.last = now;
    dt = std::min(dt, std::max(kStall, fl.wait + 0.05));
    const uint64_t loadsBefore = engine_->sceneLoads();
    engine_->step(static_cast<float>(dt));
    ++fl.stepped;
    if (engine_->sceneLoads() != loadsBefore) {
        prepareScene();
        // The time the scene took to be readied is no game time: its motion starts from its start.
        fl.loadedAt = fl.last = SDL_GetPerformanceCounter();
    }
    if (!hidden_ && renderer_->drawIfChanged(*engine_)) {
        fl.changedAt = now;
        renderer_->present();
        // The frame's work: input, step, the draw list and the present, where a GL renderer does
        // its drawing (with vsync on it also holds the wait for the screen; measurements turn it
        // off with SDL_RENDER_VSYNC=0).
        const double ms = secondsSince(now, SDL_GetPerformanceCounter()) * 1000.0;
        if (!options_.statsFile.empty()) {
            fl.work.push_back(ms);
            fl.shownAt.push_back(secondsSince(fl.begun, now));
            if (secondsSince(fl.loadedAt, now) < 5.0 && now != fl.loadedAt) fl.workAfterLoad.push_back(ms);
        }
        if (fl.presented == 0) {
            if (onFirstFrame_) onFirstFrame_();
            if (options_.quitAfterFrames > 0)
                // The start-up benchmark reads when the first frame reached the screen.
                std::fprintf(stderr, "first frame presented at %lld ns\n",
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                        std::chrono::system_clock::now().time_since_epoch())
                                                        .count()));
        }
        ++fl.presented;
        if (closedAudio_) {
            // Without a sound device the game plays on the virtual one, as before a window opened it.
            if (!closedAudio_->open()) closedAudio_->fallBackTo(virtualAudio());
            closedAudio_ = nullptr;
#if defined(__SANITIZE_ADDRESS__)
            // The sound server's libraries have just been loaded.
            keepLoadedLibraries();
#endif
        }
        if (options_.quitAfterFrames > 0 && fl.presented >= options_.quitAfterFrames) fl.running = false;
    }
    // Something moved, or moves next frame: the next frame comes at the display's pace.
    // Otherwise the platform may sleep until the engine's next deadline.
    const bool moving = !hidden_ && secondsSince(fl.changedAt, now) < kHold;
    const double next = moving ? 0.0 : engine_->secondsToNextWake();
    // The wait counts from this step's start (or from when a scene it loaded was readied), as the
    // early return above and secondsToNextStep() measure it: a moving screen steps once every
    // display frame however long the step took.
    const double spent = secondsSince(fl.last, SDL_GetPerformanceCounter());
    fl.wait = next <= 0 ? kFrame : spent + next;
    return fl.running && !engine_->quitRequested();
}

double App::secondsToNextStep() const {
    return std::max(0.0, frames_.wait - secondsSince(frames_.last, SDL_GetPerformanceCounter()));
}

void App::endFrames() {
    const FrameLoop& fl = frames_;
    writeStats(secondsSince(fl.begun, SDL_GetPerformanceCounter()), fl.presented, fl.stepped, fl.work, fl.workAfterLoad,
               fl.shownAt);
}

int App::runWindowed() {
    beginFrames();
    // A still screen sleeps here until an input, a system event or the engine's next deadline; the
    // event stays queued for the step.
    while (true) {
        const double wait = secondsToNextStep();
        if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(wait, 3600.0) * 1000.0)));
        if (!step()) break;
    }
    endFrames();
    return 0;
}

void App::writeStats(double seconds, long presented, long stepped, const std::vector<double>& work,
                     const std::vector<double>& workAfterLoad, const std::vector<double>& shownAt) const {
    if (options_.statsFile.empty()) return;
    auto rank = [](std::vector<double> v, double q) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
    };
    FILE* f = std::fopen(options_.statsFile.c_str(), "w");
    if (!f) return;
    // The process's CPU time over the whole run, every thread included (the GL driver's too).
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const double cpuSeconds = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
    std::fprintf(f,
                 "{\"seconds\":%.3f,\"framesPresented\":%ld,\"framesStepped\":%ld,\"workMedianMs\":%.3f,"
                 "\"workWorstFirst5sMs\":%.3f,\"workP99First5sMs\":%.3f,\"cpuSeconds\":%.3f,"
                 "\"textureBytes\":%ld,\"residentKB\":%ld,\"presentedAt\":[",
                 seconds, presented, stepped, rank(work, 0.5), rank(workAfterLoad, 1.0), rank(workAfterLoad, 0.99),
                 cpuSeconds, renderer_ ? renderer_->textureBytes() : 0L, residentKilobytes());
    for (size_t i = 0; i < shownAt.size(); ++i) std::fprintf(f, "%s%.3f", i ? "," : "", shownAt[i]);
    std::fprintf(f, "],\"workMs\":[");
    for (size_t i = 0; i < work.size(); ++i) std::fprintf(f, "%s%.2f", i ? "," : "", work[i]);
    std::fprintf(f, "]}\n");
    std::fclose(f);
}

}  // namespace platform
