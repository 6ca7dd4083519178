#pragma once

#include <memory>
#include <string>

#include "platform/Engine.hpp"
#include "platform/Resources.hpp"
#include "platform/Store.hpp"
#include "platform/VirtualAudio.hpp"

namespace testing_support {

// A headless engine on the virtual clock with the virtual audio device, the baked assets and an
// in-memory store installed as the game's store.
struct EngineFixture {
    EngineFixture();
    ~EngineFixture();

    // Runs frames of dt seconds until seconds of game time have passed.
    void advance(double seconds, float dt = 1.0f / 60.0f);
    // Runs exactly n frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60.0f);

    std::unique_ptr<platform::Store> store;
    platform::Resources resources;
    platform::VirtualAudioDevice audio;
    std::unique_ptr<platform::Engine> engine;
};

// A fresh empty folder under the system's temporary folder, removed by the caller when done.
std::string makeTempDir(const std::string& prefix);

}  // namespace testing_support
