#include <memory>
#include <string>

#include "platform/store/Store.hpp"

namespace platform {

namespace {

// A store that lives only as long as the process: every group lands, since there is no disk.
class MemoryStore final : public Store {
protected:
    bool persist(const Values&, std::string&) override { return true; }
};

}  // namespace

std::unique_ptr<Store> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace platform
