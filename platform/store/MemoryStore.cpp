#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/store/Store.hpp"

namespace platform {

namespace {

// A store that lives only as long as the process: every group lands, since there is no disk.
class MemoryStore final : public Store {
public:
    MemoryStore() = default;
    MemoryStore(Values values, std::set<std::string> unreadable) : Store(std::move(values)) {
        markUnreadable(std::move(unreadable));
    }

protected:
    bool persist(const Values&, std::string&) override { return true; }
};

}  // namespace

std::unique_ptr<Store> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

std::unique_ptr<Store> makeMemoryStore(std::map<std::string, StoreValue> values, std::set<std::string> unreadable) {
    return std::make_unique<MemoryStore>(std::move(values), std::move(unreadable));
}

}  // namespace platform
