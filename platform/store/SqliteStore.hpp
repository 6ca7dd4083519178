#pragma once

#include <map>
#include <memory>
#include <set>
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
        // True when the file's values were read (even if it then could not be written), or when
        // there was no file to read.
        bool read = false;
        // Keys whose rows could not be read (wrong type, too long); they read as absent.
        std::set<std::string> unreadable;
        // True when a log file beside the save that did not belong to it was moved aside.
        bool strayLog = false;
        // Why the file could not be read or written, in a few words for the player.
        std::string reason;
    };

    // Opens or creates the store file at path and checks it; "broken" means the file itself is
    // unreadable, "unusable" that it cannot be written here (its values may still have been read).
    static Opening open(const std::string& path);
    // A store for a save at path that could be read but not written: it plays in memory from
    // values and opens the file again with each write, and writes everything in play once the
    // disk lets it.
    static std::unique_ptr<SqliteStore> detached(const std::string& path, Values values,
                                                 std::set<std::string> unreadable);

    // Where a file stands on its disk, to tell whether the file at a path is still the one open.
    struct FileId {
        unsigned long long device = 0, inode = 0;
        bool known = false;
    };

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
        sqlite3_stmt* bump = nullptr;
    };

    SqliteStore(std::string path, sqlite3* db, Statements statements, Values values);

    int upsert(const std::string& key, const Value& value);
    int run(sqlite3_stmt* statement);
    // True while the save file (and its log) at the path are still the ones this store writes.
    bool stillOnDisk();
    void noteFiles();
    void close(bool untouched);
    // Opens the file at the path again (made anew when it is gone) and writes every value in play.
    bool reattach(std::string& reason);
    int writeAll(const Values& changes);

    std::string path_;
    // Null while the file could not be opened for writing; each write tries again.
    sqlite3* db_;
    Statements statements_;
    FileId file_, log_;
    // Set when the save file went missing under the game; told once it is written again.
    bool lost_ = false;
};

// Called after every group of writes that landed in the file, and after a checkpoint: a platform
// whose disk is itself a copy (the browser's save folder kept in IndexedDB) flushes it then.
// Empty by default; set once at start.
void setStoreCommitHook(void (*hook)());

}  // namespace platform
