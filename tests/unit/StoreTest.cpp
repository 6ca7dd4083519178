/*
 * Checks the key-value store on two backends, in memory and in an SQLite file, then tries the file
 * against damage, folders that cannot be written, a full disk and a killed process. The shared
 * tests write through the Store interface, reopen the file so that reads come from disk, and
 * compare entries as text lines. The file tests set up a folder, take a snapshot of its bytes,
 * open the store and check what was moved aside, kept or refused. Tests that touch the disk work
 * in a fresh temporary folder and close a store before opening its file again. Two checks need a
 * second process: one gives up root, the other is a writer that gets killed.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.hpp"
#include "platform/store/Store.hpp"
#include "support/TestSupport.hpp"

// POSIX leaves this declaration to the program; posix_spawn needs it below to hand the writer the
// same environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::Store;
using platform::StoreEntry;
using Value = std::variant<int, float, std::string>;

// A fresh folder under /tmp, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() : path_(testing_support::makeTempDir("bingo-store")) {}
    // The error_code overload keeps a failed removal from throwing out of a destructor, which
    // would end the whole test run.
    ~TempDir() {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Binary mode keeps the bytes exact for comparison. A path that cannot be opened reads as an empty
// string, not as an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file under path (or path itself when it is a file) with its bytes.
std::map<std::string, std::string> contents(const fs::path& path) {
    std::map<std::string, std::string> files;
    if (fs::is_regular_file(path)) {
        // A single file goes under the empty name, so it still compares equal after it has been
        // moved to another name.
        files[""] = readFile(path);
        return files;
    }
    // Keys are relative to path, so a folder moved elsewhere gives the same map. An empty
    // subfolder leaves no entry.
    for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), path).string()] = readFile(entry.path());
    return files;
}

// True for "bingo.db.broken-YYYYMMDD-HHMMSS", with or without a "-N" that keeps names apart.
bool isDatedBrokenName(const std::string& name) {
    const std::string prefix = "bingo.db.broken-";
    const std::string shape = "dddddddd-dddddd";
    // The length check comes before the loop because the loop indexes the name up to prefix plus
    // shape, 16 + 15 = 31 characters.
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + shape.size()) return false;
    const auto digits = [](const std::string& text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        if (shape[i] == 'd' ? !digits(std::string(1, c)) : c != '-') return false;
    }
    // What follows the first 31 characters is either nothing or a dash with digits: "-2" passes,
    // while a lone "-" fails because digits() refuses empty text.
    const std::string rest = name.substr(prefix.size() + shape.size());
    return rest.empty() || (rest[0] == '-' && digits(rest.substr(1)));
}

// The names in dir of store files moved aside.
std::vector<std::string> brokenFiles(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (isDatedBrokenName(name)) names.push_back(name);
    }
    // Directory order is unspecified, so the names are sorted to give the same list on each run.
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<Store> openQuietly(const std::string& dir) {
    std::string notice;
    auto store = platform::openSqliteStore(dir, &notice);
    // An expectation, not an assertion: a notice marks the test as failed, but the caller still
    // gets the store.
    EXPECT_EQ(notice, "");
    return store;
}

void setValue(Store& store, const std::string& key, const Value& value) {
    // The type held by the variant picks the setter, so an int 0 and a float 0 are stored as
    // different types.
    if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    else store.setString(key, std::get<std::string>(value));
}

// Floats compare by their bits, so NaN and negative zero are checked exactly.
std::string describe(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return "float bits " + std::to_string(std::bit_cast<uint32_t>(*f));
    return "string \"" + std::get<std::string>(value) + "\"";
}

std::vector<std::string> describe(const std::vector<StoreEntry>& entries) {
    std::vector<std::string> lines;
    // Lines keep the order of the entries, so comparing two lists checks the order entries()
    // returns as well as keys, types and values.
    for (const auto& entry : entries) lines.push_back(entry.key + " = " + describe(entry.value));
    return lines;
}

// ---- the rules every store keeps ----

enum class Kind { memory, sqlite };

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages.
void PrintTo(Kind kind, std::ostream* out) { *out << (kind == Kind::memory ? "memory" : "sqlite"); }

// Each TEST_P on this fixture runs once per Kind, so a rule written here has to hold for both
// stores.
class StoreSemantics : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::memory) store_ = platform::makeMemoryStore();
        else store_ = openQuietly(dir_.path());
    }

    // Reopens the file, so what follows checks what is on disk; the memory store stays as it is.
    void reopen() {
        if (GetParam() == Kind::memory) return;
        // The old store is closed before the new one opens; assigning directly would open the file
        // a second time while the first store still held it.
        store_.reset();
        store_ = openQuietly(dir_.path());
    }

    Store& store() { return *store_; }

    // Members are destroyed in reverse order, so the store closes its file before dir_ removes the
    // folder. Keep dir_ declared first.
    TempDir dir_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreSemantics, ValuesKeepTheirTypeAndBitsAndAbsentKeysReadAsDefaults) {
    // Values that a careless round trip would change: the ends of the int range, a zero with a
    // sign, a NaN with a payload, a string with a NUL inside. The empty key must work like any
    // other.
    const std::vector<std::pair<std::string, Value>> table = {
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"int.zero", 0},
        {"float.negative-zero", -0.0f},
        {"float.signalling-nan", std::bit_cast<float>(0x7fa12345u)},
        {"float.smallest-denormal", std::bit_cast<float>(1u)},
        {"float.minus-infinity", -std::numeric_limits<float>::infinity()},
        {"float.third", 1.0f / 3.0f},
        {"string.empty", std::string()},
        {"string.inner-nul", std::string("a\0b", 3)},
        {"string.utf8", std::string("Isla \xc3\xb1 \xe2\x9c\x93")},
        {"string.long", std::string(100000, 'x')},
        {"", 7},
    };
    for (const auto& [key, value] : table) setValue(store(), key, value);
    reopen();

    std::vector<StoreEntry> expected;
    for (const auto& [key, value] : table) {
        SCOPED_TRACE("key \"" + key + "\"");
        EXPECT_TRUE(store().hasKey(key));
        // Each key is read as all three types. Only the stored type gives the value; "int.max"
        // read as a float gives 0 and as a string gives "", with no conversion.
        const int i = store().getInt(key);
        const float f = store().getFloat(key);
        const std::string s = store().getString(key);
        EXPECT_EQ(i, std::holds_alternative<int>(value) ? std::get<int>(value) : 0);
        EXPECT_EQ(std::bit_cast<uint32_t>(f),
                  std::bit_cast<uint32_t>(std::holds_alternative<float>(value) ? std::get<float>(value) : 0.0f));
        EXPECT_EQ(s, std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : "");
        expected.push_back({key, value});
    }
    // entries() is expected in key order, so the table is sorted the same way; the empty key comes
    // first.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    EXPECT_EQ(describe(store().entries()), describe(expected));

    EXPECT_FALSE(store().hasKey("missing"));
    EXPECT_EQ(store().getInt("missing"), 0);
    // Comparing bits demands positive zero, since negative zero would pass an ordinary comparison
    // with 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(store().getFloat("missing")), 0u);
    EXPECT_EQ(store().getString("missing"), "");
}

TEST_P(StoreSemantics, OverwriteKeepsOnlyTheLastValueAndItsType) {
    store().setInt("k", 1);
    store().setInt("k", 2);
    EXPECT_EQ(store().getInt("k"), 2);
    store().setFloat("k", 2.5f);
    // Setting a float replaces the int under the same key, so reading it as an int gives the
    // default, not 2.
    EXPECT_EQ(store().getInt("k"), 0);
    EXPECT_EQ(store().getFloat("k"), 2.5f);
    store().setString("k", "last");
    reopen();
    EXPECT_EQ(describe(store().entries()), std::vector<std::string>{"k = string \"last\""});
}

TEST_P(StoreSemantics, CommittedGroupLandsEveryWrite) {
    store().setInt("a", 1);
    store().beginGroup();
    store().setInt("a", 2);
    store().setString("b", "new");
    store().setFloat("c", 3.0f);
    EXPECT_EQ(store().getInt("a"), 2) << "a group's writes are read back before it lands";
    store().commitGroup();
    reopen();
    // Read after a reopen, so all three writes must be on disk. 3.0f has the bits 0x40400000,
    // which is 1077936128.
    EXPECT_EQ(describe(store().entries()),
              (std::vector<std::string>{"a = int 2", "b = string \"new\"", "c = float bits 1077936128"}));
}

TEST_P(StoreSemantics, RolledBackGroupRestoresEveryKeyAsItWas) {
    store().setInt("a", 1);
    store().setString("s", "old");
    const auto before = describe(store().entries());

    store().beginGroup();
    store().setInt("a", 2);
    // The second write to the same key matters: the rollback must return to 1, the value before
    // the group, not to 2, the value before the last write.
    store().setInt("a", 3);
    // This changes the type as well as the value, so the rollback has to bring back a string.
    store().setFloat("s", 1.5f);
    store().setInt("added", 5);
    store().rollbackGroup();
    EXPECT_EQ(describe(store().entries()), before);
    EXPECT_FALSE(store().hasKey("added"));

    {
        platform::StoreGroup group(store());
        store().setInt("a", 9);
    }
    EXPECT_EQ(describe(store().entries()), before) << "a group left without commit() is rolled back";

    store().setInt("after", 1);
    reopen();
    EXPECT_EQ(store().getInt("a"), 1);
    EXPECT_EQ(store().getString("s"), "old");
    EXPECT_FALSE(store().hasKey("added"));
    EXPECT_EQ(store().getInt("after"), 1) << "writes after a group land on their own again";
}

TEST_P(StoreSemantics, NestedGroupsLandOnlyWhenNoLevelRollsBack) {
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
        bool lands;
    };
    const Case cases[] = {
        {"both commit", true, true, true},
        {"outer rolls back after inner commit", true, false, false},
        {"inner rolls back, outer commits", false, true, false},
    };
    // The store is kept across the cases, so each round uses its own keys (x0, y0, z0, then x1,
    // y1, z1); otherwise a key landed by the first case would hide a failure in the next.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string x = "x" + std::to_string(round), y = "y" + std::to_string(round),
                          z = "z" + std::to_string(round);
        ++round;
        store().beginGroup();
        store().setInt(x, 1);
        store().beginGroup();
        store().setInt(y, 2);
        if (c.innerCommits) store().commitGroup();
        else store().rollbackGroup();
        // Written after the inner group has closed but while the outer one is open. When the inner
        // group rolled back, this write must be lost too, even though the outer group then
        // commits.
        store().setInt(z, 3);
        if (c.outerCommits) store().commitGroup();
        else store().rollbackGroup();
        reopen();
        EXPECT_EQ(store().hasKey(x), c.lands);
        EXPECT_EQ(store().hasKey(y), c.lands);
        EXPECT_EQ(store().hasKey(z), c.lands);
    }
    store().setInt("single", 1);
    reopen();
    EXPECT_EQ(store().getInt("single"), 1) << "every group was closed, so this write stands alone";
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreSemantics, testing::Values(Kind::memory, Kind::sqlite),
                         [](const testing::TestParamInfo<Kind>& info) {
                             // The returned text becomes the last part of the test name;
                             // GoogleTest allows only letters, digits and underscores there.
                             return info.param == Kind::memory ? "Memory" : "Sqlite";
                         });

TEST(Prefs, FallsBackToAWorkingStoreUntilOneIsSet) {
    // With no store set, prefs() still has to answer, so code that runs before the save is opened
    // can read and write.
    platform::setPrefs(nullptr);
    platform::prefs().setInt("early", 1);
    EXPECT_EQ(platform::prefs().getInt("early"), 1);

    auto mine = platform::makeMemoryStore();
    platform::setPrefs(mine.get());
    // What was written to the fallback store is not carried over into the store set later.
    EXPECT_FALSE(platform::prefs().hasKey("early"));
    platform::prefs().setInt("mine", 2);
    EXPECT_EQ(mine->getInt("mine"), 2);
    // setPrefs() was given a raw pointer, so it is cleared before mine is destroyed at the end of
    // the test.
    platform::setPrefs(nullptr);
}

// ---- the SQLite file ----

class SqliteStoreFile : public testing::Test {
public:
    std::string file() const { return dir_.path() + "/bingo.db"; }

    // A store file of several pages, closed cleanly so everything is in the main file.
    void writeRealStore() {
        auto store = openQuietly(dir_.path());
        // 300 values of 200 bytes make 60,000 bytes of text, enough for the file to reach well
        // past the 8192 bytes that the corrupted-page case overwrites.
        for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        store.reset();
        // SQLite folds its write-ahead log into the main file and deletes the log when the last
        // connection closes. Were it still there, cutting or overwriting the main file alone would
        // not damage the whole store.
        ASSERT_FALSE(fs::exists(file() + "-wal"));
    }

    TempDir dir_;
};

TEST_F(SqliteStoreFile, UnreadableFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(SqliteStoreFile&)> make;
        bool broken;
    };
    const Case cases[] = {
        {"random bytes",
         [](SqliteStoreFile& t) {
             std::mt19937 random(7);
             // The fixed seed gives the same bytes on each run, so a failure can be repeated.
             std::string bytes(4096, '\0');
             for (char& b : bytes) b = static_cast<char>(random());
             writeFile(t.file(), bytes);
         },
         true},
        {"a text file", [](SqliteStoreFile& t) { writeFile(t.file(), "{\"chal\":[1,2,3]}\n"); }, true},
        {"a truncated store",
         [](SqliteStoreFile& t) {
             t.writeRealStore();
             const std::string bytes = readFile(t.file());
             // The extra 123 bytes make the cut fall inside a page, not on a page boundary.
             writeFile(t.file(), bytes.substr(0, bytes.size() / 2 + 123));
         },
         true},
        {"a store with a corrupted page",
         [](SqliteStoreFile& t) {
             t.writeRealStore();
             std::string bytes = readFile(t.file());
             // Bytes 4096 to 8191 are replaced and the start of the file is left as it was, so the
             // SQLite header still looks right and the damage has to be found further in.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xa5');
             writeFile(t.file(), bytes);
         },
         true},
        {"a folder in its place",
         [](SqliteStoreFile& t) {
             fs::create_directory(t.file());
             writeFile(t.file() + "/keep", "player's things");
         },
         true},
        {"an empty file", [](SqliteStoreFile& t) { writeFile(t.file(), ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for each case, so a file moved aside by one case is not counted in
        // the next.
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        c.make(*this);
        // Taken before opening, as this is the state the moved file or folder must still have
        // afterwards.
        const auto original = contents(file());

        std::string notice;
        auto store = platform::openSqliteStore(dir_.path(), &notice);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->entries().empty());
        const auto moved = brokenFiles(dir_.path());
        if (c.broken) {
            EXPECT_FALSE(notice.empty());
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_TRUE(contents(dir_.path() + "/" + moved[0]) == original) << "moved file changed";
        } else {
            EXPECT_EQ(notice, "");
            EXPECT_TRUE(moved.empty());
        }

        store->setInt("fresh", 1);
        // Closing first makes the next line read the value back from the file, not from this
        // store.
        store.reset();
        EXPECT_EQ(openQuietly(dir_.path())->getInt("fresh"), 1) << "the fresh store is kept on disk";
    }
}

TEST_F(SqliteStoreFile, AFileMovedAsideIsNeverOverwrittenByALaterOne) {
    writeFile(file(), "first broken file");
    std::string notice;
    // The returned store is not kept, so it closes at the end of the statement and its file can be
    // replaced below.
    platform::openSqliteStore(dir_.path(), &notice);
    // The first open left a fresh store under this name; it is removed so that a second broken
    // file can take its place. Both opens can fall within the same second, when the dated names
    // alone would clash.
    fs::remove(file());
    writeFile(file(), "second broken file");
    platform::openSqliteStore(dir_.path(), &notice);

    std::vector<std::string> kept;
    for (const auto& name : brokenFiles(dir_.path())) kept.push_back(readFile(dir_.path() + "/" + name));
    // Sorted by content, since the order of the names does not matter here, only that both files
    // survive.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST_F(SqliteStoreFile, AFolderThatCannotBeMadeGivesAMemoryStoreAndANotice) {
    writeFile(dir_.path() + "/plain", "a file where the folder should go");
    std::string notice;
    // The parent of the wanted folder is a plain file, so creating it fails whatever rights the
    // user has, root included.
    auto store = platform::openSqliteStore(dir_.path() + "/plain/saves", &notice);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(notice.empty());
    store->setInt("coin", 300);
    EXPECT_EQ(store->getInt("coin"), 300);
    EXPECT_EQ(readFile(dir_.path() + "/plain"), "a file where the folder should go");
}

// Runs check as a player who may read the folder but not write it, and returns what it reported.
// Root may write anywhere, so a root test process checks from a child that has given that up.
std::string asReaderOf(const std::string& dir, const std::function<std::string()>& check) {
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Read and execute let the folder be listed and entered; without write permission no file can
    // be created, renamed or deleted in it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string report;
    if (geteuid() != 0) {
        report = check();
    } else {
        // The child has its own copy of memory, so its findings must come back through a pipe.
        // This is why check returns text: a failed expectation in the child would not reach this
        // process.
        int out[2];
        if (pipe(out) != 0) return "no pipe";
        const pid_t pid = fork();
        if (pid == 0) {
            close(out[0]);
            std::string r = "cannot give up root";
            // The group is given up before the user, because a process that is no longer root may
            // not change its group. Setting the real, effective and saved ids together leaves no
            // way back to root.
            if (setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0) r = check();
            if (write(out[1], r.data(), r.size()) < 0) _exit(2);
            // _exit ends the child here without running destructors or exit handlers, so it
            // neither removes the parent's folder nor goes on with the remaining tests.
            _exit(0);
        }
        // The parent must close its own write end, or the read loop below would never see the end
        // of the pipe.
        close(out[1]);
        char buffer[4096];
        for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(got));
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    // Write permission on the folder is enough to delete what is in it, so the files inside can
    // stay read-only.
    fs::permissions(dir, fs::perms::owner_all);
    return report;
}

TEST_F(SqliteStoreFile, ASaveInAFolderThatCannotBeWrittenIsShownAndSaysChangesCannotBeKept) {
    struct Case {
        const char* name;
        bool closedCleanly;
    };
    for (const Case c : {Case{"closed cleanly", true}, Case{"with its last writes still in the log", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        {
            auto store = openQuietly(dir_.path());
            store->setInt("level", 7);
            store->setInt("ticket", 57);
            store->setString("data", "{\"chal\":[2]}");
            if (c.closedCleanly) {
                store.reset();
            } else {
                // A copy taken while the game runs keeps the log beside the file.
                const std::string copy = dir_.path() + "/copy";
                fs::create_directory(copy);
                for (const char* name : {"bingo.db", "bingo.db-wal"})
                    fs::copy_file(dir_.path() + "/" + name, copy + "/" + name);
                // Closing folds the log into the main file and removes it, so the copies made
                // while the store was open are moved back over the result. That leaves the folder
                // as a game that stopped without closing would.
                store.reset();
                for (const char* name : {"bingo.db", "bingo.db-wal"})
                    fs::rename(copy + "/" + name, dir_.path() + "/" + name);
                // This removes an empty folder only, which it is once both copies have been moved
                // out.
                fs::remove(copy);
                ASSERT_TRUE(fs::exists(file() + "-wal"));
            }
        }
        const auto before = contents(dir_.path());
        const std::string report = asReaderOf(dir_.path(), [this] {
            std::string notice;
            auto store = platform::openSqliteStore(dir_.path(), &notice);
            std::string r;
            if (store->getInt("level") != 7 || store->getInt("ticket") != 57 || store->getString("data") != "{\"chal\":[2]}")
                r += "the saved progress is not shown; ";
            if (notice.find("cannot be saved") == std::string::npos) r += "no notice that changes cannot be kept; ";
            // The write has to be taken in memory, while the comparison after the child ends shows
            // that nothing reached the disk.
            store->setInt("ticket", 60);
            if (store->getInt("ticket") != 60) r += "the game cannot go on in memory; ";
            return r;
        });
        EXPECT_EQ(report, "");
        EXPECT_TRUE(contents(dir_.path()) == before) << "the save was changed";
    }
}

// Caps the size any file of this process may grow to, as a full disk would.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, and the store gets to handle it.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit capped = previous_;
        // Only the soft limit is lowered; the hard limit stays, so an ordinary user can raise the
        // soft one again in lift().
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() { lift(); }
    void lift() {
        // Tests lift the cap early and the destructor calls this again, so the second call must do
        // nothing.
        if (lifted_) return;
        lifted_ = true;
        // The limit goes back before the signal handler, so at no moment is the cap in force with
        // the deadly default action.
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
    bool lifted_ = false;
};

TEST_F(SqliteStoreFile, RefusedWritesAreKeptOrDroppedAsAskedToldOnceAndLandWhenWritingWorks) {
    auto store = openQuietly(dir_.path());
    store->setInt("coin", 300);
    const std::string big(48 * 1024, 'b');
    {
        FileSizeCap cap(256 * 1024);
        std::string refused;
        // 64 values of 48 KiB are 3 MiB against a cap of 256 KiB per file, so a refusal comes long
        // before the loop runs out. The loop stops at the first one and remembers its key.
        for (int i = 0; i < 64 && refused.empty(); ++i) {
            const std::string key = "big" + std::to_string(i);
            if (!store->setString(key, big)) refused = key;
        }
        ASSERT_FALSE(refused.empty()) << "the capped file never filled up";
        EXPECT_EQ(store->getString(refused), big) << "a refused result stays in play";
        EXPECT_TRUE(store->hasPending());
        EXPECT_EQ(store->takeNotice(), "Your progress could not be saved: there is no room left on the disk.");

        // A purchase the disk refuses is dropped whole, and told every time.
        store->beginGroup(platform::Unsaved::drop);
        // The group asked for drop, so after the failed commit coin is back at 300 and ticket does
        // not exist, while the big value refused earlier stays pending.
        store->setInt("coin", 270);
        store->setInt("ticket", 3);
        EXPECT_FALSE(store->commitGroup());
        EXPECT_EQ(store->getInt("coin"), 300);
        EXPECT_FALSE(store->hasKey("ticket"));
        EXPECT_EQ(store->takeNotice(), "Your progress could not be saved: there is no room left on the disk.");

        // Earned results are kept, behind what was refused before them; retrying tells nothing new.
        {
            // No mode is given here, and the default keeps the writes: commit() returns false, yet
            // coin reads 400 afterwards.
            platform::StoreGroup group(*store);
            store->setInt("coin", 400);
            store->setInt("gift", 1);
            EXPECT_FALSE(group.commit());
        }
        EXPECT_EQ(store->getInt("coin"), 400);
        // The cap still holds, so the retry fails; the player has already been told, so no second
        // notice appears.
        EXPECT_FALSE(store->retryPending());
        EXPECT_EQ(store->takeNotice(), "");
        cap.lift();
    }
    EXPECT_TRUE(store->retryPending());
    EXPECT_FALSE(store->hasPending());
    EXPECT_EQ(store->takeNotice(), "Your progress has been saved.");
    // Taking a notice clears it, so the good news is told once.
    EXPECT_EQ(store->takeNotice(), "");

    // What is still refused when the game closes is written then, if the disk lets it.
    {
        FileSizeCap cap(0);
        // The write is refused but kept in memory. Nothing retries it after the cap is lifted, so
        // only closing the store can bring it to disk.
        EXPECT_FALSE(store->setInt("late", 1));
        cap.lift();
    }
    // Taken while "late" is still pending; the reopened file must match this list, including that
    // key.
    const auto expected = describe(store->entries());
    store.reset();
    EXPECT_EQ(describe(openQuietly(dir_.path())->entries()), expected);
}

// ---- a writer killed at any moment ----

struct WriterRun {
    std::string output;
    // Stays false when the pipe or the program could not be started, so the caller's assertion
    // stops the test.
    bool killed = false;
};

// Starts the writer on dir, kills it after the given time and returns what it printed.
WriterRun runWriterFor(const std::string& dir, std::chrono::milliseconds life) {
    WriterRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The writer's standard output becomes the pipe. Both original ends are then closed in it, so
    // that its standard output is its one hold on the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const std::string helper = std::string(BINGO_TEST_HELPER_DIR) + "/store_writer";
    char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closed whether or not the start worked; while this end stays open, the final read loop could
    // not reach the end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        ADD_FAILURE() << "cannot start " << helper;
        return run;
    }

    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + life;
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The remaining time is cut to whole milliseconds, so a life of 0 skips reading and goes
        // straight to the kill.
        if (left.count() <= 0) break;
        pollfd ready{out[0], POLLIN, 0};
        // A timeout or an interrupted wait goes round again, and the deadline check above decides
        // whether to stop.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) open = false;
        else run.output.append(buffer, static_cast<size_t>(got));
    }
    // SIGKILL cannot be caught, so the writer gets no chance to close its store or finish a group.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A writer that had already ended by itself reports an exit or another signal, so killed stays
    // false and the test does not mistake it for a kill.
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // Lines printed between the last read and the kill are still in the pipe. They count as
    // acknowledged too, so they are collected before closing.
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    return run;
}

// The last number the writer printed in full.
int lastAcknowledged(const std::string& output) {
    // A last line without its newline may be cut short, so it is left out: "12\n13\n1" gives 13.
    // With no newline at all, rfind() returns npos, adding 1 wraps to 0, and the result is 0.
    std::istringstream lines(output.substr(0, output.rfind('\n') + 1));
    int last = 0;
    for (std::string line; std::getline(lines, line);) last = std::stoi(line);
    return last;
}

TEST(StoreDurability, AWriterKilledAtAnyMomentLosesNoAcknowledgedGroupAndTearsNone) {
    // One folder serves all rounds, so each writer opens what the killed one before it left
    // behind.
    TempDir dir;
    std::mt19937 random(20261223);
    // One round in four ends while the writer is still starting up and opening the file.
    std::uniform_int_distribution<int> earlyMs(0, 20), lifeMs(0, 250);
    int acknowledged = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const WriterRun run = runWriterFor(dir.path(), std::chrono::milliseconds(round % 4 == 0 ? earlyMs(random) : lifeMs(random)));
        ASSERT_TRUE(run.killed) << "the writer stopped by itself";
        // The maximum is kept because a round killed before the writer printed anything gives 0,
        // and earlier acknowledged groups must still be there.
        acknowledged = std::max(acknowledged, lastAcknowledged(run.output));

        std::string notice;
        auto store = platform::openSqliteStore(dir.path(), &notice);
        ASSERT_EQ(notice, "");
        const int g = store->getInt("g");
        // The same number is expected under g, a, b and c, each in its own type; a mismatch means
        // that part of a group landed without the rest.
        EXPECT_EQ(store->getInt("a"), g);
        EXPECT_EQ(store->getFloat("b"), static_cast<float>(g));
        EXPECT_EQ(store->getString("c"), g == 0 ? "" : std::to_string(g));
        const int solo = store->getInt("solo");
        // solo may lag by one: with g at 5, both 5 and 4 are accepted, as a kill can fall between
        // the two writes.
        EXPECT_TRUE(solo == g || solo == g - 1) << "g " << g << ", solo " << solo;
        ASSERT_GE(solo, acknowledged) << "a group the writer had reported is missing";
    }
    // Without this the test would also pass if each writer were killed before its first write,
    // having checked nothing.
    EXPECT_GT(acknowledged, 0) << "the writer never got to write";
    EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

}  // namespace

namespace {
// The hook is given as a plain function that carries no state, so the count lives outside the test
// and is reset there.
int g_flushes = 0;
void countFlush() { ++g_flushes; }
}  // namespace

TEST_F(SqliteStoreFile, EveryLandedGroupCallsTheFlushHookAndARolledBackOneDoesNot) {
    // The browser copies the save folder to IndexedDB on this hook.
    auto store = openQuietly(dir_.path());
    // Set after the store is open, so whatever opening writes is not counted.
    platform::setStoreCommitHook(countFlush);
    g_flushes = 0;
    store->setInt("alone", 1);
    EXPECT_EQ(g_flushes, 1) << "a write outside a group lands on its own";
    {
        platform::StoreGroup group(*store, platform::Unsaved::drop);
        store->setInt("won", 1);
        store->setInt("tickets", 14);
        EXPECT_EQ(g_flushes, 1) << "nothing lands before the group does";
        EXPECT_TRUE(group.commit());
    }
    // The count goes from 1 to 2: the two writes of the group cause one call, not two.
    EXPECT_EQ(g_flushes, 2);
    {
        platform::StoreGroup group(*store, platform::Unsaved::drop);
        // The group ends without commit(), so its destructor rolls this write back and the count
        // stays at 2.
        store->setInt("left", 1);
    }
    EXPECT_EQ(g_flushes, 2) << "a rolled-back group writes nothing to copy";
    // The hook is set for the whole process, not for this store, so it is removed to keep later
    // tests from calling it.
    platform::setStoreCommitHook(nullptr);
}
