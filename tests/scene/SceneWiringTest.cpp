// Every scene the game builds sets every field its components check at awake: a missing reference
// would be one warning naming it, and no scene gives one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

namespace {

// Empties the recorded events and keeps the log lines holding the missing-reference phrase. The
// empty defaults let events without a kind or a line pass through unmatched.
std::vector<std::string> wiringWarnings() {
    std::vector<std::string> out;
    for (const auto& ev : platform::Events::take())
        if (ev.value("kind", "") == "log" && ev.value("line", "").find("the scene did not set") != std::string::npos)
            out.push_back(ev["line"].get<std::string>());
    return out;
}

TEST(SceneWiringTest, EveryGameModeAndSceneIsWiredWhole) {
    struct Case {
        int scene;
        int mode;
        int cards;
    };
    // Scene 2 is loaded once for each of three modes, and every case gets its own fixture, so no
    // stored value carries over.
    for (const Case c : {Case{0, 0, 1}, Case{1, 0, 1}, Case{2, 0, 4}, Case{2, 1, 2}, Case{2, 2, 1}, Case{3, 0, 1}}) {
        testing_support::EngineFixture f;
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::review, 1);
        platform::prefs().setInt(data::keys::time, 120);
        platform::prefs().setInt(data::keys::gamemode, c.mode);
        platform::prefs().setInt(data::keys::ticketnumebr, c.cards);
        // Recording starts and the buffer is emptied right before the load, so the check sees what
        // the load and the three frames after it log.
        platform::Events::setRecording(true);
        platform::Events::take();
        f.engine->loadSceneNow(c.scene);
        f.frames(3);
        // Comparing with an empty list, not just a count, makes a failure print the warnings.
        EXPECT_EQ(wiringWarnings(), std::vector<std::string>{})
            << "scene " << c.scene << ", mode " << c.mode << ", " << c.cards << " cards";
        platform::Events::setRecording(false);
    }
}

}  // namespace
