#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One stored value, as the driver and the tests list them.
struct StoreEntry {
    std::string key;
    std::variant<int, float, std::string> value;
};

// The typed key-value store that keeps everything about the player that outlives a scene.
// Absent keys read as 0, 0.0f or "" so callers never need a default.
class Store {
public:
    virtual ~Store() = default;

    // True when the key holds a value of any type.
    virtual bool hasKey(const std::string& key) const = 0;
    // The stored int, or 0 when the key is absent or holds another type.
    virtual int getInt(const std::string& key) const = 0;
    // The stored float, or 0.0f when the key is absent or holds another type.
    virtual float getFloat(const std::string& key) const = 0;
    // The stored string, or "" when the key is absent or holds another type.
    virtual std::string getString(const std::string& key) const = 0;

    // Writes are durable when they return, unless a group is open: then they land with the group.
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Flushes everything written so far to persistent storage.
    virtual void save() = 0;

    // Opens a group of writes that land together or not at all; groups nest, the outermost decides.
    virtual void beginGroup() = 0;
    // Lands the writes of the outermost open group.
    virtual void commitGroup() = 0;
    // Drops every write of the outermost open group, in memory and on disk.
    virtual void rollbackGroup() = 0;

    // Every stored value, sorted by key.
    virtual std::vector<StoreEntry> entries() const = 0;
};

// Writes that belong together: committed by commit(), rolled back if the scope ends first.
class StoreGroup {
public:
    explicit StoreGroup(Store& store) : store_(store) { store_.beginGroup(); }
    ~StoreGroup() {
        if (!done_) store_.rollbackGroup();
    }
    StoreGroup(const StoreGroup&) = delete;
    StoreGroup& operator=(const StoreGroup&) = delete;
    // Lands the group's writes.
    void commit() {
        if (!done_) {
            done_ = true;
            store_.commitGroup();
        }
    }

private:
    Store& store_;
    bool done_ = false;
};

// A store held only in memory, for tests and for runs that must not touch the disk.
std::unique_ptr<Store> makeMemoryStore();

// Opens (or creates) the SQLite store "bingo.db" in the folder dir. A file that cannot be opened
// or read is moved aside under a dated name and a fresh store is started; notice then says so.
// Returns an in-memory store, with a notice, only when the folder itself cannot be used.
std::unique_ptr<Store> openSqliteStore(const std::string& dir, std::string* notice);

// The store the running game uses; scenes and components reach it through here.
Store& prefs();
// Sets the store prefs() returns; the caller keeps ownership.
void setPrefs(Store* store);

}  // namespace platform
