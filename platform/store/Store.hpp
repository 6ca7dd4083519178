#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One stored value: a 32-bit int, a 32-bit float or a text.
using StoreValue = std::variant<int, float, std::string>;

// One stored value, as the driver and the tests list them.
struct StoreEntry {
    std::string key;
    StoreValue value;
};

// What becomes of writes that the disk refuses.
enum class Unsaved {
    // Results the player has earned: they stay in play, the player is told, and they are written
    // again (before anything written later) until they land.
    keep,
    // A purchase or a game entry: dropped whole, so that what could not be stored is not given.
    drop,
};

// The typed key-value store that keeps everything about the player that outlives a scene.
// Absent keys read as 0, 0.0f or "" so callers never need a default. The values live in memory;
// a backend (SQLite, or nothing for the memory store) writes each group of changes in one step.
// When the disk refuses, the store keeps or drops the group as asked, queues a sentence for the
// player, and writes whatever it kept again with the next write or retryPending().
class Store {
public:
    Store() = default;
    virtual ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // True when the key holds a value of any type.
    bool hasKey(const std::string& key) const;
    // The stored int, or 0 when the key is absent or holds another type.
    int getInt(const std::string& key) const;
    // The stored float, or 0.0f when the key is absent or holds another type.
    float getFloat(const std::string& key) const;
    // The stored string, or "" when the key is absent or holds another type.
    std::string getString(const std::string& key) const;
    // A count the player sees (coins, tickets, trophies, the level): the stored int, with a
    // negative one (a hand-edited save) read as 0.
    int getCount(const std::string& key) const;

    // Writes one value. Outside a group it is on disk when this returns true; false means the
    // disk refused it and it is kept in play to be written again (or, for a text longer than
    // kMaxValueBytes, that it was refused and nothing changed). Inside a group it joins the
    // group (false only when the group was already rolled back).
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);

    // Folds everything written so far into the main file.
    void save();

    // Opens a group of writes that land together or not at all; groups nest, and the outermost
    // decides, also what a refusal of the disk does to the group.
    void beginGroup(Unsaved ifRefused = Unsaved::keep);
    // Lands the writes of the outermost open group. False when they are not on disk: a level
    // rolled back, or the disk refused them (then they are kept or dropped as the group asked).
    bool commitGroup();
    // Drops every write of the outermost open group.
    void rollbackGroup();

    // Every stored value, sorted by key.
    std::vector<StoreEntry> entries() const;

    // True while values in play have not reached the disk.
    bool hasPending() const { return !pending_.empty(); }
    // Writes the values kept after a refusal again; true once nothing is pending.
    bool retryPending();
    // The next sentence for the player about saving ("Your progress could not be saved: ..."),
    // oldest first, or "" when there is none; each is handed out once.
    std::string takeNotice();
    // True while a sentence waits to be handed out.
    bool hasNotice() const { return !notices_.empty(); }
    // Why the disk last refused a write, in a few words ("there is no room left on the disk").
    const std::string& lastFailure() const { return lastFailure_; }
    // Keys whose stored rows could not be read; they read as absent until the game writes them.
    const std::set<std::string>& unreadable() const { return unreadable_; }

    // The most a single stored text may hold: a longer one is refused when written, and read as
    // unreadable when a save holds one.
    static constexpr size_t kMaxValueBytes = 1024 * 1024;

protected:
    using Values = std::map<std::string, StoreValue>;

    // Starts with the values a backend read from its file.
    explicit Store(Values values) : values_(std::move(values)) {}

    // Writes every change in one step, all or nothing. On a refusal returns false and fills
    // reason with a few words for the player.
    virtual bool persist(const Values& changes, std::string& reason) = 0;
    // Folds written values into the backend's main file, where it has one.
    virtual void checkpoint() {}
    // Writes what is still pending one last time; a backend's destructor calls it.
    void flushBeforeClose();
    // Every value in play, the ones not yet on disk included; a backend that has to write its
    // whole file again (a save that went missing) writes these.
    const Values& values() const { return values_; }
    // Queues a sentence for the player.
    void tell(const std::string& sentence);
    // Marks keys whose rows the backend could not read, and tells the player once.
    void markUnreadable(std::set<std::string> keys);

private:
    bool write(const std::string& key, StoreValue value);
    bool land(const Values& changes, Unsaved ifRefused);
    void undoGroup();

    Values values_;
    // Open groups; the outermost one decides.
    int depth_ = 0;
    Unsaved groupIfRefused_ = Unsaved::keep;
    // Set once the open group has been rolled back by an inner level.
    bool dropped_ = false;
    // The open group's writes, and the value each key had before the group first wrote it.
    Values group_;
    std::map<std::string, std::optional<StoreValue>> undo_;
    // Keys whose values in play the disk has refused so far.
    std::set<std::string> pending_;
    std::deque<std::string> notices_;
    std::string lastFailure_;
    std::set<std::string> unreadable_;
};

// Writes that belong together: committed by commit(), rolled back if the scope ends first.
class StoreGroup {
public:
    explicit StoreGroup(Store& store, Unsaved ifRefused = Unsaved::keep) : store_(store) {
        store_.beginGroup(ifRefused);
    }
    ~StoreGroup() {
        if (!done_) store_.rollbackGroup();
    }
    StoreGroup(const StoreGroup&) = delete;
    StoreGroup& operator=(const StoreGroup&) = delete;
    // Lands the group's writes; false when they are not on disk (see Store::commitGroup).
    bool commit() {
        if (done_) return false;
        done_ = true;
        return store_.commitGroup();
    }

private:
    Store& store_;
    bool done_ = false;
};

// A store held only in memory, for tests and for runs that must not touch the disk.
std::unique_ptr<Store> makeMemoryStore();
// A store held only in memory that starts with the given values; unreadable names keys whose rows
// could not be read where the values came from (the player is told once).
std::unique_ptr<Store> makeMemoryStore(std::map<std::string, StoreValue> values, std::set<std::string> unreadable);

// Opens (or creates) the SQLite store "bingo.db" in the folder dir. A file that cannot be opened
// or read is moved aside under a dated name and a fresh store is started; notice then says so.
// A save in a folder that cannot be written is read and played in memory, and notice says that
// changes cannot be kept. Returns an in-memory store, with a notice, when the folder itself
// cannot be used.
std::unique_ptr<Store> openSqliteStore(const std::string& dir, std::string* notice);

// The store the running game uses; scenes and components reach it through here.
Store& prefs();
// Sets the store prefs() returns; the caller keeps ownership.
void setPrefs(Store* store);

}  // namespace platform
