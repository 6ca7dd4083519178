// Saves edited by hand or damaged in one row: a value of the wrong type, a key that is not text,
// negative and huge counts, a "data" that is not the record. Each starts the menu (and a game)
// with the rest of the save as it was: one bad row never turns into a first run.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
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
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

namespace {

namespace fs = std::filesystem;

// What a player's save holds before one row is spoiled.
void writeGoodSave(const std::string& dir) {
    // The store reports trouble through this string. Requiring it empty here keeps a bad starting
    // save from being blamed on the row spoiled later.
    std::string notice;
    // The store is local, so it is released when this function returns, before runSql opens the
    // same file on a connection of its own.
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
    // The list [2] differs from the fallback {1, 2, 3}, so the game scene shows whether this
    // record was read or replaced.
    store->setString(data::keys::data, R"({"chal":[2]})");
}

// Writes through SQLite directly and not through the store, because the store's typed setters
// could not produce these rows. A failing statement is reported with SQLite's message and its own
// text, so a mistyped case is not taken for a passing one.
void runSql(const std::string& dir, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/bingo.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
    // Freeing a null pointer is allowed here, so the successful path needs no branch.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Expected counters as numbers. The level is the stored one, and the test adds one before
// comparing it with the label.
struct Shown {
    int level, tickets, coins, trophies;
};

// One spoiled row and what must still be seen afterwards. An empty sql leaves the save as
// writeGoodSave made it.
struct Case {
    const char* name;
    std::string sql;
    Shown shown;           // the counters of the menu, with the return bonus of this visit
    int storedScore;       // "score" as the menu leaves it
    std::vector<int> chal; // the patterns a challenge game started next requires
};

TEST(HostileSaveTest, OneBadRowReadsAsAbsentForItsKeyAloneAndTheRestOfTheSaveStands) {
    const std::vector<int> two = {2}, fallback = {1, 2, 3};
    // Coins are the stored 999 plus the 100 paid for the visit. A coin row that reads as absent or
    // negative therefore shows 100, not 0.
    const Shown intact{7, 57, 1099, 12};
    // Expectations differ from the intact save only at the spoiled key. The ticket count
    // 4294967353 is 2^32 + 57: cut to 32 bits it would give 57, the untouched value, so the
    // expected 0 proves that it was refused and not truncated. The largest coin count must stay at
    // INT_MAX when the bonus of 100 is added, not wrap to a negative number.
    const Case cases[] = {
        {"an untouched save", "", intact, 4321, two},
        {"text in the level row", "UPDATE kv SET value = '7' WHERE key = 'level'", {0, 57, 1099, 12}, 4321, two},
        {"a float where the tickets are", "UPDATE kv SET value = 57.5 WHERE key = 'ticket'", {7, 0, 1099, 12}, 4321, two},
        {"a blob where the coins are", "UPDATE kv SET value = x'00ff' WHERE key = 'coin'", {7, 57, 100, 12}, 4321, two},
        {"no value in the trophy row", "UPDATE kv SET value = NULL WHERE key = 'trophy'", {7, 57, 1099, 0}, 4321, two},
        {"a type this game never wrote", "UPDATE kv SET type = 9 WHERE key = 'score'", intact, 0, two},
        {"a count past 32 bits", "UPDATE kv SET value = 4294967353 WHERE key = 'ticket'", {7, 0, 1099, 12}, 4321, two},
        {"the level tagged as a string", "UPDATE kv SET type = 2, value = '7' WHERE key = 'level'", {0, 57, 1099, 12},
         4321, two},
        {"a blob key spelling level", "INSERT INTO kv VALUES (CAST('level' AS BLOB), 0, 99)", intact, 4321, two},
        {"a blob key spelling coin", "INSERT INTO kv VALUES (x'636f696e', 0, -5)", intact, 4321, two},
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
        {"a statistics record cut short", R"(INSERT INTO kv VALUES ('stats', 2, '{"played":[[1,'))", intact, 4321, two},
        {"a game in play that is no record", "INSERT INTO kv VALUES ('statsgame', 2, '[1')", intact, 4321, two},
        {"a daily bonus day out of the week", "INSERT INTO kv VALUES ('dailyday', 0, -99)", intact, 4321, two},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps one case's damage out of the next.
        const std::string dir = testing_support::makeTempDir("bingo-hostile");
        writeGoodSave(dir);
        if (!c.sql.empty()) runSql(dir, c.sql);
        {
            // The fixture and the store live in this inner block, so both are gone before the
            // directory is removed.
            testing_support::EngineFixture f;
            std::string notice;
            auto store = platform::openSqliteStore(dir, &notice);
            EXPECT_EQ(notice, "") << "one bad row is not an unreadable save";
            // Points the global preferences at the file-backed store, which this block still owns.
            // They must be pointed away again before the store is destroyed.
            platform::setPrefs(store.get());
            platform::offlineAds().behaviour().fillRate = 0;
            scenes::registerAll(*f.engine);
            f.engine->loadSceneNow(1);
            f.frames(2);
            menu::MenuManager* m = menu::MenuManager::menuManager;
            ASSERT_NE(m, nullptr);
            m->TresurePanel();
            // The label counts from one: a stored 7 reads "8", and an absent or negative level
            // reads "1". Adding 1LL does the sum in a wider type, so it cannot overflow an int.
            EXPECT_EQ(m->level_text->text(), std::to_string(c.shown.level + 1LL)) << "the level the player is on";
            EXPECT_EQ(m->ticket_text->text(), std::to_string(c.shown.tickets));
            EXPECT_EQ(m->coin_text->text(), std::to_string(c.shown.coins));
            EXPECT_EQ(m->trophy_text->text(), std::to_string(c.shown.trophies));
            // The score is read from the store, not from a label. 4321 shows that the menu did not
            // start over, and 0 is expected only where the score row itself has an unknown type.
            EXPECT_EQ(store->getInt(data::keys::score), c.storedScore) << "the first-run values were not written";
            EXPECT_EQ(store->getString(data::keys::userName), "User name");
            EXPECT_FLOAT_EQ(store->getFloat(data::keys::levelProgress), 0.4f);

            // A negative count acts as none: an entry it cannot pay for is refused.
            m->FreeLevel();
            f.frames(1);
            m->freelevel_panel->get<menu::SelectCards>()->FreeMode();
            // Scene 3 is the transition into a game, and -1 means that no load is pending. Cases
            // whose tickets read as 0 must stay in the menu.
            EXPECT_EQ(f.engine->pendingScene(), c.shown.tickets > 0 ? 3 : -1);
            f.frames(1);

            // The game scene starts from what is stored, whatever it is.
            store->setInt(data::keys::gamemode, 1);
            f.engine->loadSceneNow(2);
            f.frames(2);
            ASSERT_NE(game::GameEvent::instent, nullptr);
            // A readable record gives {2}. A cut, misshapen or numeric one gives {1, 2, 3}, so the
            // challenge still has patterns to require.
            EXPECT_EQ(game::GameEvent::instent->challenges, c.chal);
            EXPECT_GE(game::GameEvent::instent->gold, 0);
            // The engine goes first and the preferences are cleared next. The store was declared
            // after the fixture and is destroyed before it, so neither may still refer to it at
            // the end of the block.
            f.engine.reset();
            platform::setPrefs(nullptr);
        }
        fs::remove_all(dir);
    }
}

}  // namespace
