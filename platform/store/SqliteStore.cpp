#include "platform/store/SqliteStore.hpp"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>
#include <utility>

#include "platform/core/Log.hpp"

#include <sys/stat.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBrokenNotice =
    "Your saved game could not be read, so a fresh game was started.";
constexpr const char* kUnsavedNotice =
    "Your progress cannot be saved on this device, so it will be lost when the game closes.";
constexpr const char* kRetryNotice =
    "Your progress cannot be saved on this device for now: the game keeps it in play and saves it as "
    "soon as the disk lets it.";
constexpr const char* kStrayLogNotice =
    "A file beside your saved game did not belong to it and was set aside; your saved game is as it was.";
constexpr const char* kRewrittenNotice =
    "Your saved game had gone missing from the disk, so it was written again from the game in play.";
constexpr const char* kBrokenUnsavedNotice =
    "Your saved game could not be read, so a fresh game was started, but it cannot be saved on "
    "this device and will be lost when the game closes.";

// The type column of a row; floats are kept as their 32-bit pattern so that every value, NaN
// payloads and negative zero included, comes back bit for bit.
enum TypeTag : int { kIntTag = 0, kFloatTag = 1, kStringTag = 2 };

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
// The page cache of the store's connection, in KiB (a negative size counts KiB, not pages).
constexpr const char* kPageCache = "PRAGMA cache_size = -256";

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

// Reads every row of the table into values; fills rc with SQLite's result. A file without the
// table is not a save (this game makes its files with the table in them). Keys whose rows cannot
// be read are added to unreadable.
bool loadValues(sqlite3* db, SqliteStore::Values* values, std::set<std::string>* unreadable, int* rc) {
    sqlite3_stmt* statement = nullptr;
    *rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'kv'",
                             -1, &statement, nullptr);
    if (*rc != SQLITE_OK) return false;
    *rc = sqlite3_step(statement);
    const bool present = *rc == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
    if (*rc == SQLITE_ROW) *rc = SQLITE_OK;
    sqlite3_finalize(statement);
    if (*rc != SQLITE_OK) return false;
    if (!present) {
        logStore("the store file holds no table of values");
        *rc = SQLITE_CORRUPT;
        return false;
    }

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
            unreadable->insert("");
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
        } else if (tag == kStringTag && storage == SQLITE_TEXT &&
                   static_cast<size_t>(sqlite3_column_bytes(statement, 2)) <= Store::kMaxValueBytes) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            const int size = sqlite3_column_bytes(statement, 2);
            (*values)[std::move(key)] = std::string(text ? text : "", text ? static_cast<size_t>(size) : 0);
        } else {
            // That key alone reads as absent; its row stays as it is until the game writes the key.
            logStore("skipped the stored value of \"" + key.substr(0, 100) +
                     "\": it is not of the type this game wrote, or longer than any value it writes");
            unreadable->insert(std::move(key));
        }
    }
    const bool ok = *rc == SQLITE_DONE;
    if (ok) *rc = SQLITE_OK;
    sqlite3_finalize(statement);
    return ok;
}

// The number this save was given when it was made, or 0 when it has none (a save of an older
// version of the game). Every commit writes it again, so a log holds it too.
sqlite3_int64 saveNumber(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_int64 id = 0;
    if (sqlite3_prepare_v2(db, "SELECT id FROM save", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        id = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return id;
}

// The save number of the main file alone, as it would read without its log.
sqlite3_int64 saveNumberWithoutLog(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_int64 id = 0;
    char* uri = sqlite3_mprintf("file:%s?immutable=1", file.c_str());
    if (uri && sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        id = saveNumber(db);
    sqlite3_free(uri);
    sqlite3_close_v2(db);
    return id;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// True when the log beside file plainly cannot be the log of that file: a header SQLite would
// refuse, or a page size other than the file's. An empty log, or none, is fine.
bool logLooksForeign(const std::string& file) {
    std::ifstream log(file + "-wal", std::ios::binary);
    if (!log) return false;
    unsigned char header[32] = {};
    log.read(reinterpret_cast<char*>(header), sizeof header);
    const std::streamsize got = log.gcount();
    if (got == 0) return false;
    if (got < 32) return true;
    const uint32_t magic = bigEndian32(header);
    if ((magic & 0xfffffffe) != 0x377f0682 || bigEndian32(header + 4) != 3007000) return true;
    // The header's checksum, computed as SQLite does: pairs of 32-bit words, in the byte order
    // the magic number names.
    const bool big = (magic & 1) != 0;
    auto word = [&](const unsigned char* p) {
        return big ? bigEndian32(p) : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    };
    uint32_t s1 = 0, s2 = 0;
    for (int i = 0; i < 24; i += 8) {
        s1 += word(header + i) + s2;
        s2 += word(header + i + 4) + s1;
    }
    if (s1 != bigEndian32(header + 24) || s2 != bigEndian32(header + 28)) return true;
    std::ifstream db(file, std::ios::binary);
    unsigned char dbHeader[18] = {};
    db.read(reinterpret_cast<char*>(dbHeader), sizeof dbHeader);
    if (db.gcount() == sizeof dbHeader) {
        const uint32_t pageSize = (uint32_t{dbHeader[16]} << 8) | dbHeader[17];
        if ((pageSize == 1 ? 65536u : pageSize) != bigEndian32(header + 8)) return true;
    }
    // Frames written under another header are not foreign: SQLite reads none of them, and a game
    // killed while starting a new round of its log leaves just that.
    return false;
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
        "CREATE TABLE IF NOT EXISTS save (id INTEGER NOT NULL, commits INTEGER NOT NULL);"
        "INSERT INTO save SELECT abs(random() >> 1) + 1, 0 WHERE NOT EXISTS (SELECT 1 FROM save);"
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

// Reads a save without writing beside it, when it has no log to replay: as an unchanging file,
// SQLite makes nothing beside it, which a file-size limit, a full disk or a folder that cannot be
// written would refuse.
bool readInPlace(const std::string& file, SqliteStore::Values* values, std::set<std::string>* unreadable) {
    std::error_code error;
    if (pathExists(file + "-wal") && fs::file_size(file + "-wal", error) != 0) return false;
    sqlite3* db = nullptr;
    char* uri = sqlite3_mprintf("file:%s?immutable=1", file.c_str());
    int rc = uri ? sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) : SQLITE_NOMEM;
    sqlite3_free(uri);
    const bool ok = rc == SQLITE_OK && quickCheck(db, &rc) && loadValues(db, values, unreadable, &rc);
    if (!ok) logStore(std::string("reading the save where it lies failed: ") + sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return ok;
}

// Reads the values of a save that cannot be read where it lies: SQLite needs to write beside a
// file to read its log, so a copy (with the log) is read in a temporary folder instead.
bool readThroughCopy(const std::string& file, SqliteStore::Values* values, std::set<std::string>* unreadable) {
    values->clear();
    unreadable->clear();
    if (readInPlace(file, values, unreadable)) return true;
    values->clear();
    unreadable->clear();
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "bingo-read-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
        logStore("no temporary folder to read the save in");
        return false;
    }
    const fs::path copy = fs::path(pattern) / "bingo.db";
    bool ok = fs::copy_file(file, copy, error);
    if (ok && pathExists(file + "-wal")) ok = fs::copy_file(file + "-wal", copy.string() + "-wal", error);
    // The copies are ours to open for writing, whatever the originals allow.
    for (const fs::path& made : {copy, fs::path(copy.string() + "-wal")})
        if (ok && pathExists(made.string())) fs::permissions(made, fs::perms::owner_read | fs::perms::owner_write, error);
    if (ok) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // In exclusive mode the index of the log is kept in memory, not in a file beside the copy.
        ok = rc == SQLITE_OK &&
             (rc = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr)) == SQLITE_OK &&
             quickCheck(db, &rc) && loadValues(db, values, unreadable, &rc);
        if (!ok) logStore(std::string("reading a copy of the save failed: ") + sqlite3_errstr(rc));
        sqlite3_close_v2(db);
    } else {
        logStore("copying the save to read it failed: " + error.message());
    }
    fs::remove_all(pattern, error);
    return ok;
}

// Moves a log (and its index) that does not belong to the save beside it out of the way, under a
// dated name, so that it is neither replayed into the save nor lost.
bool moveStrayLog(const std::string& file) {
    const std::string base = file + "-wal.stray-" + timeStamp();
    std::string target = base;
    for (int n = 2; pathExists(target) || pathExists(target + "-shm"); ++n) target = base + "-" + std::to_string(n);
    std::error_code error;
    fs::rename(file + "-wal", target, error);
    if (error) {
        logStore("could not move the stray log aside: " + error.message());
        return false;
    }
    if (pathExists(file + "-shm")) fs::rename(file + "-shm", target + "-shm", error);
    logStore("moved a log that did not belong to the save to " + target);
    return true;
}

// Makes a new save file at file with its tables in it: it is set up under another name and only
// then given its own, so a bingo.db without its table was never made by the game.
bool createFresh(const std::string& file, int* rc, int* systemError) {
    const std::string fresh = file + ".new";
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fresh + suffix, error);
    sqlite3* db = nullptr;
    *rc = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = *rc == SQLITE_OK;
    if (ok) {
        sqlite3_extended_result_codes(db, 1);
        ok = prepareForWriting(db, rc);
    }
    *systemError = db ? sqlite3_system_errno(db) : 0;
    // A clean close folds the log into the file and removes it.
    if (sqlite3_close(db) != SQLITE_OK) {
        sqlite3_close_v2(db);
        ok = false;
    }
    if (ok && pathExists(fresh + "-wal")) {
        logStore("the new save file kept its log");
        ok = false;
    }
    if (ok) {
        fs::rename(fresh, file, error);
        ok = !error;
        if (error) logStore("naming the new save file failed: " + error.message());
    }
    if (!ok) {
        if (*rc == SQLITE_OK) *rc = SQLITE_CANTOPEN;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fresh + suffix, error);
    }
    return ok;
}

}  // namespace

SqliteStore::Opening SqliteStore::open(const std::string& path) {
    Opening opening;
    int rc = SQLITE_OK;
    std::error_code error;
    if (!pathExists(path)) {
        // Nothing to read: a new save is made, tables and all, before it is opened.
        opening.read = true;
        int systemError = 0;
        if (!createFresh(path, &rc, &systemError)) {
            logStore("making a new save file at " + path + " failed: " + sqlite3_errstr(rc));
            opening.reason = reasonFor(rc, systemError);
            opening.outcome = failureOf(rc);
            if (opening.outcome == Outcome::broken) opening.outcome = Outcome::unusable;
            return opening;
        }
    } else if (fs::is_regular_file(path, error) && fs::file_size(path, error) == 0 && !error) {
        // The game never leaves an empty save behind: this one lost what it held.
        logStore(path + " is empty");
        opening.outcome = Outcome::broken;
        return opening;
    }
    // A log that cannot be this file's own is set aside before SQLite would replay it.
    if (logLooksForeign(path)) {
        logStore("the log beside " + path + " does not belong to it");
        if (!moveStrayLog(path)) return opening;
        opening.strayLog = true;
    }
    const sqlite3_int64 number = saveNumberWithoutLog(path);

    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        logSqlite(db, "opening " + path);
        opening.outcome = failureOf(rc);
        closeUntouched(db);
        return opening;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A save is a few pages: SQLite's default page cache (up to 2 MB) would only hold what the
    // check below reads once. Set before the check so the check's pages stay within it; should it
    // fail, the file is as readable as it was and the check says what is wrong with it.
    sqlite3_exec(db, kPageCache, nullptr, nullptr, nullptr);

    // Nothing is written before the file has passed its check and been read.
    opening.read = false;
    if (!quickCheck(db, &rc) || !loadValues(db, &opening.values, &opening.unreadable, &rc)) {
        logStore("reading " + path + " failed: " + sqlite3_errstr(rc));
        opening.reason = reasonFor(rc, sqlite3_system_errno(db));
        opening.outcome = failureOf(rc);
        opening.values.clear();
        opening.unreadable.clear();
        closeUntouched(db);
        return opening;
    }
    // Every commit writes the save's number again, so a log of this save reads with the same one;
    // a log left by another save replaces it (or the whole table) with its own.
    if (number != 0 && saveNumber(db) != number) {
        logStore("the log beside " + path + " was written by another save");
        closeUntouched(db);
        if (!moveStrayLog(path)) return opening;
        Opening again = open(path);
        again.strayLog = true;
        return again;
    }
    opening.read = true;
    if (!prepareForWriting(db, &rc)) {
        opening.reason = reasonFor(rc, sqlite3_system_errno(db));
        opening.outcome = failureOf(rc);
        if (opening.outcome == Outcome::broken) opening.outcome = Outcome::unusable;
        closeUntouched(db);
        return opening;
    }

    Statements statements;
    const std::pair<sqlite3_stmt**, const char*> sources[] = {
        {&statements.upsert, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)"},
        {&statements.begin, "BEGIN IMMEDIATE"},
        {&statements.commit, "COMMIT"},
        {&statements.rollback, "ROLLBACK"},
        {&statements.bump, "UPDATE save SET commits = commits + 1"},
    };
    for (const auto& [statement, sql] : sources) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) {
            logSqlite(db, std::string("preparing ") + sql);
            for (const auto& [made, unused] : sources) sqlite3_finalize(*made);
            opening.outcome = Outcome::unusable;
            sqlite3_close_v2(db);
            return opening;
        }
    }
    opening.outcome = Outcome::opened;
    opening.store.reset(new SqliteStore(path, db, statements, std::move(opening.values)));
    opening.store->markUnreadable(opening.unreadable);
    return opening;
}

std::unique_ptr<SqliteStore> SqliteStore::detached(const std::string& path, Values values,
                                                   std::set<std::string> unreadable) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, nullptr, {}, std::move(values)));
    store->markUnreadable(std::move(unreadable));
    return store;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db, Statements statements, Values values)
    : Store(std::move(values)), path_(std::move(path)), db_(db), statements_(statements) {
    if (db_) noteFiles();
}

SqliteStore::~SqliteStore() {
    flushBeforeClose();
    close(db_ && !stillOnDisk());
}

void SqliteStore::close(bool untouched) {
    sqlite3_finalize(statements_.upsert);
    sqlite3_finalize(statements_.begin);
    sqlite3_finalize(statements_.commit);
    sqlite3_finalize(statements_.rollback);
    sqlite3_finalize(statements_.bump);
    statements_ = {};
    // A file that is no longer the one on disk is let go without folding or removing anything
    // by name: the names may belong to other files by now.
    if (untouched) closeUntouched(db_);
    else sqlite3_close_v2(db_);
    db_ = nullptr;
    file_ = log_ = {};
}

namespace {
SqliteStore::FileId idOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino), true};
}
}  // namespace

void SqliteStore::noteFiles() {
    if (!file_.known) file_ = idOf(path_);
    if (!log_.known) log_ = idOf(path_ + "-wal");
}

bool SqliteStore::stillOnDisk() {
    auto same = [](const FileId& a, const FileId& b) { return a.known == b.known && a.device == b.device && a.inode == b.inode; };
    if (!file_.known || !same(file_, idOf(path_))) return false;
    // The log is made with the first commit and stays until the file is closed.
    return !log_.known || same(log_, idOf(path_ + "-wal"));
}

namespace {
void (*g_commitHook)() = nullptr;
}  // namespace

void setStoreCommitHook(void (*hook)()) { g_commitHook = hook; }

void SqliteStore::checkpoint() {
    if (!db_) return;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) logSqlite(db_, "checkpointing the store");
    else if (g_commitHook) g_commitHook();
}

int SqliteStore::writeAll(const Values& changes) {
    int rc = run(statements_.begin);
    if (rc == SQLITE_DONE) rc = run(statements_.bump);
    for (auto change = changes.begin(); rc == SQLITE_DONE && change != changes.end(); ++change)
        rc = upsert(change->first, change->second);
    if (rc == SQLITE_DONE) rc = run(statements_.commit);
    return rc;
}

bool SqliteStore::reattach(std::string& reason) {
    errno = 0;
    std::error_code error;
    fs::create_directories(fs::path(path_).parent_path(), error);
    Opening opening = open(path_);
    if (opening.outcome == Outcome::broken) {
        // Something that is not a save took its place: it is kept aside and the save made anew.
        if (moveAside(path_)) opening = open(path_);
    }
    if (opening.outcome != Outcome::opened) {
        reason = error                     ? "the save folder cannot be made again"
                 : opening.reason.empty() ? reasonFor(SQLITE_CANTOPEN, errno)
                                          : opening.reason;
        return false;
    }
    std::swap(db_, opening.store->db_);
    std::swap(statements_, opening.store->statements_);
    std::swap(file_, opening.store->file_);
    std::swap(log_, opening.store->log_);
    if (opening.strayLog) tell(kStrayLogNotice);
    // The whole game in play goes in, in one step: the file may be new, or may have missed writes.
    errno = 0;
    const int rc = writeAll(values());
    if (rc != SQLITE_DONE) {
        reason = reasonFor(rc, sqlite3_system_errno(db_) ? sqlite3_system_errno(db_) : errno);
        logSqlite(db_, "writing the whole save again");
        if (!sqlite3_get_autocommit(db_)) run(statements_.rollback);
        close(false);
        return false;
    }
    noteFiles();
    if (lost_) {
        lost_ = false;
        tell(kRewrittenNotice);
    }
    logStore("wrote the whole save to " + path_);
    if (g_commitHook) g_commitHook();
    return true;
}

bool SqliteStore::persist(const Values& changes, std::string& reason) {
    if (db_ && !stillOnDisk()) {
        // Deleted or replaced under the game: what it writes would reach no file anyone reads.
        logStore(path_ + " is no longer the file on disk; it is made again from the game in play");
        close(true);
        lost_ = true;
    }
    if (!db_) return reattach(reason);
    // SQLite does not always keep the system's error number of a failed write, so it is read
    // straight after the failure, from a clean start.
    errno = 0;
    const int rc = writeAll(changes);
    if (rc == SQLITE_DONE) {
        noteFiles();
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
            else if (opening.strayLog) tell(kStrayLogNotice);
            return std::move(opening.store);
        }
        // A save that can be read but not written here is shown and played in memory.
        if (!opening.read && !foundBroken && pathExists(file) &&
            readThroughCopy(file, &opening.values, &opening.unreadable)) {
            logStore("read the save without writing beside it, since nothing can be written there");
            opening.read = true;
        }
        if (opening.read) {
            // Read (or nothing to read): each later write tries the file again, and once the disk
            // lets it the whole game in play is written.
            logStore("progress is kept in memory until the save file can be written");
            tell(foundBroken ? kBrokenUnsavedNotice : kRetryNotice);
            return SqliteStore::detached(file, std::move(opening.values), std::move(opening.unreadable));
        }
        logStore("progress will only be kept in memory");
        tell(foundBroken ? kBrokenUnsavedNotice : kUnsavedNotice);
        return makeMemoryStore({}, {});
    } catch (const std::exception& e) {
        logStore(std::string("opening the store failed: ") + e.what());
    } catch (...) {
        logStore("opening the store failed");
    }
    tell(kUnsavedNotice);
    return makeMemoryStore();
}

}  // namespace platform
