#include "platform/store/Store.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/Log.hpp"

namespace platform {

namespace {

Store* g_prefs = nullptr;

constexpr const char* kNotSaved = "Your progress could not be saved: ";
constexpr const char* kSavedAgain = "Your progress has been saved.";
constexpr const char* kUnknownReason = "the disk could not be written";
constexpr const char* kPartUnread = "Part of your progress could not be read";
// Sentences waiting for the player beyond this are old news; the newest are kept.
constexpr size_t kMaxNotices = 4;

template <typename T>
T read(const std::map<std::string, StoreValue>& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end()) return T{};
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : T{};
}

}  // namespace

Store::~Store() {
    if (depth_ > 0) warn("store", "closed with a group still open; its writes are dropped");
}

bool Store::hasKey(const std::string& key) const { return values_.contains(key); }

int Store::getInt(const std::string& key) const { return read<int>(values_, key); }

float Store::getFloat(const std::string& key) const { return read<float>(values_, key); }

std::string Store::getString(const std::string& key) const { return read<std::string>(values_, key); }

int Store::getCount(const std::string& key) const { return std::max(0, getInt(key)); }

bool Store::setInt(const std::string& key, int value) { return write(key, value); }

bool Store::setFloat(const std::string& key, float value) { return write(key, value); }

bool Store::setString(const std::string& key, const std::string& value) { return write(key, value); }

void Store::save() {
    // Every landed group is already on disk; this only folds the log into the main file.
    if (depth_ == 0) checkpoint();
}

void Store::beginGroup(Unsaved ifRefused) {
    if (depth_++ > 0) return;
    groupIfRefused_ = ifRefused;
    dropped_ = false;
    group_.clear();
    undo_.clear();
}

bool Store::commitGroup() {
    if (depth_ == 0) {
        warn("store", "commitGroup called with no open group");
        return false;
    }
    if (--depth_ > 0) return !dropped_;
    bool landed = false;
    if (dropped_) {
        warn("store", "a group that had been rolled back was committed; none of its writes were kept");
    } else {
        landed = land(group_, groupIfRefused_);
        if (!landed && groupIfRefused_ == Unsaved::drop) undoGroup();
    }
    dropped_ = false;
    group_.clear();
    undo_.clear();
    return landed;
}

void Store::rollbackGroup() {
    if (depth_ == 0) {
        warn("store", "rollbackGroup called with no open group");
        return;
    }
    if (!dropped_) {
        undoGroup();
        dropped_ = true;
    }
    if (--depth_ == 0) {
        dropped_ = false;
        group_.clear();
        undo_.clear();
    }
}

std::vector<StoreEntry> Store::entries() const {
    std::vector<StoreEntry> list;
    list.reserve(values_.size());
    for (const auto& [key, value] : values_) list.push_back({key, value});
    return list;
}

bool Store::retryPending() {
    if (pending_.empty()) return true;
    if (depth_ > 0) return false;  // the open group will take them along when it lands
    return land({}, Unsaved::keep);
}

std::string Store::takeNotice() {
    if (notices_.empty()) return {};
    std::string sentence = std::move(notices_.front());
    notices_.pop_front();
    return sentence;
}

void Store::flushBeforeClose() {
    if (pending_.empty()) return;
    if (!land({}, Unsaved::keep))
        error("store", std::to_string(pending_.size()) + " values could not be written before closing and are lost");
}

bool Store::write(const std::string& key, StoreValue value) {
    if (const auto* text = std::get_if<std::string>(&value); text && text->size() > kMaxValueBytes) {
        warn("store", "refused a text of " + std::to_string(text->size()) + " bytes for \"" + key.substr(0, 60) +
                          "\": no value the game keeps is that long");
        return false;
    }
    if (depth_ > 0) {
        if (dropped_) {
            warn("store", "dropped the write of \"" + key + "\": its group was already rolled back");
            return false;
        }
        if (!undo_.contains(key)) {
            const auto found = values_.find(key);
            undo_.emplace(key, found == values_.end() ? std::nullopt : std::optional<StoreValue>(found->second));
        }
        group_[key] = value;
        values_[key] = std::move(value);
        return true;
    }
    // A write on its own is a group of one that keeps its value when the disk refuses it.
    values_[key] = value;
    return land({{key, std::move(value)}}, Unsaved::keep);
}

bool Store::land(const Values& changes, Unsaved ifRefused) {
    // Values refused earlier go first, in the same step: a later result never reaches the disk
    // without the earlier ones, so what is on disk is always a whole history up to some point.
    Values all;
    for (const std::string& key : pending_) all[key] = values_.at(key);
    for (const auto& [key, value] : changes) all[key] = value;
    if (all.empty()) return true;

    std::string reason;
    if (persist(all, reason)) {
        if (!pending_.empty()) {
            pending_.clear();
            tell(kSavedAgain);
        }
        return true;
    }
    lastFailure_ = reason.empty() ? kUnknownReason : reason;
    const bool wasSaved = pending_.empty();
    if (ifRefused == Unsaved::keep)
        for (const auto& [key, value] : changes) pending_.insert(key);
    // Told once when progress stops being saved, and each time something asked for is refused.
    if (wasSaved || ifRefused == Unsaved::drop) tell(kNotSaved + lastFailure_ + ".");
    return false;
}

void Store::undoGroup() {
    for (auto& [key, old] : undo_) {
        if (old) values_[key] = std::move(*old);
        else values_.erase(key);
    }
    undo_.clear();
    group_.clear();
}

void Store::tell(const std::string& sentence) {
    warn("store", sentence);
    notices_.push_back(sentence);
    while (notices_.size() > kMaxNotices) notices_.pop_front();
}

void Store::markUnreadable(std::set<std::string> keys) {
    if (keys.empty()) return;
    const bool told = !unreadable_.empty();
    unreadable_.merge(keys);
    // Told before anything else can write those keys: the sentence is queued as the store opens.
    if (!told) tell(kPartUnread);
}

Store& prefs() {
    if (g_prefs) return *g_prefs;
    // Code that runs before the game has opened its store still gets a working one.
    static const std::unique_ptr<Store> fallback = makeMemoryStore();
    return *fallback;
}

void setPrefs(Store* store) { g_prefs = store; }

}  // namespace platform
