// Island Bingo: the command line, then the window (or headless run) and the loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/App.hpp"
#include "platform/core/Log.hpp"
#include "scenes/Scenes.hpp"

namespace {

// Kept by hand beside the option chain in main: a new option needs its line here as well as its
// branch there, since neither is built from the other.
const char* kUsage =
    "Usage: bingo [options]\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --data-dir DIR      keep the saved game in DIR instead of the per-user data folder\n"
    "  --seed N            seed the random source so that a run repeats exactly\n"
    "  --scene N           start in scene N (0 boot, 1 menu, 2 game, 3 transition)\n"
    "  --headless          run without a window or sound card, on a virtual clock\n"
    "  --drive             with --headless: read JSON requests from standard input\n"
    "  --run-for S         with --headless: simulate S seconds, then exit\n"
    "  --clock S           with --headless: the virtual calendar clock starts S seconds after 1970\n"
    "  --screenshot FILE   with --headless: write the last frame as a PNG\n"
    "  --window WxH        window size in pixels (default 450x800)\n"
    "  --safe-area T,B     bands of T and B window pixels at the top and bottom kept clear (testing a notch)\n"
    "  --fullscreen        fill the screen\n"
    "  --assets DIR        load pictures and sounds from DIR\n"
    "  --memory-store      keep the saved game in memory only (nothing is written)\n"
    "  --quit-after-frames N  quit once N frames have been shown (start-up measurements)\n"
    "  --stats FILE        at exit, write what the frame loop did as JSON (benchmarks)\n"
    "  --log-level L       the lowest log level written to stderr: debug, info, warn (default) or error\n";

// Accepts s only if strtoll consumes all of it and the number lies in lo..hi, both ends included;
// otherwise out keeps its old value. "12x" is refused because reading stops at the x, and "-"
// because no digit is read at all.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    // Without this test an empty string would leave end on the terminator and pass as 0, so
    // "--safe-area ,40" would count as a top band of 0.
    if (s.empty()) return false;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Returns the exit status instead of exiting, so main can report and leave in one statement; 2
// marks a bad command line, apart from the 1 for an app that did not come up.
int usageError(const std::string& what) {
    std::fprintf(stderr, "bingo: %s\n(see bingo --help)\n", what.c_str());
    return 2;
}

}  // namespace

// The whole command line is checked before the App is built, so a usage error ends the program
// without opening anything.
int main(int argc, char** argv) {
    platform::AppOptions o;
    // Options take effect from left to right: a repeated one overrides the earlier, and --help
    // ends the run before anything after it is checked.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like, even another option's name, and moves i
        // onto it so the loop's own ++i steps past it. At the end of the line it returns false and
        // changes nothing.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("bingo %s\n", BINGO_VERSION);
            return 0;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) return usageError("--data-dir needs a folder");
        } else if (a == "--assets") {
            if (!value(o.assetDir) || o.assetDir.empty()) return usageError("--assets needs a folder");
        } else if (a == "--seed") {
            // The upper bound is the largest signed 64-bit number, so the cast to uint64_t below
            // keeps the value.
            if (!value(v) || !parseInt(v, 0, 9223372036854775807LL, n)) return usageError("--seed needs a whole number");
            o.seed = static_cast<uint64_t>(n);
            o.seedGiven = true;
        } else if (a == "--scene") {
            if (!value(v) || !parseInt(v, 0, 3, n)) return usageError("--scene needs 0, 1, 2 or 3");
            o.scene = static_cast<int>(n);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--drive") {
            o.drive = true;
        } else if (a == "--run-for") {
            if (!value(v)) return usageError("--run-for needs seconds");
            char* end = nullptr;
            o.runFor = std::strtod(v.c_str(), &end);
            // Written as a negated range so that "nan", which fails both comparisons, is refused;
            // "inf" fails the upper bound.
            if (*end != '\0' || !(o.runFor >= 0 && o.runFor <= 36000)) return usageError("--run-for needs 0 to 36000 seconds");
        } else if (a == "--clock") {
            if (!value(v) || !parseInt(v, 0, 4102444800LL, n)) return usageError("--clock needs seconds since 1970");
            o.clockStart = n;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty()) return usageError("--screenshot needs a file name");
        } else if (a == "--window") {
            if (!value(v)) return usageError("--window needs WIDTHxHEIGHT");
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // "450x800" splits at index 3 into "450" and "800". The npos test has to come first,
            // as x + 1 would otherwise wrap to 0. A second x, as in "450x800x2", is refused by
            // parseInt.
            if (x == std::string::npos || !parseInt(v.substr(0, x), 160, 8192, w) ||
                !parseInt(v.substr(x + 1), 160, 8192, h))
                return usageError("--window needs WIDTHxHEIGHT, each from 160 to 8192");
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--safe-area") {
            if (!value(v)) return usageError("--safe-area needs TOP,BOTTOM");
            const auto comma = v.find(',');
            long long top = 0, bottom = 0;
            // Both numbers are required, so a single band at the top is written "44,0".
            if (comma == std::string::npos || !parseInt(v.substr(0, comma), 0, 4096, top) ||
                !parseInt(v.substr(comma + 1), 0, 4096, bottom))
                return usageError("--safe-area needs TOP,BOTTOM in window pixels, each from 0 to 4096");
            o.safeTop = static_cast<int>(top);
            o.safeBottom = static_cast<int>(bottom);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--quit-after-frames") {
            if (!value(v) || !parseInt(v, 1, 1000000, n)) return usageError("--quit-after-frames needs a count");
            o.quitAfterFrames = static_cast<long>(n);
        } else if (a == "--log-level") {
            platform::LogLevel level;
            // level has no initial value and is read only after parseLogLevel returned true.
            if (!value(v) || !platform::parseLogLevel(v, level))
                return usageError("--log-level needs debug, info, warn or error");
            // Applied at once rather than kept in the options, so it already holds while the App
            // is built.
            platform::setLogLevel(level);
        } else if (a == "--stats") {
            if (!value(o.statsFile) || o.statsFile.empty()) return usageError("--stats needs a file name");
        } else if (a == "--memory-store") {
            o.memoryStore = true;
        } else {
            // Names are compared whole, so "--seed=5" ends up here, as does any stray word.
            return usageError("unknown option " + a);
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (o.drive && !o.headless) return usageError("--drive goes with --headless");

    platform::App app(o);
    if (!app.ok()) {
        std::fprintf(stderr, "bingo: %s\n", app.error().c_str());
        return 1;
    }
    // Done only once ok() has held, and before run(), so that the engine knows the scenes when the
    // loop starts.
    scenes::registerAll(app.engine());
    return app.run();
}
