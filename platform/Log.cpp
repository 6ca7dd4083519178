/*
 * Sends debug lines to stderr and keeps a bounded in-memory queue of JSON events, which fills only
 * while recording is on and is emptied by take().
 */
#include "platform/Log.hpp"

#include <cstdio>

namespace platform {

namespace {
bool g_echo = true;
constexpr size_t kMaxEvents = 20000;
}  // namespace

void setLogEcho(bool on) { g_echo = on; }

void log(const std::string& line) {
    if (g_echo) std::fprintf(stderr, "[bingo] %s\n", line.c_str());
    Events::push("log", {{"line", line}});
}

std::deque<nlohmann::json>& Events::queue() {
    static std::deque<nlohmann::json> q;
    return q;
}

bool& Events::recording() {
    static bool on = false;
    return on;
}

void Events::setRecording(bool on) { recording() = on; }

void Events::push(const std::string& kind, nlohmann::json details) {
    if (!recording()) return;
    auto& q = queue();
    // Written after the caller's own fields, so a "kind" entry already in details is replaced.
    // Past 20000 events the oldest are discarded first.
    details["kind"] = kind;
    q.push_back(std::move(details));
    while (q.size() > kMaxEvents) q.pop_front();
}

nlohmann::json Events::take() {
    nlohmann::json out = nlohmann::json::array();
    auto& q = queue();
    for (auto& e : q) out.push_back(std::move(e));
    q.clear();
    return out;
}

}  // namespace platform
