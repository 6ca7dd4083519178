// The audio object on the virtual audio device: spoken numbers, the coin sound into silence, the
// loss sound cutting effects, surviving scene changes, the stored volumes and the playlist.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.hpp"
#include "data/Keys.hpp"
#include "platform/audio/SdlAudio.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/store/Store.hpp"
#include "scenes/Services.hpp"
#include "support/TestSupport.hpp"

using audio::AudioManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A menu-like scene: the audio object and the two volume sliders of the settings panel.
void audioScene(platform::Engine& e) {
    scenes::ensureAudioObject(e);
    for (const char* name : {"audioEffects", "musicEffects"}) {
        auto& o = e.createObject(name);
        o.size = {420, 26};
        o.add<platform::Slider>();
    }
}

platform::Slider& slider(platform::Engine& e, const std::string& name) {
    auto* o = e.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->get<platform::Slider>();
}

struct AudioManagerTest : ::testing::Test {
    testing_support::EngineFixture f;

    void SetUp() override {
        platform::Events::setRecording(true);
        platform::Events::take();
        f.engine->registerScene(1, audioScene);
    }
    // Loads the menu-like scene; the store may be prepared before.
    void load() {
        f.engine->loadSceneNow(1);
        ASSERT_NE(AudioManager::instance, nullptr);
    }
    void TearDown() override {
        platform::Events::take();
        platform::Events::setRecording(false);
    }

    AudioManager& am() { return *AudioManager::instance; }

    // Clips started on the named player since the last call (all players when empty).
    std::vector<std::string> played(const std::string& player = "") {
        std::vector<std::string> out;
        for (const auto& ev : platform::Events::take())
            if (ev["kind"] == "clip" && (player.empty() || ev["player"] == player)) out.push_back(ev["clip"]);
        return out;
    }
};

TEST_F(AudioManagerTest, StartUpResolvesEveryClipAndSpeaksBallsByNumber) {
    load();
    // Every effect, voice and track resolved: no missing-clip line, nor any other.
    for (const auto& ev : platform::Events::take())
        if (ev["kind"] == "log") ADD_FAILURE() << ev["line"];

    EXPECT_EQ(am().ads, am().object().get<platform::AudioSource>());
    EXPECT_FLOAT_EQ(am().ads->volume(), 0.5f);
    ASSERT_NE(am().musicPlayer, nullptr);
    EXPECT_NE(am().musicPlayer, am().ads);
    EXPECT_FALSE(am().musicPlayer->loop);
    // Every numbered track the baker made is on the playlist, in order.
    ASSERT_GE(am().playlist.size(), 3u);
    for (size_t i = 0; i < am().playlist.size(); ++i)
        EXPECT_EQ(am().playlist[i]->path, "music/track" + std::to_string(i + 1));

    struct Case {
        int ball;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{1, {"numbers/1"}}, Case{7, {"numbers/7"}}, Case{75, {"numbers/75"}},
                          Case{0, {}}, Case{76, {}}, Case{-3, {}}}) {
        am().ballsCall(c.ball);
        EXPECT_EQ(played("AudioManager"), c.heard) << "ball " << c.ball;
    }
}

// The browser's sounds arrive in parts after its first scene made the audio object: whatever was
// not there is looked up again as files arrive, so effects, voices and music play from then on.
TEST_F(AudioManagerTest, SoundsThatArriveAfterTheAudioObjectAreFoundThenAndPlay) {
    const std::string root = testing_support::makeTempDir("bingo-arrive");
    namespace fs = std::filesystem;
    f.resources = platform::Resources(root);
    load();
    EXPECT_EQ(am().click, nullptr);
    EXPECT_EQ(am().numbers[6], nullptr);
    EXPECT_TRUE(am().playlist.empty());
    f.frames(2);
    am().Click();
    am().ballsCall(7);
    EXPECT_TRUE(played("AudioManager").empty()) << "nothing there to play";

    for (const char* folder : {"sfx", "numbers", "music"})
        fs::copy(std::string(BINGO_ASSET_DIR) + "/" + folder, root + "/" + folder, fs::copy_options::recursive);
    f.resources.forgetMissing();
    f.frames(1);
    ASSERT_NE(am().click, nullptr);
    ASSERT_NE(am().numbers[6], nullptr);
    EXPECT_GE(am().playlist.size(), 3u);
    played();
    am().Click();
    am().ballsCall(7);
    EXPECT_EQ(played("AudioManager"), (std::vector<std::string>{"sfx/click", "numbers/7"}));
    fs::remove_all(root);
}

TEST_F(AudioManagerTest, TheVoiceSwitchSilencesTheCallerAlone) {
    load();
    struct Case {
        const char* stored;  // "voice" as stored; nullptr when absent
        bool spoken;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"0", false}, Case{"1", true}, Case{"0", false}}) {
        if (c.stored) platform::prefs().setInt(data::keys::voice, std::stoi(c.stored));
        am().ballsCall(12);
        am().Wrong();
        std::vector<std::string> want{"sfx/wrong"};
        if (c.spoken) want.insert(want.begin(), "numbers/12");
        EXPECT_EQ(played("AudioManager"), want) << "voice " << (c.stored ? c.stored : "absent");
    }
}

TEST_F(AudioManagerTest, CoinSoundPlaysOnlyIntoSilence) {
    load();
    am().ballsCall(40);
    am().coinSound();
    EXPECT_EQ(played(), std::vector<std::string>{"numbers/40"});

    f.advance(am().numbers[39]->length() + 2 * kFrame);
    ASSERT_FALSE(am().ads->isPlaying());
    am().coinSound();
    am().coinSound();  // the burst of coins after a bingo: the first one is heard alone
    EXPECT_EQ(played(), std::vector<std::string>{"sfx/coin"});
}

TEST_F(AudioManagerTest, OverCutsEveryEffectThenPlaysTheLossSound) {
    load();
    // A long clip on the effects player shows whether it was cut.
    am().ads->playOneShot(f.resources.clip("music/track1"));
    am().Win();
    played();
    am().Over();
    EXPECT_EQ(played(), std::vector<std::string>{"sfx/over"});
    f.advance(am().over->length() - 0.1);
    EXPECT_TRUE(am().ads->isPlaying());
    f.advance(0.1 + 2 * kFrame);
    EXPECT_FALSE(am().ads->isPlaying());
}

// A device that decodes away from the frame: a voice asked for is not ready until the test says so.
struct DecodingDevice : platform::VirtualAudioDevice {
    using VirtualAudioDevice::VirtualAudioDevice;
    bool decoding = true;
    std::vector<std::string> ahead, unloaded;
    void preloadAhead(const platform::Clip& c) override { ahead.push_back(c->path); }
    bool ready(const platform::Clip&) override { return !decoding; }
    void unload(const platform::Clip& c) override { unloaded.push_back(c->path); }
};

// A voice still being decoded when its ball is called starts in the first frame that finds it
// ready; a call then decodes nothing in its own frame, the voice called before is let go, and the
// loss sound cuts a voice still waiting as it cuts one sounding.
TEST_F(AudioManagerTest, AVoiceDecodedAheadStartsOnceReadyAndTheOneBeforeIsLetGo) {
    DecodingDevice device([] { return platform::Engine::exists() ? platform::Engine::current().time() : 0.0; });
    f.engine.reset();
    f.engine = std::make_unique<platform::Engine>(f.resources, device);
    f.engine->registerScene(1, audioScene);
    load();
    played();
    am().ballsCall(7);
    EXPECT_EQ(device.ahead, std::vector<std::string>{"numbers/7"});
    EXPECT_TRUE(played().empty()) << "nothing sounds while the voice is decoded";
    EXPECT_EQ(am().secondsToNextWake(), 0.0) << "the waiting voice wants the next frame";
    f.frames(2);
    EXPECT_TRUE(played().empty());
    device.decoding = false;
    f.frames(1);
    EXPECT_EQ(played("AudioManager"), std::vector<std::string>{"numbers/7"});
    f.frames(3);
    EXPECT_TRUE(played().empty()) << "started once";

    am().ballsCall(8);
    EXPECT_EQ(played("AudioManager"), std::vector<std::string>{"numbers/8"}) << "ready at its call: heard at once";
    EXPECT_EQ(device.unloaded, std::vector<std::string>{"numbers/7"});

    device.decoding = true;
    am().ballsCall(9);
    am().Over();
    device.decoding = false;
    f.frames(2);
    EXPECT_EQ(played("AudioManager"), std::vector<std::string>{"sfx/over"});
    f.engine.reset();
}

// Effects and voices baked in the mixer's own format (16-bit at its rate; effects stereo, voices
// mono) play from their mapped files: there as soon as they are asked for, held by the clip until
// let go. A sound baked otherwise (22.05 kHz here) is decoded on the device's thread: ready once
// decoded, and a play asked for while it decodes waits for that decoding, not a second one.
TEST(SdlAudioAhead, BakedSoundsAreMappedOthersDecodedOnAThreadAndAllLetGo) {
    platform::Resources resources(BINGO_ASSET_DIR);
    platform::SdlAudioDevice device;
    if (!device.open()) GTEST_SKIP() << "no audio driver";
    for (const char* path : {"sfx/coin", "numbers/7"}) {
        SCOPED_TRACE(path);
        const platform::Clip clip = resources.clip(path);
        ASSERT_TRUE(clip);
        device.preloadAhead(clip);
        EXPECT_TRUE(clip->native) << "mapped at once, nothing left to decode";
        EXPECT_TRUE(device.ready(clip));
        device.unload(clip);
        EXPECT_FALSE(clip->native) << "let go";
    }

    const std::string root = testing_support::makeTempDir("bingo-22k");
    std::filesystem::create_directories(root + "/numbers");
    auto le = [](uint32_t v, int bytes) {
        std::string b;
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
        return b;
    };
    const std::string samples(8820, '\x10');
    for (const char* name : {"1", "2"})
        std::ofstream(root + "/numbers/" + name + ".wav", std::ios::binary)
            << "RIFF" + le(36 + static_cast<uint32_t>(samples.size()), 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) +
                   le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" +
                   le(static_cast<uint32_t>(samples.size()), 4) + samples;
    platform::Resources other(root);
    const platform::Clip slow = other.clip("numbers/1");
    ASSERT_TRUE(slow);
    device.preloadAhead(slow);
    EXPECT_FALSE(slow->native) << "left to the thread";
    for (int i = 0; i < 400 && !device.ready(slow); ++i) SDL_Delay(5);
    ASSERT_TRUE(device.ready(slow));
    ASSERT_TRUE(slow->native) << "decoded";
    const auto* decoded = static_cast<const platform::Sound*>(slow->native.get());
    EXPECT_EQ(decoded->channels, 1);
    EXPECT_NEAR(static_cast<double>(decoded->frames), 8820.0, 64) << "4410 frames at 22.05 kHz, twice as many at the mixer's";
    device.unload(slow);
    EXPECT_FALSE(slow->native) << "let go";

    const platform::Clip waited = other.clip("numbers/2");
    device.preloadAhead(waited);
    device.preload(waited);  // waits for the thread's decoding
    EXPECT_TRUE(waited->native);
    EXPECT_TRUE(device.ready(waited));
    std::filesystem::remove_all(root);
}

TEST_F(AudioManagerTest, SurvivesSceneChangesAndACopyBroughtByAnotherSceneRemovesItself) {
    load();
    f.engine->registerScene(2, [](platform::Engine& e) {
        scenes::ensureAudioObject(e);
        // A scene that holds its own audio object, as a reloaded first scene would.
        auto& copy = e.createObject("AudioManager");
        copy.add<platform::AudioSource>();
        copy.add<AudioManager>();
    });
    AudioManager* first = &am();
    am().musics();
    f.frames(2);
    ASSERT_TRUE(am().musicPlayer->isPlaying());
    played();

    f.engine->loadScene(2);
    f.frames(3);
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_TRUE(first->musicPlayer->isPlaying());
    EXPECT_TRUE(played("Music").empty()) << "the track restarted";
    int managers = 0;
    f.engine->forEachObject([&](platform::Object& o) { managers += o.get<AudioManager>() ? 1 : 0; });
    EXPECT_EQ(managers, 1);

    f.engine->loadScene(1);
    f.frames(2);
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_TRUE(first->musicPlayer->isPlaying());
}

TEST(AudioManagerStore, MusicsSeedsBothVolumesOnlyWhenMusicIsAbsent) {
    struct Case {
        const char* name;
        bool hasMusic;
        float music;
        float expectMusic, expectEffects;
        bool expectMuteKey;
    };
    for (const Case& c : {Case{"first run", false, 0, 0.3f, 0.5f, true},
                          Case{"music without mute", true, 0.7f, 0.7f, 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        testing_support::EngineFixture g;
        if (c.hasMusic) platform::prefs().setFloat(data::keys::music, c.music);
        g.engine->registerScene(1, audioScene);
        g.engine->loadSceneNow(1);
        ASSERT_NE(AudioManager::instance, nullptr);
        AudioManager& am = *AudioManager::instance;
        am.musics();
        EXPECT_FLOAT_EQ(platform::prefs().getFloat(data::keys::music), c.expectMusic);
        EXPECT_EQ(platform::prefs().hasKey(data::keys::mute), c.expectMuteKey);
        EXPECT_FLOAT_EQ(g.audio.volume(am.musicPlayer->id()), c.expectMusic);
        EXPECT_FLOAT_EQ(g.audio.volume(am.ads->id()), c.expectEffects);
        EXPECT_TRUE(am.musicPlayer->isPlaying());
    }
}

TEST_F(AudioManagerTest, SilentMusicStartsNothingUntilTheSliderRaisesIt) {
    platform::prefs().setFloat(data::keys::music, 0.0f);
    load();
    am().musics();
    f.advance(1.0);
    EXPECT_FALSE(am().musicPlayer->isPlaying());
    EXPECT_TRUE(played("Music").empty());

    am().toggleState();
    slider(*f.engine, "musicEffects").setValue(0.4f);
    am().muteMusic();
    EXPECT_FLOAT_EQ(platform::prefs().getFloat(data::keys::music), 0.4f);
    f.frames(1);
    EXPECT_EQ(played("Music").size(), 1u);
    EXPECT_FLOAT_EQ(f.audio.volume(am().musicPlayer->id()), 0.4f);
}

TEST_F(AudioManagerTest, SlidersAreFoundAgainAfterTheirMenuWasReplaced) {
    auto& store = platform::prefs();
    store.setFloat(data::keys::music, 0.6f);
    store.setFloat(data::keys::mute, 0.2f);
    load();
    am().musics();

    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("menu visit " + std::to_string(visit));
        if (visit > 0) f.engine->loadSceneNow(1);  // the old sliders go with the old menu
        am().toggleState();
        EXPECT_FLOAT_EQ(slider(*f.engine, "musicEffects").value(), store.getFloat(data::keys::music));
        EXPECT_FLOAT_EQ(slider(*f.engine, "audioEffects").value(), store.getFloat(data::keys::mute));

        const float effects = visit == 0 ? 0.9f : 0.1f;
        slider(*f.engine, "audioEffects").setValue(effects);
        am().muteEffects();
        EXPECT_FLOAT_EQ(store.getFloat(data::keys::mute), effects);
        EXPECT_FLOAT_EQ(f.audio.volume(am().ads->id()), effects);

        played();
        const float music = visit == 0 ? 0.25f : 0.75f;
        slider(*f.engine, "musicEffects").setValue(music);
        am().muteMusic();
        EXPECT_FLOAT_EQ(store.getFloat(data::keys::music), music);
        EXPECT_FLOAT_EQ(f.audio.volume(am().musicPlayer->id()), music);
        bool logged = false;
        for (const auto& ev : platform::Events::take())
            logged = logged || (ev["kind"] == "log" && ev["line"] == (visit == 0 ? "0.25" : "0.75"));
        EXPECT_TRUE(logged);
    }
}

TEST_F(AudioManagerTest, PlaylistNeverDrawsItsLastTrackAndMovesOnWhenATrackEnds) {
    load();
    struct Case {
        std::vector<std::string> tracks;
        std::vector<std::string> drawable;
    };
    for (const Case& c : {Case{{"numbers/1", "numbers/2", "numbers/3"}, {"numbers/1", "numbers/2"}},
                          Case{{"numbers/5"}, {"numbers/5"}}}) {
        SCOPED_TRACE(c.tracks.size());
        // Short clips stand in for tracks, so many of them end within the test.
        am().musicPlayer->stop();
        am().playlist.clear();
        for (const auto& t : c.tracks) am().playlist.push_back(f.resources.clip(t));
        played();
        am().musics();

        std::vector<std::string> heard;
        double startedAt = f.engine->time();
        double previousLength = 0;
        for (int frame = 0; heard.size() < 60 && frame < 60 * 60 * 4; ++frame) {
            for (const auto& clip : played("Music")) {
                heard.push_back(clip);
                const double now = f.engine->time();
                if (heard.size() > 1) {
                    EXPECT_GE(now - startedAt, previousLength - 1e-6) << "cut short";
                    EXPECT_LE(now - startedAt, previousLength + kFrame + 1e-6) << "a gap after a track";
                }
                startedAt = now;
                previousLength = f.resources.clip(clip)->length();
            }
            f.frames(1);
        }
        ASSERT_EQ(heard.size(), 60u) << "the playlist stopped moving on";
        for (const auto& d : c.drawable) EXPECT_NE(std::find(heard.begin(), heard.end(), d), heard.end()) << d;
        for (const auto& h : heard)
            EXPECT_NE(std::find(c.drawable.begin(), c.drawable.end(), h), c.drawable.end()) << h << " was drawn";
    }
}

}  // namespace
