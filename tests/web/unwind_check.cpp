// The browser build unwinds C++ exceptions only through the code that can carry one to a catch (the
// store and the records kept in it). This program, built and linked the way the game is, checks the
// two catches: every allocation of opening the store fails in turn, once each, and a record is saved
// to a store whose disk write throws. Each exception must be caught and everything allocated on the
// way freed: a frame whose destructors were skipped leaves its allocations behind. Run by node.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataCenter.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"

namespace {
long g_live = 0;        // blocks from operator new not yet deleted
long g_countdown = 0;   // the allocation that fails, counted from 1; 0 for none
bool g_failed = false;  // whether that allocation came
}  // namespace

void* operator new(std::size_t size) {
    if (g_countdown > 0 && --g_countdown == 0) {
        g_failed = true;
        throw std::bad_alloc();
    }
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    ++g_live;
    return block;
}
void operator delete(void* block) noexcept {
    if (!block) return;
    --g_live;
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace {

// Fails the first, then the second, ... allocation of step until it runs with none failing. What
// step returns (a store it opened) is closed once the failures are off: a destructor runs without
// them, since one that allocates cannot throw. Each failing allocation is tried twice and only the
// second run is counted, so that what a first failure makes once for good (a static) is not taken
// for a leak. Returns whether nothing was left behind and the game caught some of the failures.
template <typename Step>
bool everyAllocationFails(const char* name, Step step) {
    long caughtByGame = 0, escaped = 0, leaks = 0, n = 1;
    for (;; ++n) {
        long before = 0;
        bool threw = false;
        for (int attempt = 0; attempt < 2; ++attempt) {
            before = g_live;
            g_failed = false;
            g_countdown = n;
            threw = false;
            std::unique_ptr<platform::Store> kept;
            try {
                kept = step();
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            g_countdown = 0;
            kept.reset();
        }
        if (g_live != before) {
            ++leaks;
            std::printf("%s: with allocation %ld failing, %ld blocks were left behind\n", name, n, g_live - before);
        }
        if (!g_failed) break;
        if (threw)
            ++escaped;
        else
            ++caughtByGame;
    }
    std::printf(
        "%s: %ld allocations, each failed once: %ld caught by the game, %ld outside its try blocks, "
        "%ld runs leaked\n",
        name, n - 1, caughtByGame, escaped, leaks);
    return leaks == 0 && caughtByGame > 0;
}

// A store whose disk write throws once it has gone: the exception crosses the store's group
// bookkeeping and the record's JSON on its way to the record's catch.
class DiskGoneStore final : public platform::Store {
public:
    bool gone = false;

protected:
    bool persist(const Values&, std::string&) override {
        if (gone) throw std::runtime_error("the disk went away");
        return true;
    }
};

// Saves the record twice to a store whose disk has gone (the first may make statics for good) and
// returns the blocks the second save left behind; an exception the game did not catch aborts.
long leftBehindBySaveToGoneDisk(const data::DataCenter& record) {
    DiskGoneStore disk;
    platform::setPrefs(&disk);
    data::DataCenter::saveData(record);
    disk.gone = true;
    data::DataCenter::saveData(data::DataCenter{std::vector<int32_t>{1}});
    const long before = g_live;
    data::DataCenter::saveData(data::DataCenter{std::vector<int32_t>{2}});
    platform::setPrefs(nullptr);
    return g_live - before;
}

}  // namespace

int main() {
    platform::setLogEcho(false);
    const std::string dir = "/unwind-check", other = "/unwind-open";
    const data::DataCenter record{std::vector<int32_t>{4, 8, 15}};
    std::string notice;
    // Once without failures, so that what stays for the whole run (the log's statics, the save
    // file, the record's key) is made before counting starts.
    auto store = platform::openSqliteStore(dir, &notice);
    platform::setPrefs(store.get());
    data::DataCenter::saveData(record);
    (void)data::DataCenter::LoadData();
    (void)platform::openSqliteStore(other, &notice);

    bool ok = everyAllocationFails("opening the store", [&] { return platform::openSqliteStore(other, &notice); });
    const long leaks = leftBehindBySaveToGoneDisk(record);
    std::printf("saving the challenge record to a store whose disk write throws: caught, %ld blocks left behind\n",
                leaks);
    ok = ok && leaks == 0;

    // The store still works afterwards: a save lands and a fresh open reads it back.
    platform::setPrefs(store.get());
    data::DataCenter::saveData(data::DataCenter{std::vector<int32_t>{16, 23, 42}});
    platform::setPrefs(nullptr);
    store.reset();
    auto reopened = platform::openSqliteStore(dir, &notice);
    platform::setPrefs(reopened.get());
    const auto back = data::DataCenter::LoadData().chal;
    const bool readBack = back && *back == std::vector<int32_t>{16, 23, 42};
    std::printf("a save after the failures reads back from the file: %s\n", readBack ? "yes" : "no");
    platform::setPrefs(nullptr);
    std::printf(ok && readBack ? "unwinding: passed\n" : "unwinding: FAILED\n");
    return ok && readBack ? 0 : 1;
}
