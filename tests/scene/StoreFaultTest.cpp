// A disk that refuses writes at every point of a player's road: a first run, a free game entered
// and won, the prize wheel and a ticket purchase, on the real SQLite store. For every N the Nth
// write to the disk fails (alone, and as the start of a run of failures); after each road nothing
// on disk is torn, everything earned is on disk once writing works, a purchase or entry that could
// not be stored was not given, and the player was told on screen.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/GameEvent.hpp"
#include "menu/MenuManager.hpp"
#include "menu/SelectCards.hpp"
#include "menu/roulletSpin.hpp"
#include "menu/shopManager.hpp"
#include "platform/services/AdService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

namespace {

namespace fs = std::filesystem;

// SQLite's view of the disk, passed through to the real one except for the writes it is told to
// refuse. Installed once as the default, so the store under test uses it without knowing.
class FailingDisk {
public:
    static FailingDisk& install() {
        static FailingDisk disk;
        return disk;
    }
    // From now on, writes number first to first + count - 1 (counting from 1) fail.
    void arm(int first, int count) {
        armed_ = true;
        writes_ = 0;
        first_ = first;
        count_ = count;
        injected_ = false;
    }
    void disarm() { armed_ = false; }
    // True when a write was refused since arm().
    bool injected() const { return injected_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    FailingDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "failing-disk";
        vfs_.pNext = nullptr;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);

        methods_.iVersion = 3;
        methods_.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), b, n, at);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            return refuse() ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), b, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return refuse() ? SQLITE_IOERR_TRUNCATE : real(f)->pMethods->xTruncate(real(f), size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            return refuse() ? SQLITE_IOERR_FSYNC : real(f)->pMethods->xSync(real(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        methods_.xLock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); };
        methods_.xUnlock = [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int drop) { return real(f)->pMethods->xShmUnmap(real(f), drop); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), at, n, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), at, p);
        };
    }

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FailingDisk& disk = install();
        auto* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->real->pMethods = nullptr;
        const int rc = disk.real_->xOpen(disk.real_, name, f->real, flags, outFlags);
        f->base.pMethods = f->real->pMethods ? &disk.methods_ : nullptr;
        return rc;
    }

    static bool refuse() {
        FailingDisk& disk = install();
        if (!disk.armed_) return false;
        ++disk.writes_;
        if (disk.writes_ < disk.first_ || disk.writes_ >= disk.first_ + disk.count_) return false;
        disk.injected_ = true;
        return true;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    bool armed_ = false;
    int writes_ = 0, first_ = 0, count_ = 0;
    bool injected_ = false;
};

// The rows of the store file as a second reader sees them, straight from the disk.
std::map<std::string, std::string> onDisk(const std::string& dir) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // The plain file system, so that reading never counts as a write.
    if (sqlite3_open_v2((dir + "/bingo.db").c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) {
                const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                rows[k ? k : ""] = v ? v : "";
            }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

// Which groups of the road a snapshot of the disk holds, or what it holds in part.
std::string tornGroup(const std::map<std::string, std::string>& d) {
    auto has = [&](const char* k) { return d.count(k) > 0; };
    auto num = [&](const char* k) { return has(k) ? std::stoll(d.at(k)) : -1; };
    const char* firstRun[] = {"userName", "level", "score", "highScore", "trophy", "avatar",
                              "ticket",   "coin",  "time",  "bingos",    "pryze"};
    int firstRunKeys = 0;
    for (const char* k : firstRun) firstRunKeys += has(k) ? 1 : 0;
    if (firstRunKeys == 0) return has("gamemode") || has("gift") ? "results on disk without the first-run values" : "";
    if (firstRunKeys != 11) return "the first-run values landed in part";

    // Each group of the road moves the tickets by its own amount.
    bool entered = false, won = false, bought = false;
    switch (num("ticket")) {
        case 3000: break;
        case 2999: entered = true; break;
        case 3003: entered = won = true; break;
        case 3006: entered = won = bought = true; break;
        default: return "tickets " + d.at("ticket");
    }
    if (entered != has("gamemode") || (entered && (num("bg") != 1 || num("ticketnumebr") != 1 || num("gamemode") != 0)))
        return "the entry's tickets without its choices";
    if (won != has("gift")) return "the win's tickets without its prize-wheel flag";
    if (won && num("score") != 10) return "the win without the score of its bingo";
    const bool trophy = num("trophy") == 6;
    if (trophy != (has("gift") && num("gift") == 0)) return "the trophy without clearing the prize-wheel flag";
    if (bought && !trophy) return "the purchase before the trophy it follows";
    const long long bonus = num("coin") - (300 + (won ? 28 : 0) - (bought ? 30 : 0));
    if (bonus != 0 && bonus != 100) return "coins " + d.at("coin");
    if ((bonus == 100 && !won) || (bought && bonus != 100) || (trophy && bonus != 100))
        return "coins " + d.at("coin") + " out of order with the other results";
    return "";
}

// One player's road with the Nth write failing; fills what the test checks.
struct Road {
    bool injected = false;
    bool told = false;
    std::vector<std::string> torn;
    std::map<std::string, std::string> finalDisk;
    std::map<std::string, int> finalStore;
    int entryTries = 0, purchaseTries = 0;
    // Every sentence the save notice showed, in order.
    std::vector<std::string> notices;
    // Run on the save's folder once the won game's results are in (a player deleting it).
    std::function<void(const std::string& dir)> afterWin;
};

class Player {
public:
    explicit Player(Road& road) : road_(road) {}

    void play(FailingDisk& disk, int first, int count) {
        dir_ = testing_support::makeTempDir("bingo-fault");
        {
            testing_support::EngineFixture f;
            f_ = &f;
            std::string notice;
            auto store = platform::openSqliteStore(dir_, &notice);
            ASSERT_EQ(notice, "");
            platform::setPrefs(store.get());
            platform::offlineAds().behaviour().fillRate = 0;
            scenes::registerAll(*f.engine);
            disk.arm(first, count);

            // A first run of the menu, with the volumes seeded a second in.
            f.engine->loadSceneNow(1);
            run(1.5);
            menu::MenuManager* m = menu::MenuManager::menuManager;
            ASSERT_NE(m, nullptr);

            // A free game with one card; an entry that could not be stored is pressed again.
            m->FreeLevel();
            run(0.1);
            auto* selector = m->freelevel_panel->get<menu::SelectCards>();
            while (f.engine->activeScene() == 1 && road_.entryTries < 10) {
                ++road_.entryTries;
                selector->FreeMode();
                run(0.2);
            }
            ASSERT_EQ(f.engine->activeScene(), 3);
            run(4.2);
            ASSERT_EQ(f.engine->activeScene(), 2);

            // The first bingo wins; its coins fly in, then home.
            game::GameEvent* ge = game::GameEvent::instent;
            ASSERT_NE(ge, nullptr);
            ge->Bingo(0);
            run(4.5);
            EXPECT_TRUE(ge->winingPanel->activeInHierarchy()) << "the win shows whatever the disk says";
            if (road_.afterWin) road_.afterWin(dir_);
            ge->Home();
            run(0.1);
            ASSERT_EQ(f.engine->activeScene(), 1);

            // The prize wheel opens 2 s into the menu; one spin gives a trophy.
            run(2.2);
            m = menu::MenuManager::menuManager;
            ASSERT_TRUE(m->wheel_panel->activeInHierarchy());
            f.engine->findPath("WheelPanel/Wheel")->get<menu::roulletSpin>()->Spin();
            run(4.0);

            // Three tickets for 30 coins; a purchase that was not given is bought again.
            m->Shop_Panel();
            auto* shop = m->shop_panel->get<menu::shopManager>();
            const int tickets = store->getInt(data::keys::ticket);
            while (store->getInt(data::keys::ticket) == tickets && road_.purchaseTries < 10) {
                ++road_.purchaseTries;
                shop->TicketBuy(30);
                run(0.2);
            }

            // Writing works again: whatever is still held is written.
            road_.injected = disk.injected();
            disk.disarm();
            run(6.0);
            for (const char* k : {"ticket", "coin", "trophy", "gift", "score", "level"}) road_.finalStore[k] = store->getInt(k);
            road_.finalDisk = onDisk(dir_);
            f.engine.reset();
            platform::setPrefs(nullptr);
        }
        fs::remove_all(dir_);
    }

private:
    // Runs the game for some seconds, watching the screen and the disk after every frame.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 30 + 0.5); i < n; ++i) {
            f_->engine->step(1.0f / 30);
            if (const platform::Object* o = f_->engine->findPath("SaveNotice/Toast/Text"))
                if (o->activeInHierarchy())
                    if (const auto* t = o->get<platform::Text>()) {
                        road_.told = road_.told || t->text().rfind("Your progress could not be saved: ", 0) == 0;
                        if (road_.notices.empty() || road_.notices.back() != t->text()) road_.notices.push_back(t->text());
                    }
        }
        const std::string torn = tornGroup(onDisk(dir_));
        if (!torn.empty()) road_.torn.push_back(torn);
    }

    Road& road_;
    testing_support::EngineFixture* f_ = nullptr;
    std::string dir_;
};

TEST(StoreFaultTest, EveryFailedWriteOfAWonGameAndAPurchaseIsToldRetriedAndTearsNothing) {
    FailingDisk& disk = FailingDisk::install();
    const std::map<std::string, int> earned = {{"ticket", 3006}, {"coin", 398}, {"trophy", 6},
                                               {"gift", 0},      {"score", 10}, {"level", 0}};
    int roads = 0, writes = 0;
    for (int burst : {1, 4}) {
        int n = 1;
        for (;; ++n, ++roads) {
            SCOPED_TRACE("writes " + std::to_string(n) + " to " + std::to_string(n + burst - 1) + " fail");
            Road road;
            Player(road).play(disk, n, burst);
            if (HasFatalFailure()) return;
            EXPECT_TRUE(road.torn.empty()) << road.torn.front();
            EXPECT_EQ(road.finalStore, earned) << "what the player holds";
            std::map<std::string, int> stored;
            for (const auto& [key, value] : earned)
                stored[key] = road.finalDisk.count(key) ? std::stoi(road.finalDisk.at(key)) : -1;
            EXPECT_EQ(stored, earned) << "what is on disk once writing works";
            if (road.injected) EXPECT_TRUE(road.told) << "the player was not told";
            else EXPECT_FALSE(road.told);
            if (!road.injected) break;
        }
        EXPECT_GT(n, 10) << "the road wrote to the disk fewer times than expected";
        writes = n - 1;
    }
    std::printf("store faults: one road writes to the disk %d times; %d roads played with each write failing "
                "alone and as the first of four\n",
                writes, roads);
}

TEST(StoreFaultTest, ASaveFolderRemovedWhileTheGameRunsIsMadeAgainWithEverythingInPlayAndTheGameSaysSo) {
    FailingDisk& disk = FailingDisk::install();
    const std::map<std::string, int> earned = {{"ticket", 3006}, {"coin", 398}, {"trophy", 6},
                                               {"gift", 0},      {"score", 10}, {"level", 0}};
    for (const bool madeAgain : {false, true}) {
        SCOPED_TRACE(madeAgain ? "removed and made again" : "removed");
        Road road;
        road.afterWin = [madeAgain](const std::string& dir) {
            fs::remove_all(dir);
            if (madeAgain) fs::create_directory(dir);
        };
        Player(road).play(disk, 0, 0);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(road.torn.empty()) << road.torn.front();
        std::map<std::string, int> stored;
        for (const auto& [key, value] : earned)
            stored[key] = road.finalDisk.count(key) ? std::stoi(road.finalDisk.at(key)) : -1;
        EXPECT_EQ(stored, earned) << "everything in play is on disk again, the first run's values too";
        EXPECT_EQ(road.finalDisk.count("userName"), 1u);
        EXPECT_NE(std::find(road.notices.begin(), road.notices.end(),
                            "Your saved game had gone missing from the disk, so it was written again from the game in play."),
                  road.notices.end());
        EXPECT_FALSE(road.told) << "every write landed in the new file";
    }
}

TEST(StoreFaultTest, ADiskThatRefusesFromTheFirstWriteIsAskedLessAndLessOftenAsksBeforeQuittingAndSavesOnceItLets) {
    FailingDisk& disk = FailingDisk::install();
    const std::string dir = testing_support::makeTempDir("bingo-fault");
    {
        testing_support::EngineFixture f;
        disk.arm(1, 1 << 30);
        std::string notice;
        auto store = platform::openSqliteStore(dir, &notice);
        EXPECT_NE(notice.find("cannot be saved on this device"), std::string::npos) << notice;
        testing_support::openMenuOn(f, *store);
        f.advance(120, 1.0f / 30);
        const int refused = testing_support::countLogLines("making a new save file");
        EXPECT_GE(refused, 4);
        EXPECT_LE(refused, 12) << "the disk was asked " << refused << " times in 120 s";
        EXPECT_TRUE(store->hasPending());
        EXPECT_EQ(store->getInt(data::keys::ticket), 3000) << "the first run is played in memory";

        // Closing the window now would lose the first run: the game asks first, and keeps trying.
        platform::Object* question = f.engine->findPath("SaveNotice/QuitQuestion");
        ASSERT_NE(question, nullptr);
        EXPECT_FALSE(f.engine->askToQuit());
        EXPECT_TRUE(question->activeInHierarchy());
        EXPECT_EQ(f.engine->findPath("SaveNotice/QuitQuestion/Edge/Text")->get<platform::Text>()->text(),
                  "Your progress is not saved yet. Quit anyway?");
        f.engine->findPath("SaveNotice/QuitQuestion/Edge/NoButton")->get<platform::Button>()->press();
        f.frames(1);
        EXPECT_FALSE(question->activeInHierarchy());
        EXPECT_FALSE(f.engine->quitRequested());
        // The menu's own quit panel says the same.
        menu::MenuManager* m = menu::MenuManager::menuManager;
        ASSERT_NE(m, nullptr);
        m->onBack();
        EXPECT_EQ(m->quit_message->text(), "Your progress is not saved yet. Quit anyway?");
        m->QuitNo();
        EXPECT_FALSE(f.engine->askToQuit());

        disk.disarm();
        f.advance(40, 1.0f / 30);
        EXPECT_FALSE(store->hasPending());
        EXPECT_FALSE(question->activeInHierarchy()) << "nothing is left to ask about";
        EXPECT_TRUE(f.engine->askToQuit());
        const auto rows = onDisk(dir);
        EXPECT_EQ(rows.count("ticket") ? rows.at("ticket") : "", "3000");
        EXPECT_EQ(rows.count("coin") ? rows.at("coin") : "", "300");
        m->onBack();
        EXPECT_EQ(m->quit_message->text(), "Come back soon!");
        platform::Events::setRecording(false);
        f.engine.reset();
        platform::setPrefs(nullptr);
    }
    fs::remove_all(dir);
}

}  // namespace
