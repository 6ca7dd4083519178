#include "platform/Store.hpp"

namespace platform {

namespace {
Store* g_prefs = nullptr;
}  // namespace

Store& prefs() {
    if (g_prefs) return *g_prefs;
    // Code that runs before the game has opened its store still gets a working one.
    static const std::unique_ptr<Store> fallback = makeMemoryStore();
    return *fallback;
}

void setPrefs(Store* store) { g_prefs = store; }

}  // namespace platform
