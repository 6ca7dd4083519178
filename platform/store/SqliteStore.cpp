#include "platform/store/SqliteStore.hpp"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/Log.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBrokenNotice =
    "Your saved game could not be read, so a fresh game was started.";
constexpr const char* kUnsavedNotice =
    "Your progress cannot be saved on this device, so it will be lost when the game closes.";
constexpr const char* kBrokenUnsavedNotice =
    "Your saved game could not be read, so a fresh game was started, but it cannot be saved on "
    "this device and will be lost when the game closes.";

// The type column of a row; floats are kept as their 32-bit pattern so that every value, NaN
// payloads and negative zero included, comes back bit for bit.
enum TypeTag : int { kIntTag = 0, kFloatTag = 1, kStringTag = 2 };

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

void logStore(const std::string& line) { warn("store", line); }

void logSqlite(sqlite3* db, const std::string& what) {
    logStore(what + " failed: " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// True when an SQLite result says the file's content cannot be read as a database.
bool isBrokenFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

SqliteStore::Outcome failureOf(int rc) {
    return isBrokenFile(rc) ? SqliteStore::Outcome::broken : SqliteStore::Outcome::unusable;
}

// Closes a connection without letting SQLite fold its log into the file, so a broken file is
// left exactly as it was found.
void closeUntouched(sqlite3* db) {
    if (!db) return;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

// Runs PRAGMA quick_check; fills rc with SQLite's result and returns whether the file passed.
bool quickCheck(sqlite3* db, int* rc) {
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(3)", -1, &statement, nullptr);
    bool ok = *rc == SQLITE_OK;
    int rows = 0;
    while (ok && (*rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const std::string line = text ? text : "";
        if (line != "ok") {
            logStore("the store file failed its check: " + line.substr(0, 200));
            ok = false;
        }
        ++rows;
    }
    if (ok && *rc != SQLITE_DONE) ok = false;
    if (ok && rows == 0) ok = false;
    if (ok) *rc = SQLITE_OK;
    else if (*rc == SQLITE_ROW || *rc == SQLITE_DONE) *rc = SQLITE_CORRUPT;
    sqlite3_finalize(statement);
    return ok;
}

// Reads every row of the table into values; fills rc with SQLite's result.
bool loadValues(sqlite3* db, SqliteStore::Values* values, int* rc) {
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'",
                             -1, &statement, nullptr);
    if (*rc != SQLITE_OK) return false;
    *rc = sqlite3_step(statement);
    const bool present = *rc == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
    if (*rc == SQLITE_ROW) *rc = SQLITE_OK;
    sqlite3_finalize(statement);
    if (*rc != SQLITE_OK) return false;
    if (!present) return true;

    *rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &statement, nullptr);
    if (*rc != SQLITE_OK) {
        // The table is there but not in the shape this game writes.
        logSqlite(db, "reading the store table");
        *rc = SQLITE_CORRUPT;
        return false;
    }
    while ((*rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // The types come first: reading a column as text converts it, and a blob key spelling a
        // real key would then stand in for it.
        const int keyStorage = sqlite3_column_type(statement, 0);
        const int storage = sqlite3_column_type(statement, 2);
        const int tagStorage = sqlite3_column_type(statement, 1);
        if (keyStorage != SQLITE_TEXT) {
            logStore("skipped a stored value without a text key");
            continue;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int keySize = sqlite3_column_bytes(statement, 0);
        if (!keyText) continue;
        std::string key(keyText, static_cast<size_t>(keySize));
        const int tag = tagStorage == SQLITE_INTEGER ? sqlite3_column_int(statement, 1) : -1;
        const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
        if (tag == kIntTag && storage == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            (*values)[std::move(key)] = static_cast<int>(number);
        } else if (tag == kFloatTag && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<uint32_t>::max()) {
            (*values)[std::move(key)] = std::bit_cast<float>(static_cast<uint32_t>(number));
        } else if (tag == kStringTag && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            const int size = sqlite3_column_bytes(statement, 2);
            (*values)[std::move(key)] = std::string(text ? text : "", text ? static_cast<size_t>(size) : 0);
        } else {
            // That key alone reads as absent; its row stays as it is until the game writes the key.
            logStore("skipped the stored value of \"" + key.substr(0, 100) + "\": it is not of the type this game wrote");
        }
    }
    const bool ok = *rc == SQLITE_DONE;
    if (ok) *rc = SQLITE_OK;
    sqlite3_finalize(statement);
    return ok;
}

// Switches to the write-ahead log, creates the table and proves that the file can be written.
bool prepareForWriting(sqlite3* db, int* rc) {
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &statement, nullptr);
    if (*rc != SQLITE_OK) return false;
    *rc = sqlite3_step(statement);
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const bool wal = *rc == SQLITE_ROW && mode && std::string(mode) == "wal";
    if (*rc == SQLITE_ROW) *rc = SQLITE_OK;
    sqlite3_finalize(statement);
    if (*rc != SQLITE_OK) return false;
    if (!wal) {
        logStore("the store file cannot keep a write-ahead log here");
        *rc = SQLITE_READONLY;
        return false;
    }
    const std::string setup =
        "PRAGMA synchronous = FULL;"
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "PRAGMA user_version = " +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    *rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    if (*rc != SQLITE_OK) {
        logSqlite(db, "setting up the store file");
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// A few words for the player on why a write was refused; error is the system's error number.
std::string reasonFor(int rc, int error) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EFBIG || error == EDQUOT)
        return "there is no room left on the disk";
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN || error == EROFS ||
        error == EACCES || error == EPERM)
        return "the save folder cannot be written";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "the save is in use by another copy of the game";
    if (primary == SQLITE_NOMEM) return "the device is out of memory";
    if (isBrokenFile(rc)) return "the save file is damaged";
    return "the disk could not be written";
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Moves an unreadable store file and its companions to a dated name beside it, never over an
// earlier one, so nothing the player had is lost.
bool moveAside(const std::string& file) {
    const char* companions[] = {"-wal", "-shm", "-journal"};
    const std::string base = file + ".broken-" + timeStamp();
    std::string target = base;
    for (int n = 2;; ++n) {
        bool taken = pathExists(target);
        for (const char* suffix : companions) taken = taken || pathExists(target + suffix);
        if (!taken) break;
        target = base + "-" + std::to_string(n);
    }
    std::error_code error;
    fs::rename(file, target, error);
    if (error) {
        logStore("could not move the unreadable store file aside: " + error.message());
        return false;
    }
    for (const char* suffix : companions) {
        if (!pathExists(file + suffix)) continue;
        fs::rename(file + suffix, target + suffix, error);
        if (error) {
            // A leftover log would be replayed into the fresh file, so this counts as a failure.
            logStore("could not move " + file + suffix + " aside: " + error.message());
            return false;
        }
    }
    logStore("moved the unreadable store file to " + target);
    return true;
}

// Reads the values of a save that cannot be read where it lies: SQLite needs to write beside a
// file to read its log, so a copy (with the log) is read in a temporary folder instead.
bool readThroughCopy(const std::string& file, SqliteStore::Values* values) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "bingo-read-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
        logStore("no temporary folder to read the save in");
        return false;
    }
    const fs::path copy = fs::path(pattern) / "bingo.db";
    bool ok = fs::copy_file(file, copy, error);
    if (ok && pathExists(file + "-wal")) ok = fs::copy_file(file + "-wal", copy.string() + "-wal", error);
    if (ok) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        ok = rc == SQLITE_OK && quickCheck(db, &rc) && loadValues(db, values, &rc);
        if (!ok) logStore(std::string("reading a copy of the save failed: ") + sqlite3_errstr(rc));
        sqlite3_close_v2(db);
    } else {
        logStore("copying the save to read it failed: " + error.message());
    }
    fs::remove_all(pattern, error);
    return ok;
}

std::unique_ptr<Store> memoryStoreWith(const SqliteStore::Values& values) {
    auto store = makeMemoryStore();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) store->setInt(key, *i);
        else if (const float* f = std::get_if<float>(&value)) store->setFloat(key, *f);
        else store->setString(key, std::get<std::string>(value));
    }
    return store;
}

}  // namespace

SqliteStore::Opening SqliteStore::open(const std::string& path) {
    Opening opening;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        logSqlite(db, "opening " + path);
        opening.outcome = failureOf(rc);
        closeUntouched(db);
        return opening;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Nothing is written before the file has passed its check and been read.
    if (!quickCheck(db, &rc) || !loadValues(db, &opening.values, &rc)) {
        logStore("reading " + path + " failed: " + sqlite3_errstr(rc));
        opening.outcome = failureOf(rc);
        closeUntouched(db);
        return opening;
    }
    opening.read = true;
    if (!prepareForWriting(db, &rc)) {
        opening.outcome = failureOf(rc);
        closeUntouched(db);
        return opening;
    }

    Statements statements;
    const std::pair<sqlite3_stmt**, const char*> sources[] = {
        {&statements.upsert, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)"},
        {&statements.begin, "BEGIN IMMEDIATE"},
        {&statements.commit, "COMMIT"},
        {&statements.rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : sources) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) {
            logSqlite(db, std::string("preparing ") + sql);
            for (const auto& [made, unused] : sources) sqlite3_finalize(*made);
            opening.outcome = failureOf(rc);
            sqlite3_close_v2(db);
            return opening;
        }
    }
    opening.outcome = Outcome::opened;
    opening.store.reset(new SqliteStore(db, statements, std::move(opening.values)));
    return opening;
}

SqliteStore::SqliteStore(sqlite3* db, Statements statements, Values values)
    : Store(std::move(values)), db_(db), statements_(statements) {}

SqliteStore::~SqliteStore() {
    flushBeforeClose();
    sqlite3_finalize(statements_.upsert);
    sqlite3_finalize(statements_.begin);
    sqlite3_finalize(statements_.commit);
    sqlite3_finalize(statements_.rollback);
    sqlite3_close_v2(db_);
}

namespace {
void (*g_commitHook)() = nullptr;
}  // namespace

void setStoreCommitHook(void (*hook)()) { g_commitHook = hook; }

void SqliteStore::checkpoint() {
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) logSqlite(db_, "checkpointing the store");
    else if (g_commitHook) g_commitHook();
}

bool SqliteStore::persist(const Values& changes, std::string& reason) {
    // SQLite does not always keep the system's error number of a failed write, so it is read
    // straight after the failure, from a clean start.
    errno = 0;
    int rc = run(statements_.begin);
    for (auto change = changes.begin(); rc == SQLITE_DONE && change != changes.end(); ++change)
        rc = upsert(change->first, change->second);
    if (rc == SQLITE_DONE) rc = run(statements_.commit);
    if (rc == SQLITE_DONE) {
        if (g_commitHook) g_commitHook();
        return true;
    }

    const int error = errno;
    reason = reasonFor(rc, sqlite3_system_errno(db_) ? sqlite3_system_errno(db_) : error);
    logSqlite(db_, "writing " + std::to_string(changes.size()) + " values (" + changes.begin()->first.substr(0, 60) +
                       (changes.size() > 1 ? ", ...)" : ")"));
    // A failed statement may already have ended the transaction; SQLite then runs in autocommit.
    if (!sqlite3_get_autocommit(db_) && run(statements_.rollback) != SQLITE_DONE)
        logSqlite(db_, "rolling back a refused write");
    return false;
}

int SqliteStore::upsert(const std::string& key, const Value& value) {
    sqlite3_stmt* statement = statements_.upsert;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, kIntTag);
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, kFloatTag);
        sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(statement, 2, kStringTag);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

int SqliteStore::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

std::unique_ptr<Store> openSqliteStore(const std::string& dir, std::string* notice) {
    auto tell = [notice](const char* sentence) {
        if (notice) *notice = sentence;
    };
    if (notice) notice->clear();
    try {
        std::error_code error;
        if (dir.empty()) {
            logStore("no data folder was given");
            tell(kUnsavedNotice);
            return makeMemoryStore();
        }
        fs::create_directories(dir, error);
        if (error || !fs::is_directory(dir, error)) {
            logStore("the data folder " + dir + " cannot be used" + (error ? ": " + error.message() : ""));
            tell(kUnsavedNotice);
            return makeMemoryStore();
        }
        const std::string file = (fs::path(dir) / "bingo.db").string();

        bool foundBroken = false;
        const auto type = fs::symlink_status(file, error).type();
        if (type != fs::file_type::not_found && type != fs::file_type::regular &&
            type != fs::file_type::symlink) {
            logStore(file + " is not a file");
            if (!moveAside(file)) {
                tell(kBrokenUnsavedNotice);
                return makeMemoryStore();
            }
            foundBroken = true;
        }

        auto opening = SqliteStore::open(file);
        if (opening.outcome == SqliteStore::Outcome::broken) {
            if (!moveAside(file)) {
                tell(kBrokenUnsavedNotice);
                return makeMemoryStore();
            }
            foundBroken = true;
            opening = SqliteStore::open(file);
        }
        if (opening.outcome == SqliteStore::Outcome::opened) {
            if (foundBroken) tell(kBrokenNotice);
            return std::move(opening.store);
        }
        // A save that can be read but not written here is shown and played in memory.
        if (!opening.read && !foundBroken && pathExists(file) && readThroughCopy(file, &opening.values))
            logStore("read the save from a copy, since its folder cannot be written");
        logStore("progress will only be kept in memory");
        tell(foundBroken ? kBrokenUnsavedNotice : kUnsavedNotice);
        return memoryStoreWith(opening.values);
    } catch (const std::exception& e) {
        logStore(std::string("opening the store failed: ") + e.what());
    } catch (...) {
        logStore("opening the store failed");
    }
    tell(kUnsavedNotice);
    return makeMemoryStore();
}

}  // namespace platform
