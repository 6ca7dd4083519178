/*
 * Keeps the list of required patterns as JSON text in the player's store. Loading passes the
 * stored text through a strict parse and falls back to a default list whenever a step yields no
 * record; saving builds the object, writes it and saves the store. Both directions catch standard
 * exceptions and log a warning, so a failed save does not reach the caller as an error.
 */
#include "data/DataCenter.hpp"

#include <exception>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Keys.hpp"
#include "platform/core/Json.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"

namespace data {

namespace {

constexpr const char* kKey = keys::data;

DataCenter fallback() {
    DataCenter record;
    record.chal = std::vector<int32_t>{1, 2, 3};
    return record;
}

// The record holds one short list: a text longer than this, or nested deeper, is not one, and
// is refused before the parser builds anything from it.
constexpr size_t kMaxRecordBytes = 16 * 1024;
// A record such as {"chal":[1,2]} nests two levels, an object and an array, so it fits well within
// the limit.
constexpr size_t kMaxRecordDepth = 4;

// Reads the text as a record; nullopt when it is not one.
std::optional<DataCenter> parse(const std::string& text) {
    if (text.size() > kMaxRecordBytes || platform::jsonNestingDepth(text) > kMaxRecordDepth) return std::nullopt;
    // With exceptions turned off here, bad syntax comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto member = document.find("chal");
    if (member == document.end() || !member->is_array()) return std::nullopt;
    std::vector<int32_t> list;
    list.reserve(member->size());
    for (const nlohmann::json& item : *member) {
        // Unsigned values are tested first because is_number_integer is also true for them. The
        // range check comes before the cast: 4294967297 would otherwise be stored as 1. One unfit
        // item refuses the whole list.
        if (item.is_number_unsigned()) {
            const auto value = item.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            list.push_back(static_cast<int32_t>(value));
        } else if (item.is_number_integer()) {
            const auto value = item.get<int64_t>();
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            list.push_back(static_cast<int32_t>(value));
        } else {
            return std::nullopt;
        }
    }
    DataCenter record;
    record.chal = std::move(list);
    return record;
}

}  // namespace

DataCenter DataCenter::LoadData() {
    try {
        platform::Store& store = platform::prefs();
        if (!store.hasKey(kKey)) return fallback();
        const std::string text = store.getString(kKey);
        if (auto record = parse(text)) return std::move(*record);
        platform::warn("data", "the stored challenge list cannot be read, using 1, 2, 3: " + text.substr(0, 200));
    } catch (const std::exception& e) {
        platform::warn("data", std::string("reading the challenge list failed, using 1, 2, 3: ") + e.what());
    }
    return fallback();
}

void DataCenter::saveData(const DataCenter& data) {
    try {
        nlohmann::json document = nlohmann::json::object();
        // An unset list is written as [], which LoadData reads back as a set but empty list, not
        // as the fallback.
        document["chal"] = data.chal.value_or(std::vector<int32_t>{});
        platform::Store& store = platform::prefs();
        store.setString(kKey, document.dump());
        store.save();
    } catch (const std::exception& e) {
        platform::warn("data", std::string("saving the challenge list failed: ") + e.what());
    }
}

}  // namespace data
