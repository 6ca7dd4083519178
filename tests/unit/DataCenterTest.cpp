/*
 * Checks how the game's record of challenge numbers is saved to and loaded from the store under
 * one key. Each fixture test gets a fresh memory store installed as the prefs that DataCenter
 * works on, and compares both the stored text and the list read back. The last test swaps in a
 * store that logs its writes, to check their order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataCenter.hpp"
#include "data/Keys.hpp"
#include "platform/store/Store.hpp"
#include "support/TestSupport.hpp"

namespace {

using data::DataCenter;
using List = std::vector<int32_t>;

class DataCenterTest : public testing::Test {
protected:
    void SetUp() override { platform::setPrefs(store_.get()); }
    void TearDown() override { platform::setPrefs(nullptr); }

    std::unique_ptr<platform::Store> store_ = platform::makeMemoryStore();
};

TEST_F(DataCenterTest, SavedRecordHasTheExactJsonFormAndReadsBack) {
    // An unset list and an empty one are saved as the same text, so both read back as an empty
    // list, not as unset. Order, duplicates, negative numbers and both ends of the int32 range
    // survive.
    struct Case {
        std::optional<List> chal;
        const char* json;
    };
    const Case cases[] = {
        {std::nullopt, R"({"chal":[]})"},
        {List{}, R"({"chal":[]})"},
        {List{2}, R"({"chal":[2]})"},
        {List{1, 3, 8, 11}, R"({"chal":[1,3,8,11]})"},
        {List{13, 13, -1, INT32_MIN, INT32_MAX}, R"({"chal":[13,13,-1,-2147483648,2147483647]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        DataCenter record;
        record.chal = c.chal;
        DataCenter::saveData(record);
        EXPECT_EQ(store_->getString(data::keys::data), c.json);
        EXPECT_EQ(DataCenter::LoadData().chal, c.chal.value_or(List{}));
    }
}

TEST_F(DataCenterTest, WithoutARecordTheGameRequiresOneTwoThreeAndNothingIsWritten) {
    EXPECT_EQ(DataCenter().chal, std::nullopt);
    EXPECT_EQ(DataCenter::LoadData().chal, (List{1, 2, 3}));
    // Loading hands out the default without storing it, so the store stays empty.
    EXPECT_TRUE(store_->entries().empty());
}

TEST_F(DataCenterTest, ReadsAnyTextThatHoldsTheRecord) {
    struct Case {
        const char* text;
        List chal;
    };
    // Spaces and unknown fields do no harm, and a stored empty list stays empty: it does not turn
    // into the default.
    const Case cases[] = {
        {" { \"chal\" : [ 4 , 5 ] }\n", {4, 5}},
        {R"({"chal":[7],"note":"ignored"})", {7}},
        {R"({"chal":[]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store_->setString(data::keys::data, c.text);
        EXPECT_EQ(DataCenter::LoadData().chal, c.chal);
    }
}

TEST_F(DataCenterTest, AnUnreadableRecordFallsBackToOneTwoThreeAndIsLeftAlone) {
    // One bad element spoils the whole list: [1,"2"] does not load as [1]. The numbers sit just
    // outside int32, 2147483648 being one above its maximum, and the last, 2 to the power of 64,
    // is too big for 64 bits as well.
    const char* texts[] = {
        "",
        "not json",
        R"({"chal":[1,2)",
        "[1,2,3]",
        "{}",
        R"({"chal":null})",
        R"({"chal":"1,2"})",
        R"({"chal":[1,"2"]})",
        R"({"chal":[1.5]})",
        R"({"chal":[[1]]})",
        R"({"chal":[2147483648]})",
        R"({"chal":[-2147483649]})",
        R"({"chal":[18446744073709551616]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        store_->setString(data::keys::data, text);
        EXPECT_EQ(DataCenter::LoadData().chal, (List{1, 2, 3}));
        EXPECT_EQ(store_->getString(data::keys::data), text);
    }
    // The key may also hold a value of another type, which loads as the default too.
    store_->setInt(data::keys::data, 5);
    EXPECT_EQ(DataCenter::LoadData().chal, (List{1, 2, 3})) << "\"data\" holding an int";
}

TEST(DataCenterStore, SavingWritesTheRecordThenSavesAndLoadingOnlyReads) {
    testing_support::RecordingStore store;
    platform::setPrefs(&store);
    DataCenter record;
    record.chal = List{3};
    DataCenter::saveData(record);
    // The record lands under its key first and the checkpoint follows, so the save covers it.
    EXPECT_EQ(store.log, (std::vector<std::string>{"data", "save"}));

    store.log.clear();
    EXPECT_EQ(DataCenter::LoadData().chal, (List{3}));
    EXPECT_TRUE(store.log.empty());
    // The store is a local of this test, so the prefs must let go of it before it ends.
    platform::setPrefs(nullptr);
}

}  // namespace
