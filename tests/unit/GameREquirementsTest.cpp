// The island level table: its entries, what it serves past its ends, and the ad object it makes
// when the menu has none.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/GameREquirements.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"
#include "support/TestSupport.hpp"

namespace {

using data::GameREquirements;
using List = std::vector<int32_t>;

// Checks a table that turns a level index into a list of ids through ThisList, first on bare
// tables, then on tables added to an object in a running engine. Index 13 answers with l14, so
// list numbers run one ahead of indexes. In the engine tests the ad template is registered before
// makeTable, because the counts and fields are read as soon as that returns. The last test
// registers no template and still expects the lists to work.
TEST(GameREquirementsTest, EntriesHoldTheirLevelsPatternsInOrder) {
    const GameREquirements table;
    struct Case {
        int index;
        List ids;
    };
    const Case cases[] = {
        {0, {1}},           {1, {2}},           {8, {1, 9}},        {9, {5, 10, 13}},  {16, {1, 2, 7, 8, 9}},
        {22, {1, 9, 4, 12}}, {24, {3, 6, 7, 10}}, {25, {3, 6, 7, 10}}, {28, {2, 6, 9, 13}}, {29, {3, 6, 7, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(table.ThisList(c.index), c.ids);
    }
    // The table hands out its own lists, not copies.
    EXPECT_EQ(&table.ThisList(13), &table.l14);
    // Goes through all of the table's lists, including those the cases above leave out; both ends
    // of the range 1 to 13 are allowed.
    for (const List* level : table.levels)
        for (int32_t id : *level) EXPECT_TRUE(id >= 1 && id <= 13) << id;
}

TEST(GameREquirementsTest, IndexesPastEitherEndServeTheNearestEntry) {
    const GameREquirements table;
    // Addresses are compared, not contents, since two entries can hold equal lists (indexes 24 and
    // 25 do). Index 30 is the first past the end, as l30 sits at index 29.
    for (int index : {30, 31, 1000, INT32_MAX}) EXPECT_EQ(&table.ThisList(index), &table.l30) << index;
    for (int index : {-1, INT32_MIN}) EXPECT_EQ(&table.ThisList(index), &table.l1) << index;
}

struct AdObjectTest : ::testing::Test {
    testing_support::EngineFixture f;
    int copies = 0;

    void SetUp() override {
        // The copy gets the same name that the tests look up with find, and the captured counter
        // belongs to this fixture, which gtest builds anew for each test.
        f.engine->registerTemplate(GameREquirements::kAdsTemplate,
                                   [this](platform::Engine& e, platform::Object* parent) -> platform::Object& {
                                       ++copies;
                                       return e.createObject("adsmanager", parent);
                                   });
    }
    GameREquirements& makeTable() {
        auto& table = f.engine->createObject("IslandPanel").add<GameREquirements>();
        f.engine->flushAwake();
        return table;
    }
};

TEST_F(AdObjectTest, MakesOneAdObjectAtTheOriginWhenTheMenuHasNone) {
    GameREquirements& table = makeTable();
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(table.inst, GameREquirements::kAdsTemplate);
    // The field stays empty although a copy now exists: it points to an ad object that was already
    // there, while inst names the template a copy came from.
    EXPECT_FALSE(table.adsmanager);
    platform::Object* ads = f.engine->find("adsmanager");
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->worldPosition(), (platform::Vec3{0, 0, 0}));
}

TEST_F(AdObjectTest, KeepsAShownAdObjectAndIgnoresAHiddenOne) {
    platform::Object& existing = f.engine->createObject("adsmanager");
    GameREquirements& table = makeTable();
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(table.adsmanager.get(), &existing);
    EXPECT_TRUE(table.inst.empty());

    // The hidden object is still in the engine, yet the second table makes a copy, so the count
    // goes from 0 to 1.
    existing.setActive(false);
    makeTable();
    EXPECT_EQ(copies, 1);
}

TEST(GameREquirementsNoTemplateTest, AMissingAdTemplateLeavesTheTableWorking) {
    testing_support::EngineFixture f;
    auto& table = f.engine->createObject("IslandPanel").add<GameREquirements>();
    f.engine->flushAwake();
    f.frames(2);
    EXPECT_TRUE(table.inst.empty());
    EXPECT_EQ(f.engine->find("adsmanager"), nullptr);
    EXPECT_EQ(table.ThisList(1), (List{2}));
}

}  // namespace
