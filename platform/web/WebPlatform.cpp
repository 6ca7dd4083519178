#include "platform/web/WebPlatform.hpp"

#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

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

void frame(void*) {
    if (g_app->step()) return;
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

// The browser's back gesture: the game's back handling (closes a panel, pauses, asks before quitting).
EMSCRIPTEN_KEEPALIVE int bingo_back() { return platform::g_app && platform::g_app->back() ? 1 : 0; }

// A part of the assets has arrived: pictures and sounds looked up from now on are found.
EMSCRIPTEN_KEEPALIVE void bingo_assets_arrived() {
    if (platform::g_app) platform::g_app->resources().forgetMissing();
}
}

#else

namespace platform {
int runBrowser(App&) { return 1; }
bool audioStartsNow() { return true; }
void saveFolderChanged() {}
}  // namespace platform

#endif
