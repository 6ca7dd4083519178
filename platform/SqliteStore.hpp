#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The store kept in one SQLite file. Reads come from a cache loaded at open; every write outside a
// group is committed before it returns, and a group is one transaction.
class SqliteStore final : public Store {
public:
    // One stored value and the whole set of them, sorted by key.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;

    // What opening a store file found.
    enum class Outcome { opened, broken, unusable };

    // The result of open(): the store when opened, and whatever values could be read in any case.
    struct Opening {
        Outcome outcome = Outcome::unusable;
        std::unique_ptr<SqliteStore> store;
        Values values;
    };

    // Opens or creates the store file at path and checks it; "broken" means the file itself is
    // unreadable, "unusable" that it cannot be written here (its values may still have been read).
    static Opening open(const std::string& path);

    // Closes the file; a group still open is dropped.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // The Store operations: reads answer from the cache, and a write that fails leaves the cache
    // as the file is (inside a group it drops the whole group).
    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    float getFloat(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void save() override;
    void beginGroup() override;
    void commitGroup() override;
    void rollbackGroup() override;
    std::vector<StoreEntry> entries() const override;

private:
    struct Statements {
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_stmt* rollback = nullptr;
    };

    SqliteStore(sqlite3* db, Statements statements, Values values);

    void write(const std::string& key, Value value);
    bool upsert(const std::string& key, const Value& value);
    bool run(sqlite3_stmt* statement, const char* what);
    void dropGroup();

    sqlite3* db_;
    Statements statements_;
    Values cache_;
    // Open groups; only the outermost one talks to the database.
    int depth_ = 0;
    // Set once the open group has been rolled back (by a failed write or an inner rollback).
    bool dropped_ = false;
    // The value each key had before the open group first wrote it; nullopt when it was absent.
    std::map<std::string, std::optional<Value>> undo_;
};

}  // namespace platform
