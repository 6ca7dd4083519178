#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataCenter.hpp"
#include "platform/Store.hpp"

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
        EXPECT_EQ(store_->getString("data"), c.json);
        EXPECT_EQ(DataCenter::LoadData().chal, c.chal.value_or(List{}));
    }
}

TEST_F(DataCenterTest, WithoutARecordTheGameRequiresOneTwoThreeAndNothingIsWritten) {
    EXPECT_EQ(DataCenter().chal, std::nullopt);
    EXPECT_EQ(DataCenter::LoadData().chal, (List{1, 2, 3}));
    EXPECT_TRUE(store_->entries().empty());
}

TEST_F(DataCenterTest, ReadsAnyTextThatHoldsTheRecord) {
    struct Case {
        const char* text;
        List chal;
    };
    const Case cases[] = {
        {" { \"chal\" : [ 4 , 5 ] }\n", {4, 5}},
        {R"({"chal":[7],"note":"ignored"})", {7}},
        {R"({"chal":[]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store_->setString("data", c.text);
        EXPECT_EQ(DataCenter::LoadData().chal, c.chal);
    }
}

TEST_F(DataCenterTest, AnUnreadableRecordFallsBackToOneTwoThreeAndIsLeftAlone) {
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
        store_->setString("data", text);
        EXPECT_EQ(DataCenter::LoadData().chal, (List{1, 2, 3}));
        EXPECT_EQ(store_->getString("data"), text);
    }
    store_->setInt("data", 5);
    EXPECT_EQ(DataCenter::LoadData().chal, (List{1, 2, 3})) << "\"data\" holding an int";
}

// Records the writes and saves that reach the store, in order.
class RecordingStore : public platform::Store {
public:
    std::vector<std::string> calls;

    bool hasKey(const std::string& key) const override { return inner_->hasKey(key); }
    int getInt(const std::string& key) const override { return inner_->getInt(key); }
    float getFloat(const std::string& key) const override { return inner_->getFloat(key); }
    std::string getString(const std::string& key) const override { return inner_->getString(key); }
    void setInt(const std::string& key, int value) override {
        calls.push_back("setInt " + key);
        inner_->setInt(key, value);
    }
    void setFloat(const std::string& key, float value) override {
        calls.push_back("setFloat " + key);
        inner_->setFloat(key, value);
    }
    void setString(const std::string& key, const std::string& value) override {
        calls.push_back("setString " + key);
        inner_->setString(key, value);
    }
    void save() override { calls.push_back("save"); }
    void beginGroup() override { calls.push_back("beginGroup"); }
    void commitGroup() override { calls.push_back("commitGroup"); }
    void rollbackGroup() override { calls.push_back("rollbackGroup"); }
    std::vector<platform::StoreEntry> entries() const override { return inner_->entries(); }

private:
    std::unique_ptr<platform::Store> inner_ = platform::makeMemoryStore();
};

TEST(DataCenterStore, SavingWritesTheRecordThenSavesAndLoadingOnlyReads) {
    RecordingStore store;
    platform::setPrefs(&store);
    DataCenter record;
    record.chal = List{3};
    DataCenter::saveData(record);
    EXPECT_EQ(store.calls, (std::vector<std::string>{"setString data", "save"}));

    store.calls.clear();
    EXPECT_EQ(DataCenter::LoadData().chal, (List{3}));
    EXPECT_TRUE(store.calls.empty());
    platform::setPrefs(nullptr);
}

}  // namespace
