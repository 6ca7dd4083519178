/*
 * Sends each log line two ways: to stderr when its level passes the threshold, and to an in-memory
 * queue of JSON events while recording is on. The echo switch and threshold affect stderr only, so
 * a line hidden there can still be recorded. Other kinds of event enter the same queue through
 * push, and take empties it.
 */
#include "platform/core/Log.hpp"

#include <cstdio>

namespace platform {

namespace {
bool g_echo = true;
LogLevel g_level = LogLevel::Warn;
constexpr size_t kMaxEvents = 20000;
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void setLogEcho(bool on) { g_echo = on; }
void setLogLevel(LogLevel level) { g_level = level; }
LogLevel logLevel() { return g_level; }

bool parseLogLevel(const std::string& name, LogLevel& out) {
    // Matches against levelName, so the case must agree exactly; out keeps its value when nothing
    // matches.
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error})
        if (name == levelName(l)) {
            out = l;
            return true;
        }
    return false;
}

void logAt(LogLevel level, const char* subsystem, const std::string& line) {
    const bool shown = level == LogLevel::Error || (g_echo && level >= g_level);
    if (shown) std::fprintf(stderr, "[bingo] %s %s: %s\n", levelName(level), subsystem, line.c_str());
    Events::push("log", {{"line", line}, {"level", levelName(level)}, {"subsystem", subsystem}});
}

void log(const std::string& line) { logAt(LogLevel::Debug, "game", line); }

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
    // Set after the caller's details, so a "kind" key already among them is overwritten.
    details["kind"] = kind;
    // Added first and trimmed after: the 20001st event pushes out the oldest.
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
