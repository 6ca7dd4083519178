#pragma once

#include <memory>
#include <string>
#include <vector>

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

// A store whose groups never land, like a disk that refuses the commit.
class CommitFailingStore final : public platform::Store {
public:
    bool hasKey(const std::string& k) const override { return inner_->hasKey(k); }
    int getInt(const std::string& k) const override { return inner_->getInt(k); }
    float getFloat(const std::string& k) const override { return inner_->getFloat(k); }
    std::string getString(const std::string& k) const override { return inner_->getString(k); }
    void setInt(const std::string& k, int v) override { inner_->setInt(k, v); }
    void setFloat(const std::string& k, float v) override { inner_->setFloat(k, v); }
    void setString(const std::string& k, const std::string& v) override { inner_->setString(k, v); }
    void save() override {}
    void beginGroup() override { inner_->beginGroup(); }
    void commitGroup() override { inner_->rollbackGroup(); }
    void rollbackGroup() override { inner_->rollbackGroup(); }
    std::vector<platform::StoreEntry> entries() const override { return inner_->entries(); }

private:
    std::unique_ptr<platform::Store> inner_ = platform::makeMemoryStore();
};

// A fresh empty folder under the system's temporary folder, removed by the caller when done.
std::string makeTempDir(const std::string& prefix);

}  // namespace testing_support
