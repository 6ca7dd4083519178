#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/Store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The store kept in one SQLite file. Values are read at open; each group of changes is one
// transaction, committed (and synced) before the write that made it returns.
class SqliteStore final : public Store {
public:
    // One stored value and the whole set of them, sorted by key.
    using Value = StoreValue;
    using Values = std::map<std::string, StoreValue>;

    // What opening a store file found.
    enum class Outcome { opened, broken, unusable };

    // The result of open(): the store when opened, and whatever values could be read in any case.
    struct Opening {
        Outcome outcome = Outcome::unusable;
        std::unique_ptr<SqliteStore> store;
        Values values;
        // True when the file's values were read (even if it then could not be written).
        bool read = false;
    };

    // Opens or creates the store file at path and checks it; "broken" means the file itself is
    // unreadable, "unusable" that it cannot be written here (its values may still have been read).
    static Opening open(const std::string& path);

    // Writes what is still pending one last time, then closes the file.
    ~SqliteStore() override;

protected:
    bool persist(const Values& changes, std::string& reason) override;
    void checkpoint() override;

private:
    struct Statements {
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_stmt* rollback = nullptr;
    };

    SqliteStore(sqlite3* db, Statements statements, Values values);

    int upsert(const std::string& key, const Value& value);
    int run(sqlite3_stmt* statement);

    sqlite3* db_;
    Statements statements_;
};

// Called after every group of writes that landed in the file, and after a checkpoint: a platform
// whose disk is itself a copy (the browser's save folder kept in IndexedDB) flushes it then.
// Empty by default; set once at start.
void setStoreCommitHook(void (*hook)());

}  // namespace platform
