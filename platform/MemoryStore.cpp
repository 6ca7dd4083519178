/*
 * Keeps typed values in a map and gives them nested, all-or-nothing write groups. Writes go
 * straight into the map, so reads inside a group see them at once; the old values go to an undo
 * map that a rollback plays back. Nesting is only a depth counter, so there is one undo map and
 * one dropped flag for the whole outermost group.
 */
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/Log.hpp"
#include "platform/Store.hpp"

namespace platform {

namespace {

using Value = std::variant<int, float, std::string>;

// A store that lives only as long as the process, with the same group rules as the SQLite one.
class MemoryStore final : public Store {
public:
    bool hasKey(const std::string& key) const override { return values_.contains(key); }

    int getInt(const std::string& key) const override { return read<int>(key); }
    float getFloat(const std::string& key) const override { return read<float>(key); }
    std::string getString(const std::string& key) const override { return read<std::string>(key); }

    void setInt(const std::string& key, int value) override { write(key, value); }
    void setFloat(const std::string& key, float value) override { write(key, value); }
    void setString(const std::string& key, const std::string& value) override { write(key, value); }

    void save() override {}

    void beginGroup() override {
        if (depth_++ > 0) return;
        dropped_ = false;
        undo_.clear();
    }

    void commitGroup() override {
        if (depth_ == 0) {
            log("store: commitGroup called with no open group");
            return;
        }
        if (--depth_ > 0) return;
        if (dropped_) log("store: a group that had been rolled back was committed; none of its writes were kept");
        dropped_ = false;
        undo_.clear();
    }

    // A rollback at any depth undoes the whole outermost group. Begin, set a, begin, set b,
    // rollback: a and b are both restored, and the depth is 1 with dropped_ set, so later writes
    // are ignored until the outer group closes.
    void rollbackGroup() override {
        if (depth_ == 0) {
            log("store: rollbackGroup called with no open group");
            return;
        }
        if (!dropped_) {
            for (auto& [key, old] : undo_) {
                if (old) values_[key] = std::move(*old);
                else values_.erase(key);
            }
            undo_.clear();
            dropped_ = true;
        }
        if (--depth_ == 0) dropped_ = false;
    }

    std::vector<StoreEntry> entries() const override {
        std::vector<StoreEntry> list;
        list.reserve(values_.size());
        for (const auto& [key, value] : values_) list.push_back({key, value});
        return list;
    }

private:
    template <typename T>
    T read(const std::string& key) const {
        const auto found = values_.find(key);
        if (found == values_.end()) return T{};
        // There is no conversion between types: a key set as int 5 reads as 0.0f through getFloat.
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : T{};
    }

    void write(const std::string& key, Value value) {
        if (depth_ > 0) {
            if (dropped_) {
                log("store: dropped the write of \"" + key + "\": its group was already rolled back");
                return;
            }
            // Only the first write of a key in a group saves its old value. If a is 1 and the
            // group writes 2 and then 3, undo_ still holds 1; nullopt tells the rollback to erase
            // the key.
            if (!undo_.contains(key)) {
                const auto found = values_.find(key);
                undo_.emplace(key, found == values_.end() ? std::nullopt : std::optional<Value>(found->second));
            }
        }
        values_[key] = std::move(value);
    }

    std::map<std::string, Value> values_;
    int depth_ = 0;
    bool dropped_ = false;
    std::map<std::string, std::optional<Value>> undo_;
};

}  // namespace

std::unique_ptr<Store> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace platform
