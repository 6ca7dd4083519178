#include "platform/web/WebPlatform.hpp"

#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/App.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Resources.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/tooling/Driver.hpp"

namespace platform {

namespace {
// Set by runBrowser before the first frame; the program never ends in a page, so it stays valid.
App* g_app = nullptr;
// Whether the parts every later scene is built from (pictures, sounds) have arrived.
bool g_scenesReady = false;

// While asleep the page asks for no display frame at all; an input, a resize, a driver request or
// an arriving part wakes it at once, and it never sleeps longer than this (a sound that ended
// raises no page event).
constexpr double kLongestSleep = 0.25;
// Shorter waits are kept at the display's pace.
constexpr double kShortestSleep = 0.05;
bool g_asleep = false;

void frame(void*) {
    if (g_app->step()) {
        const double wait = g_app->secondsToNextStep();
        if (wait > kShortestSleep) {
            g_asleep = true;
            emscripten_pause_main_loop();
            EM_ASM({ Module.bingoSleep($0); }, std::min(wait, kLongestSleep) * 1000.0);
        }
        return;
    }
    // A page cannot close itself: the game ends and the page says so.
    g_app->endFrames();
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.bingoEnded) Module.bingoEnded(); });
}
}  // namespace

int runBrowser(App& app) {
    g_app = &app;
    setStoreCommitHook(saveFolderChanged);
    app.onFirstFrame([] { EM_ASM({ if (Module.bingoFirstFrame) Module.bingoFirstFrame(); }); });
    // The boot screen comes from the first part; the next scene waits for its pictures and sounds.
    app.engine().setSceneGate([] { return g_scenesReady; });
    app.engine().loadSceneNow(app.options().scene);
    app.beginFrames();
    // Frames come from requestAnimationFrame; a step that is not due returns at once.
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
    return 0;
}

bool audioStartsNow() {
    return EM_ASM_INT({
        const ctx = Module.SDL2 && Module.SDL2.audioContext;
        return ctx && ctx.state === 'running' ? 1 : 0;
    }) != 0;
}

void saveFolderChanged() {
    EM_ASM({ if (Module.bingoSaveSoon) Module.bingoSaveSoon(); });
}

}  // namespace platform

// What the page calls.
extern "C" {

// One driver request line in, its answer line out (the page's Module.drive(line)). The answer
// stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* bingo_drive(const char* line) {
    static std::string answer;
    static bool recording = false;
    if (!platform::g_app) return "{\"ok\":false,\"error\":\"the game has not started\"}";
    if (!recording) {
        platform::Events::setRecording(true);
        recording = true;
    }
    bool quit = false;
    answer = platform::answerDriverLine(*platform::g_app, line ? line : "", quit);
    if (quit) platform::g_app->engine().requestQuit();
    return answer.c_str();
}

// The page saw an input (or the sleep ran out): frames come again from the next display frame.
EMSCRIPTEN_KEEPALIVE void bingo_wake() {
    if (!platform::g_asleep) return;
    platform::g_asleep = false;
    emscripten_resume_main_loop();
}

// The page's safe-area insets (a notch, a gesture bar) in CSS pixels, the window's own unit.
EMSCRIPTEN_KEEPALIVE void bingo_safe_area(int top, int bottom) {
    if (platform::g_app) platform::g_app->setSafeArea(top, bottom);
}

// The browser's back gesture: the game's back handling (closes a panel, pauses, asks before quitting).
EMSCRIPTEN_KEEPALIVE int bingo_back() { return platform::g_app && platform::g_app->back() ? 1 : 0; }

// A part of the assets has arrived: pictures and sounds looked up from now on are found. scenesReady
// says that every part the scenes are built from is there, so a waiting scene change may go on.
EMSCRIPTEN_KEEPALIVE void bingo_assets_arrived(int scenesReady) {
    if (!platform::g_app) return;
    platform::g_app->resources().forgetMissing();
    if (scenesReady) platform::g_scenesReady = true;
}
}

#else

namespace platform {
int runBrowser(App&) { return 1; }
bool audioStartsNow() { return true; }
void saveFolderChanged() {}
}  // namespace platform

#endif
