// Sparkles that remove themselves: an object carrying SelfDestroy is gone 2 seconds after it starts,
// and the real game leaves one where a daub lands and one where a bingo's banner opens.
#include <gtest/gtest.h>

#include <string>

#include "data/Keys.hpp"
#include "effects/SelfDestroy.hpp"
#include "game/BingoBallsManager.hpp"
#include "game/Bingowin.hpp"
#include "game/NewGametest.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Button.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Animator.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using platform::Object;

namespace {

// The first object named name under o, at any depth.
Object* findBelow(const Object& o, const std::string& name) {
    for (const auto& ch : o.children()) {
        if (ch->name == name && !ch->destroyPending()) return ch.get();
        if (Object* deeper = findBelow(*ch, name)) return deeper;
    }
    return nullptr;
}

// Seconds from when the object starts until it is gone, run in frames of dt.
double lifetime(testing_support::EngineFixture& f, const platform::Ref<Object>& o, float dt) {
    const double born = f.engine->time();
    while (o && f.engine->time() - born < 10) f.engine->step(dt);
    return f.engine->time() - born;
}

TEST(SelfDestroyTest, AnObjectIsGoneWithItsChildrenTwoSecondsAfterItStartsWhateverItIsDoing) {
    for (float dt : {1.0f / 60.0f, 0.25f}) {
        testing_support::EngineFixture f;
        f.engine->registerScene(1, [](platform::Engine&) {});
        f.engine->loadSceneNow(1);
        Object& o = f.engine->createObject("Sparkle");
        platform::Ref<Object> child(&f.engine->createObject("Star", &o));
        // Busy with a tween of its own that outlasts it.
        o.add<platform::Animator>().setAppearance({{0.1f, 0.1f, 1}, {0, 0, 0}}, 5.0f);
        o.add<effects::SelfDestroy>();
        platform::Ref<Object> ref(&o);
        const double lived = lifetime(f, ref, dt);
        EXPECT_GE(lived, effects::SelfDestroy::kLifetime) << "dt " << dt;
        EXPECT_LE(lived, effects::SelfDestroy::kLifetime + 2 * dt) << "dt " << dt;
        EXPECT_FALSE(child) << "its children go with it";
    }
}

TEST(SparkleTest, ADaubAndABingoBannerEachLeaveASparkleThatIsGoneTwoSecondsLater) {
    testing_support::EngineFixture f;
    scenes::registerAll(*f.engine);
    platform::prefs().setInt(data::keys::time, 1000);
    platform::prefs().setInt(data::keys::gamemode, 0);
    platform::prefs().setInt(data::keys::ticketnumebr, 1);
    f.engine->loadSceneNow(2);
    f.advance(0.5);  // dealt

    auto* card = f.engine->findPath("Cards/Ticket1/Card0")->get<game::NewGametest>();
    ASSERT_NE(card, nullptr);
    game::BingoBallsManager::instant->b1 = card->mybuttonInt[0][0];
    card->ButtonCheck(nullptr, {0, 0});
    ASSERT_TRUE(card->myButtonTaken[0][0]);
    Object* sparkle = findBelow(card->myButtonTwoD[0][0]->object(), "Sparkle");
    ASSERT_NE(sparkle, nullptr) << "a sparkle where the daub landed";
    ASSERT_NE(sparkle->get<effects::SelfDestroy>(), nullptr);
    f.frames(1);  // it starts
    EXPECT_NEAR(lifetime(f, platform::Ref<Object>(sparkle), 1.0f / 60.0f), 2.0, 0.05);

    game::Bingowin::instant->Win(1);
    Object* burst = findBelow(game::Bingowin::instant->object(), "Sparkle");
    ASSERT_NE(burst, nullptr) << "a sparkle where the banner opens";
    f.frames(1);
    EXPECT_NEAR(lifetime(f, platform::Ref<Object>(burst), 1.0f / 60.0f), 2.0, 0.05);
}

}  // namespace
