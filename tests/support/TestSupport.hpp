#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Resources.hpp"
#include "platform/store/Store.hpp"
#include "platform/audio/VirtualAudio.hpp"
#include "platform/ui/Renderer.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {
class Image;
class Object;
}  // namespace platform

namespace menu {
class MenuManager;
}

namespace testing_support {

// True when the object exists and is shown, its ancestors too.
bool shown(const platform::Object* o);
// The resource path of the image's picture, or "" when it shows none.
std::string spritePath(const platform::Image* i);

// Opens every panel of the menu in turn through its own opener, runs settle, hands the open panel
// to visit and closes it again.
void forEachMenuPanel(menu::MenuManager& m, const std::function<void()>& settle,
                      const std::function<void(platform::Object&)>& visit);

// A headless engine on the virtual clock with the virtual audio device, the baked assets and an
// in-memory store installed as the game's store.
struct EngineFixture {
    EngineFixture();
    ~EngineFixture();

    // Runs frames of dt seconds until seconds of game time have passed.
    void advance(double seconds, float dt = 1.0f / 60.0f);
    // Runs exactly n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60.0f);
    // Taps the centre of the object at path as a finger would, then runs one frame; returns what
    // kept the tap from reaching it ("" when it did: the object is missing or covered).
    std::string tapPath(const std::string& path);

    std::unique_ptr<platform::Store> store;
    platform::Resources resources;
    platform::VirtualAudioDevice audio;
    std::unique_ptr<platform::Engine> engine;
};

// A screen drawn by SDL's software renderer (720x1280 unless asked otherwise), for tests that draw
// frames: texts are rasterized at the canvas's own size when the screen is as large as the canvas.
// Reset the engine before it goes (the texts' textures belong to its renderer).
struct SoftwareScreen {
    explicit SoftwareScreen(platform::Resources& resources, int width = platform::Renderer::kWidth,
                            int height = platform::Renderer::kHeight);
    // The pixels of the last frame drawn, row by row.
    std::vector<uint32_t> pixels() const;
    // Sets every pixel of the screen, row by row, as a driver's present may leave its back buffer.
    void setPixels(const std::vector<uint32_t>& pixels);
    ~SoftwareScreen();
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    std::unique_ptr<platform::Renderer> renderer;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

// A store on a disk that refuses every write while refusing is set, as a full disk does.
class CommitFailingStore final : public platform::Store {
public:
    bool refusing = true;

protected:
    bool persist(const Values&, std::string& reason) override {
        if (refusing) reason = "there is no room left on the disk";
        return !refusing;
    }
};

// A memory store that notes what reaches its disk: each landed group as its keys in order, and
// each save as "save".
class RecordingStore final : public platform::Store {
public:
    std::vector<std::string> log;

protected:
    bool persist(const Values& changes, std::string&) override {
        std::string keys;
        for (const auto& [key, value] : changes) keys += (keys.empty() ? "" : " ") + key;
        log.push_back(keys);
        return true;
    }
    void checkpoint() override { log.push_back("save"); }
};

// Plays the store through the menu scene from its first frame, with no adverts to fill and every
// event recorded: the store becomes prefs(), the scenes are registered and the menu is loaded.
void openMenuOn(EngineFixture& f, platform::Store& store);
// Hands out the recorded events and counts the log lines among them that hold text.
int countLogLines(const std::string& text);

// A positive whole number from the environment variable name, or fallback when it is unset or not
// one; long runs of the fuzz and monkey tests are asked for this way.
long envCount(const char* name, long fallback);

// How many of the recorded events are log lines that mention part (a picture's name, say).
int logLines(const nlohmann::json& events, const std::string& part);

// A fresh empty folder under the system's temporary folder, removed by the caller when done.
std::string makeTempDir(const std::string& prefix);

}  // namespace testing_support
