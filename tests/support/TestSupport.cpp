/*
 * Builds the surroundings the tests run the game in and offers helpers for driving and reading it.
 * EngineFixture installs a memory store as the game's prefs, then builds an engine over its own
 * resources and audio, and moves time on solely through calls to step. SoftwareScreen draws into a
 * surface in memory whose pixels can be read back or overwritten. The log helpers read the
 * platform's event recording, which is shared by the whole process, so what one call takes is gone
 * for the next.
 */
#include "support/TestSupport.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "menu/DailyBonus.hpp"
#include "menu/MenuManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/services/AdService.hpp"
#include "platform/ui/Image.hpp"
#include "scenes/Scenes.hpp"

namespace testing_support {

bool shown(const platform::Object* o) { return o && o->activeInHierarchy(); }

std::string spritePath(const platform::Image* i) { return i && i->sprite ? i->sprite->path : std::string(); }

void forEachMenuPanel(menu::MenuManager& m, const std::function<void()>& settle,
                      const std::function<void(platform::Object&)>& visit) {
    using menu::MenuManager;
    // Pairs an opener with the field of the panel it shows, as member pointers, so one loop can
    // serve every row.
    struct Panel {
        void (MenuManager::*open)();
        platform::Object* MenuManager::*panel;
    };
    const Panel panels[] = {
        {&MenuManager::FreeLevel, &MenuManager::freelevel_panel}, {&MenuManager::Classic, &MenuManager::classic_panel},
        {&MenuManager::Challenges, &MenuManager::Challenges_panel}, {&MenuManager::IslandPath, &MenuManager::island_path},
        {&MenuManager::Islands, &MenuManager::island_panl},        {&MenuManager::MapPanel, &MenuManager::map_panel},
        {&MenuManager::CollectionPanel, &MenuManager::collection_panel},
        {&MenuManager::TresurePanel, &MenuManager::treasure_panel}, {&MenuManager::GiftPanel, &MenuManager::Gift_panel},
        {&MenuManager::Setting_Panel, &MenuManager::setting_panel}, {&MenuManager::Shop_Panel, &MenuManager::shop_panel},
    };
    for (const Panel& p : panels) {
        (m.*p.open)();
        settle();
        // An unset panel is not visited, yet closeAll still runs, so the next opener starts from
        // the same state.
        if (platform::Object* panel = m.*p.panel) visit(*panel);
        m.closeAll();
    }
}

// The members are built in the order the header declares them, so the engine comes last. Until it
// exists the audio clock reads 0.
EngineFixture::EngineFixture()
    : store(platform::makeMemoryStore()),
      resources(BINGO_ASSET_DIR),
      audio([] { return platform::Engine::exists() ? platform::Engine::current().time() : 0.0; }) {
    platform::setPrefs(store.get());
    engine = std::make_unique<platform::Engine>(resources, audio);
    // The daily calendar opens by itself only in the tests about it; they forget this first.
    menu::DailyBonus::setOfferedThrough(std::numeric_limits<int64_t>::max());
}

EngineFixture::~EngineFixture() {
    // The engine goes while the store is still installed, so components torn down with it can
    // still reach their prefs. The pointer is cleared before the store itself is freed.
    engine.reset();
    platform::setPrefs(nullptr);
}

SoftwareScreen::SoftwareScreen(platform::Resources& resources, int width, int height) {
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    // Four bytes a pixel, which the copies in setPixels and pixels count on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer = std::make_unique<platform::Renderer>(sdl_, resources);
}

SoftwareScreen::~SoftwareScreen() {
    // Taken down in reverse order of building: each of the three uses the next one.
    renderer.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

void SoftwareScreen::setPixels(const std::vector<uint32_t>& pixels) {
    // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(static_cast<Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch,
                    &pixels[static_cast<size_t>(y) * surface_->w], static_cast<size_t>(surface_->w) * 4);
}

std::vector<uint32_t> SoftwareScreen::pixels() const {
    std::vector<uint32_t> out(static_cast<size_t>(surface_->w) * surface_->h);
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * surface_->w],
                    static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch,
                    static_cast<size_t>(surface_->w) * 4);
    return out;
}

void EngineFixture::advance(double seconds, float dt) {
    // Rounded, not cut off: 1.0f / 60.0f lies slightly above a sixtieth, so 1 second divided by it
    // gives 59.999997, which would lose the 60th frame.
    const long n = std::lround(seconds / dt);
    for (long i = 0; i < n; ++i) engine->step(dt);
}

std::string EngineFixture::tapPath(const std::string& path) {
    platform::Object* o = engine->findPath(path);
    if (!o) return path + " is missing";
    const platform::Vec3 p = o->worldPosition();
    // Anything but the object itself counts as covering it, a child of its own included.
    if (engine->hitTest({p.x, p.y}) != o) return path + " is covered";
    engine->tap({p.x, p.y});
    frames(1);
    return "";
}

void EngineFixture::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->step(dt);
}

void openMenuOn(EngineFixture& f, platform::Store& store) {
    platform::setPrefs(&store);
    platform::offlineAds().behaviour().fillRate = 0;
    platform::Events::setRecording(true);
    platform::Events::take();
    scenes::registerAll(*f.engine);
    f.engine->loadSceneNow(1);
}

int countLogLines(const std::string& text) {
    int n = 0;
    for (const auto& event : platform::Events::take())
        n += event.value("kind", "") == "log" && event.value("line", "").find(text) != std::string::npos;
    return n;
}

long envCount(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // "12" gives 12, while "12x", "0" and "-3" give the fallback.
    return *end == '\0' && value > 0 ? value : fallback;
}

int logLines(const nlohmann::json& events, const std::string& part) {
    int n = 0;
    for (const auto& e : events)
        if (e.value("kind", "") == "log" && e.value("line", "").find(part) != std::string::npos) ++n;
    return n;
}

std::string makeTempDir(const std::string& prefix) {
    std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with its own
    // closing zero.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* dir = mkdtemp(buf.data());
    return dir ? std::string(dir) : std::string();
}

}  // namespace testing_support
