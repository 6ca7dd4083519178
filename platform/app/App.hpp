#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace platform {

class Engine;
class Resources;
class Store;
class AudioDevice;
class SdlAudioDevice;
class Renderer;

// What the command line asked for.
struct AppOptions {
    std::string dataDir;    // empty: the per-user data folder
    std::string assetDir;   // empty: the assets the build produced
    uint64_t seed = 0;
    bool seedGiven = false;
    int scene = 0;
    bool headless = false;
    bool drive = false;
    int windowWidth = 450;
    int windowHeight = 800;
    bool fullscreen = false;
    // Bands at the top and bottom of the window, in window pixels, that nothing a player reads or
    // taps enters (a phone's notch and gesture bar; 0 on a desktop unless set for testing).
    int safeTop = 0;
    int safeBottom = 0;
    double runFor = -1;     // headless without the driver: simulated seconds to run
    std::string screenshot; // headless without the driver: PNG written at the end
    int64_t clockStart = -1;    // headless: where the virtual calendar clock starts (-1: its fixed start)
    bool memoryStore = false;
    long quitAfterFrames = -1;  // windowed: quit once this many frames were presented (start-up benchmark)
    std::string statsFile;      // windowed: at exit, write what the frame loop did there (benchmarks)
};

// The program around the engine: window or headless surface, sound device, store, resources,
// and the loop that steps, draws and presents frames.
class App {
public:
    explicit App(const AppOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False when start-up failed; error() says why in one line.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    Engine& engine() { return *engine_; }
    Resources& resources() { return *resources_; }
    Store& store() { return *store_; }
    Renderer* renderer() { return renderer_.get(); }
    const AppOptions& options() const { return options_; }
    // What the store said at open (a save that could not be read), or "".
    const std::string& storeNotice() const { return storeNotice_; }
    // The folder the save lives in, or "" for a store held in memory.
    const std::string& dataFolder() const { return dataFolder_; }

    // Loads the first scene and runs until the player quits (or the headless run ends).
    int run();
    // Steps the engine through seconds of game time in frames of dt, without drawing.
    void advance(double seconds, float dt);
    // Draws the current frame without presenting it (benchmarks).
    void draw();
    // Draws the current frame and writes it as a PNG.
    bool screenshot(const std::string& file);
    // The program lost (true) or got back (false) the screen or the focus: a running game pauses,
    // every sound holds, nothing is drawn while hidden, and the store writes out what it holds.
    void applicationPause(bool paused, bool hidden);
    // The back key (Escape, a phone's back key): closes the top panel, pauses a game, or asks before
    // quitting; returns whether anything took it.
    bool back();
    // Readies a newly loaded scene's pictures and texts, once per scene load.
    void prepareScene();
    // The window (headless: the screen drawn on) takes a new shape and new safe insets, in window
    // pixels, as when a phone turns or a desktop window is resized: the canvas follows and the
    // scene is laid out again at once, without being rebuilt. False when the headless screen of
    // that size could not be made (the old one stays).
    bool resize(int width, int height, int safeTop, int safeBottom);
    // New safe insets for the same window, in window pixels (a browser page learns its own from
    // the page's safe-area insets, which change as a phone turns).
    void setSafeArea(int safeTop, int safeBottom);

    // The frame loop as a step a platform drives. beginFrames() once before the first step; step()
    // runs one frame: the queued events, the engine over the real elapsed time, a newly loaded
    // scene readied, the frame drawn and presented only when it changed. A step called before its
    // time with no event waiting returns at once. It returns false once the program should end.
    void beginFrames();
    bool step();
    // How long the platform may sleep (or wait for an event) before the next step is due.
    double secondsToNextStep() const;
    // Ends the frames: writes what the loop did when --stats asked for it.
    void endFrames();
    // Called once when the first frame has been presented (the browser page hides its loading bar).
    void onFirstFrame(std::function<void()> f) { onFirstFrame_ = std::move(f); }

private:
    int runWindowed();
    int runHeadless();
    void handleEvent(const SDL_Event& e, bool& running);
    // Sets the engine's canvas (and the window's logical size) from the window's shape and insets.
    void applyCanvas();
    // Opens the window's renderer; false (with error_ set) when no renderer can be made.
    bool openRenderer();
    // Makes the headless screen: a surface as large as the canvas, one pixel a canvas unit.
    bool makeHeadlessScreen();
    void writeStats(double seconds, long presented, long stepped, const std::vector<double>& work,
                    const std::vector<double>& workAfterLoad, const std::vector<double>& shownAt) const;

    AppOptions options_;
    bool ok_ = false;
    std::string error_;
    std::string storeNotice_;
    std::string dataFolder_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<AudioDevice> audio_;
    // The window's sound device until it is opened, after the first frame presented; then null.
    SdlAudioDevice* closedAudio_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Renderer> renderer_;
    // What the frame loop keeps between steps.
    struct FrameLoop {
        uint64_t begun = 0, last = 0, loadedAt = 0, changedAt = 0;
        double wait = 0;  // when the next step is due, in seconds from the start of the last one
        bool running = true;
        long presented = 0, stepped = 0;
        std::vector<double> work, workAfterLoad, shownAt;
    };
    FrameLoop frames_;
    std::function<void()> onFirstFrame_;
    uint64_t preparedLoads_ = 0;
    bool hidden_ = false;
    bool paused_ = false;
    bool hadFocus_ = false;
    // The window's shape and insets in its own pixels.
    int windowW_ = 450;
    int windowH_ = 800;
    int safeTopPx_ = 0;
    int safeBottomPx_ = 0;
};

// The store notice of the running program, for the scene that tells the player.
const std::string& startupNotice();

}  // namespace platform
