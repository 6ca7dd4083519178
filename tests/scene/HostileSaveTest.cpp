// Saves edited by hand or damaged in one row: a value of the wrong type, a key that is not text,
// negative and huge counts, a "data" that is not the record. Each starts the menu (and a game)
// with the rest of the save as it was: one bad row never turns into a first run.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Keys.hpp"
#include "game/GameEvent.hpp"
#include "menu/MenuManager.hpp"
#include "menu/SelectCards.hpp"
#include "platform/services/AdService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

namespace {

namespace fs = std::filesystem;

// What a player's save holds before one row is spoiled.
void writeGoodSave(const std::string& dir) {
    std::string notice;
    auto store = platform::openSqliteStore(dir, &notice);
    ASSERT_EQ(notice, "");
    store->setString(data::keys::userName, "User name");
    for (const auto& [key, value] : std::map<std::string, int>{{"level", 7},
                                                               {"ticket", 57},
                                                               {"coin", 999},
                                                               {"trophy", 12},
                                                               {"score", 4321},
                                                               {"highScore", 0},
                                                               {"avatar", 5},
                                                               {"time", 120},
                                                               {"bingos", 1},
                                                               {"pryze", 1},
                                                               {"gift", 0},
                                                               {"gamemode", 1},
                                                               {"ticketnumebr", 1}})
        store->setInt(key, value);
    store->setFloat(data::keys::levelProgress, 0.4f);
    store->setString(data::keys::data, R"({"chal":[2]})");
}

void runSql(const std::string& dir, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/bingo.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

struct Shown {
    int level, tickets, coins, trophies;
};

struct Case {
    const char* name;
    std::string sql;
    Shown shown;           // the counters of the menu, with the return bonus of this visit
    int storedScore;       // "score" as the menu leaves it
    std::vector<int> chal; // the patterns a challenge game started next requires
    bool told = false;     // a row could not be read, and the player is told so once
};

TEST(HostileSaveTest, OneBadRowReadsAsAbsentForItsKeyAloneAndTheRestOfTheSaveStands) {
    const std::vector<int> two = {2}, fallback = {1, 2, 3};
    const Shown intact{7, 57, 1099, 12};
    const Case cases[] = {
        {"an untouched save", "", intact, 4321, two},
        {"text in the level row", "UPDATE kv SET value = '7' WHERE key = 'level'", {0, 57, 1099, 12}, 4321, two, true},
        {"a float where the tickets are", "UPDATE kv SET value = 57.5 WHERE key = 'ticket'", {7, 0, 1099, 12}, 4321, two, true},
        {"a blob where the coins are", "UPDATE kv SET value = x'00ff' WHERE key = 'coin'", {7, 57, 100, 12}, 4321, two, true},
        {"no value in the trophy row", "UPDATE kv SET value = NULL WHERE key = 'trophy'", {7, 57, 1099, 0}, 4321, two, true},
        {"a type this game never wrote", "UPDATE kv SET type = 9 WHERE key = 'score'", intact, 0, two, true},
        {"a count past 32 bits", "UPDATE kv SET value = 4294967353 WHERE key = 'ticket'", {7, 0, 1099, 12}, 4321, two, true},
        {"the level tagged as a string", "UPDATE kv SET type = 2, value = '7' WHERE key = 'level'", {0, 57, 1099, 12},
         4321, two},
        {"a blob key spelling level", "INSERT INTO kv VALUES (CAST('level' AS BLOB), 0, 99)", intact, 4321, two, true},
        {"a blob key spelling coin", "INSERT INTO kv VALUES (x'636f696e', 0, -5)", intact, 4321, two, true},
        {"negative tickets", "UPDATE kv SET value = -1 WHERE key = 'ticket'", {7, 0, 1099, 12}, 4321, two},
        {"hostile negative coins", "UPDATE kv SET value = -2147483520 WHERE key = 'coin'", {7, 57, 100, 12}, 4321, two},
        {"the most negative level", "UPDATE kv SET value = -2147483648 WHERE key = 'level'", {0, 57, 1099, 12}, 4321,
         two},
        {"negative trophies", "UPDATE kv SET value = -40 WHERE key = 'trophy'", {7, 57, 1099, 0}, 4321, two},
        {"the largest coin count", "UPDATE kv SET value = 2147483647 WHERE key = 'coin'", {7, 57, INT_MAX, 12}, 4321,
         two},
        {"a data record cut short", R"(UPDATE kv SET value = '{"chal":[1,' WHERE key = 'data')", intact, 4321,
         fallback},
        {"a data record of the wrong shape", R"(UPDATE kv SET value = '{"chal":"2"}' WHERE key = 'data')", intact, 4321,
         fallback},
        {"a data row holding a number", "UPDATE kv SET type = 0, value = 5 WHERE key = 'data'", intact, 4321, fallback},
        // Bounded before anything is built from it: too long to be kept, too long or too deep to parse.
        {"a data record of 10 MB",
         R"(UPDATE kv SET value = '{"chal":[' || replace(hex(zeroblob(5000000)), '00', '1,') || '1]}' WHERE key = 'data')",
         intact, 4321, fallback, true},
        {"a data record of 100 KB",
         R"(UPDATE kv SET value = '{"chal":[' || replace(hex(zeroblob(25000)), '00', '1,') || '1]}' WHERE key = 'data')",
         intact, 4321, fallback},
        {"a data record nested 100 deep",
         R"(UPDATE kv SET value = '{"chal":[' || replace(hex(zeroblob(100)), '00', '[') || replace(hex(zeroblob(100)), '00', ']') || ']}' WHERE key = 'data')",
         intact, 4321, fallback},
        {"a statistics record cut short", R"(INSERT INTO kv VALUES ('stats', 2, '{"played":[[1,'))", intact, 4321, two},
        {"a game in play that is no record", "INSERT INTO kv VALUES ('statsgame', 2, '[1')", intact, 4321, two},
        {"a daily bonus day out of the week", "INSERT INTO kv VALUES ('dailyday', 0, -99)", intact, 4321, two},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = testing_support::makeTempDir("bingo-hostile");
        writeGoodSave(dir);
        if (!c.sql.empty()) runSql(dir, c.sql);
        {
            testing_support::EngineFixture f;
            std::string notice;
            auto store = platform::openSqliteStore(dir, &notice);
            EXPECT_EQ(notice, "") << "one bad row is not an unreadable save";
            EXPECT_EQ(!store->unreadable().empty(), c.told);
            platform::setPrefs(store.get());
            platform::offlineAds().behaviour().fillRate = 0;
            scenes::registerAll(*f.engine);
            f.engine->loadSceneNow(1);
            f.frames(2);
            menu::MenuManager* m = menu::MenuManager::menuManager;
            ASSERT_NE(m, nullptr);
            // Told on the first frame, before the menu writes anything over what could not be read.
            const platform::Object* toast = f.engine->findPath("SaveNotice/Toast/Text");
            ASSERT_NE(toast, nullptr);
            EXPECT_EQ(toast->activeInHierarchy() ? toast->get<platform::Text>()->text() : "",
                      c.told ? "Part of your progress could not be read" : "");
            m->TresurePanel();
            EXPECT_EQ(m->level_text->text(), std::to_string(c.shown.level + 1LL)) << "the level the player is on";
            EXPECT_EQ(m->ticket_text->text(), std::to_string(c.shown.tickets));
            EXPECT_EQ(m->coin_text->text(), std::to_string(c.shown.coins));
            EXPECT_EQ(m->trophy_text->text(), std::to_string(c.shown.trophies));
            EXPECT_EQ(store->getInt(data::keys::score), c.storedScore) << "the first-run values were not written";
            EXPECT_EQ(store->getString(data::keys::userName), "User name");
            EXPECT_FLOAT_EQ(store->getFloat(data::keys::levelProgress), 0.4f);

            // A negative count acts as none: an entry it cannot pay for is refused.
            m->FreeLevel();
            f.frames(1);
            m->freelevel_panel->get<menu::SelectCards>()->FreeMode();
            EXPECT_EQ(f.engine->pendingScene(), c.shown.tickets > 0 ? 3 : -1);
            f.frames(1);

            // The game scene starts from what is stored, whatever it is.
            store->setInt(data::keys::gamemode, 1);
            f.engine->loadSceneNow(2);
            f.frames(2);
            ASSERT_NE(game::GameEvent::instent, nullptr);
            EXPECT_EQ(game::GameEvent::instent->challenges, c.chal);
            EXPECT_GE(game::GameEvent::instent->gold, 0);
            f.engine.reset();
            platform::setPrefs(nullptr);
        }
        fs::remove_all(dir);
    }
}

// The menu's counters as the player sees them (the trophies in the treasure panel).
Shown shownCounters(menu::MenuManager& m) {
    m.TresurePanel();
    auto number = [](platform::Text* t) { return std::stoi(t->text()); };
    // The menu shows the level the player is on, one past the stored one.
    return {number(m.level_text) - 1, number(m.ticket_text), number(m.coin_text), number(m.trophy_text)};
}

// The next sentence the save notice shows, over whatever scene is on screen, or "".
std::string toastText(platform::Engine& e) {
    const platform::Object* o = e.findPath("SaveNotice/Toast/Text");
    return o && o->activeInHierarchy() ? o->get<platform::Text>()->text() : "";
}

// The bytes of the log another save left behind while it ran.
std::string logOfAnotherSave() {
    const std::string other = testing_support::makeTempDir("bingo-hostile-other");
    std::string bytes;
    {
        std::string notice;
        auto store = platform::openSqliteStore(other, &notice);
        store->setInt("level", 0);
        store->setInt("coin", 105);
        std::ifstream in(other + "/bingo.db-wal", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove_all(other);
    return bytes;
}

void writeBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(HostileSaveTest, AWholeSaveThatIsNotWhatTheGameWroteIsSetAsideAndTheRestKeptWithANotice) {
    const std::string foreignLog = logOfAnotherSave();
    ASSERT_GT(foreignLog.size(), 32u);
    const Shown intact{7, 57, 1099, 12}, firstRun{0, 3000, 300, 5};
    const std::string fresh = "Your saved game could not be read, so a fresh game was started.";
    const std::string stray =
        "A file beside your saved game did not belong to it and was set aside; your saved game is as it was.";
    struct WholeCase {
        const char* name;
        std::function<void(const std::string& dir)> spoil;
        Shown shown;
        std::string notice;
    };
    const WholeCase cases[] = {
        {"a save of zero bytes", [](const std::string& dir) { writeBytes(dir + "/bingo.db", ""); }, firstRun, fresh},
        {"a save without its table of values", [](const std::string& dir) { runSql(dir, "DROP TABLE kv"); }, firstRun,
         fresh},
        {"the log of another save beside it",
         [&](const std::string& dir) { writeBytes(dir + "/bingo.db-wal", foreignLog); }, intact, stray},
        {"a log of random bytes beside it",
         [](const std::string& dir) { writeBytes(dir + "/bingo.db-wal", std::string(5000, '\x5a')); }, intact, stray},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = testing_support::makeTempDir("bingo-hostile");
        writeGoodSave(dir);
        c.spoil(dir);
        {
            testing_support::EngineFixture f;
            std::string notice;
            auto store = platform::openSqliteStore(dir, &notice);
            EXPECT_EQ(notice, c.notice);
            platform::setPrefs(store.get());
            platform::offlineAds().behaviour().fillRate = 0;
            scenes::registerAll(*f.engine);
            f.engine->loadSceneNow(1);
            f.frames(2);
            ASSERT_NE(menu::MenuManager::menuManager, nullptr);
            const Shown shown = shownCounters(*menu::MenuManager::menuManager);
            EXPECT_EQ(std::vector<int>({shown.level, shown.tickets, shown.coins, shown.trophies}),
                      std::vector<int>({c.shown.level, c.shown.tickets, c.shown.coins, c.shown.trophies}));
            f.engine.reset();
            platform::setPrefs(nullptr);
        }
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            aside += entry.path().filename().string().find(".broken-") != std::string::npos ||
                     entry.path().filename().string().find("-wal.stray-") != std::string::npos;
        EXPECT_GE(aside, 1) << "what was found is kept beside the save";
        fs::remove_all(dir);
    }
}

TEST(HostileSaveTest, ATableThatRefusesEveryWriteFromTheFirstFrameIsAskedLessAndLessOften) {
    const std::string dir = testing_support::makeTempDir("bingo-hostile");
    writeGoodSave(dir);
    // Every write of the game now breaks a rule of the table.
    runSql(dir,
           "CREATE TABLE kv2 (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, extra NOT NULL) WITHOUT ROWID;"
           "INSERT INTO kv2 SELECT key, type, value, 0 FROM kv; DROP TABLE kv; ALTER TABLE kv2 RENAME TO kv;");
    {
        testing_support::EngineFixture f;
        std::string notice;
        auto store = platform::openSqliteStore(dir, &notice);
        EXPECT_EQ(notice, "");
        // The menu writes its return bonus before the first frame has been drawn.
        testing_support::openMenuOn(f, *store);
        f.frames(1);
        EXPECT_EQ(toastText(*f.engine), "Your progress could not be saved: the disk could not be written.");
        EXPECT_TRUE(store->hasPending());
        f.advance(120, 1.0f / 30);
        const int refused = testing_support::countLogLines(" values (");
        platform::Events::setRecording(false);
        // Two seconds, then twice as long each time up to 32: about eight attempts in two minutes.
        EXPECT_GE(refused, 4);
        EXPECT_LE(refused, 12) << "retried " << refused << " times in 120 s";
        EXPECT_EQ(shownCounters(*menu::MenuManager::menuManager).coins, 1099) << "the bonus stays in play";
        f.engine.reset();
        platform::setPrefs(nullptr);
    }
    fs::remove_all(dir);
}

}  // namespace
