// The ranking of computer players beside the real game: invented names, avatars that all exist,
// reshuffles that give every row its own slot every 12 to 21 seconds, and stillness once the game
// has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/GameEvent.hpp"
#include "menu/NamesGenerator.hpp"
#include "menu/leaderPlayer.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

using menu::leaderPlayer;
using platform::Vec3;

namespace {

// "Player#" followed by exactly five digits from 0 to 8.
bool isInventedName(const std::string& s) {
    if (s.size() != 12 || s.rfind("Player#", 0) != 0) return false;
    return std::all_of(s.begin() + 7, s.end(), [](char d) { return d >= '0' && d <= '8'; });
}

constexpr float kStep = 0.02f;  // one fixed step a frame, so the glide moves once per frame

struct RankingTest : ::testing::Test {
    testing_support::EngineFixture f;
    leaderPlayer* ranking = nullptr;

    void SetUp() override {
        platform::Random::seed(5);
        scenes::registerAll(*f.engine);
        platform::prefs().setInt(data::keys::time, 100000);
        platform::prefs().setInt(data::keys::gamemode, 0);
        platform::prefs().setInt(data::keys::ticketnumebr, 1);
        f.engine->loadSceneNow(2);
        f.frames(1, kStep);
        platform::Object* o = f.engine->findPath("Ranking");
        ASSERT_NE(o, nullptr);
        ranking = o->get<leaderPlayer>();
        ASSERT_NE(ranking, nullptr);
    }
    // True when the targets are the five slots, each used once.
    bool targetsAreTheSlots() const {
        std::vector<bool> used(5, false);
        for (const Vec3& target : ranking->newposition) {
            const auto at = std::find_if(ranking->positions.begin(), ranking->positions.end(),
                                         [&](const Vec3& p) { return p.x == target.x && p.y == target.y; });
            if (at == ranking->positions.end()) return false;
            const auto slot = static_cast<size_t>(at - ranking->positions.begin());
            if (used[slot]) return false;
            used[slot] = true;
        }
        return true;
    }
    // The farthest any row stands from its target.
    float farthestFromTarget() const {
        float worst = 0;
        for (size_t k = 0; k < 5; ++k) {
            const Vec3 p = ranking->player[k]->worldPosition();
            worst = std::max(worst, std::hypot(p.x - ranking->newposition[k].x, p.y - ranking->newposition[k].y));
        }
        return worst;
    }
};

TEST(NamesGeneratorTest, NamesArePlayerHashAndFiveDigitsFromZeroToEight) {
    platform::Random::seed(9);
    std::set<char> digits;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = menu::NamesGenerator::RandomSequenceGeneratore();
        ASSERT_TRUE(isInventedName(name)) << name;
        digits.insert(name.begin() + 7, name.end());
    }
    EXPECT_EQ(digits.size(), 9u) << "every digit from 0 to 8 comes up";
}

TEST_F(RankingTest, ShowsFiveComputerPlayersWithAvatarsThatAllExist) {
    const auto* caption = f.engine->findPath("Ranking/Caption")->get<platform::Text>();
    EXPECT_EQ(caption->text(), "Computer players");

    // The folder also holds the heads and the purchase tile; only the numbered tiles count, so
    // every picture from avatar (1) to avatar (N - 2) the rows may draw is there.
    const int tiles = f.resources.countSprites("avatar", "avatar (");
    EXPECT_LT(tiles, f.resources.countSprites("avatar"));
    EXPECT_EQ(ranking->avatarNumber, tiles - 1);
    ASSERT_GE(ranking->avatarNumber - 1, 1);
    for (int k = 1; k <= ranking->avatarNumber - 1; ++k)
        EXPECT_TRUE(f.resources.sprite("avatar/avatar (" + std::to_string(k) + ")")) << "avatar " << k;

    ASSERT_EQ(ranking->player.size(), 5u);
    for (platform::Object* row : ranking->player) {
        EXPECT_TRUE(row->get<platform::Image>()->sprite) << row->path();
        EXPECT_TRUE(isInventedName(row->getInChildren<platform::Text>()->text()));
    }
}

TEST_F(RankingTest, ReshufflesGiveEveryRowItsOwnSlotEvery12To21SecondsAndTheRowsGlideThere) {
    // Slots: five distinct places.
    std::set<std::pair<float, float>> slots;
    for (const Vec3& p : ranking->positions) slots.insert({p.x, p.y});
    ASSERT_EQ(slots.size(), 5u);

    std::vector<double> glideStarts{f.engine->time()};
    ASSERT_TRUE(ranking->move);
    ASSERT_TRUE(targetsAreTheSlots());
    bool moving = true;
    while (f.engine->time() < 130) {
        f.frames(1, kStep);
        if (ranking->move && !moving) {
            glideStarts.push_back(f.engine->time());
            EXPECT_TRUE(targetsAreTheSlots()) << "reshuffle at " << f.engine->time();
        }
        if (!ranking->move && moving) {
            EXPECT_NEAR(f.engine->time() - glideStarts.back(), 2.0, 0.05);
            EXPECT_LT(farthestFromTarget(), 1.0f) << "the rows reached their slots within the glide";
        }
        moving = ranking->move;
    }
    ASSERT_GE(glideStarts.size(), 6u);
    for (size_t i = 1; i < glideStarts.size(); ++i) {
        const double gap = glideStarts[i] - glideStarts[i - 1];
        EXPECT_GE(gap, 12.0 - 0.05);
        EXPECT_LE(gap, 21.0 + 0.05);
    }
}

TEST_F(RankingTest, OnceTheGameHasEndedOnlyTheGlideUnderWayFinishes) {
    // The game ends one second into the first glide.
    f.advance(1.0, kStep);
    ASSERT_TRUE(ranking->move);
    game::GameEvent::instent->Lose();
    f.advance(1.1, kStep);
    EXPECT_FALSE(ranking->move);
    EXPECT_LT(farthestFromTarget(), 1.0f);

    std::vector<Vec3> still;
    for (platform::Object* row : ranking->player) still.push_back(row->worldPosition());
    const auto targets = ranking->newposition;
    for (int i = 0; i < 60 / kStep; ++i) {
        f.frames(1, kStep);
        ASSERT_FALSE(ranking->move) << "reshuffled at " << f.engine->time();
    }
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(ranking->player[k]->worldPosition().y, still[k].y);
        EXPECT_EQ(ranking->newposition[k].y, targets[k].y);
    }
}

}  // namespace
