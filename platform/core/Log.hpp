#pragma once

#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// How much a log line matters: debug lines are for the developer, info says what the program did,
// warn something it fell back from, error something it could not do.
enum class LogLevel { Debug, Info, Warn, Error };

// Writes a line of the subsystem ("store", "audio", "game") at the level: to stderr when the level
// reaches the threshold (errors always), and to the event record with its level and subsystem.
void logAt(LogLevel level, const char* subsystem, const std::string& line);
inline void debug(const char* subsystem, const std::string& line) { logAt(LogLevel::Debug, subsystem, line); }
inline void info(const char* subsystem, const std::string& line) { logAt(LogLevel::Info, subsystem, line); }
inline void warn(const char* subsystem, const std::string& line) { logAt(LogLevel::Warn, subsystem, line); }
inline void error(const char* subsystem, const std::string& line) { logAt(LogLevel::Error, subsystem, line); }
// The game's own debug log lines ("reviw shown", values written): debug lines of the game.
void log(const std::string& line);
// The lowest level written to stderr (warn unless the command line says otherwise).
void setLogLevel(LogLevel level);
LogLevel logLevel();
// Reads "debug", "info", "warn" or "error"; false for anything else.
bool parseLogLevel(const std::string& name, LogLevel& out);
// Turns the stderr copy of log lines below error on or off (the driver keeps stdout clean either way).
void setLogEcho(bool on);

// What happened since the driver last asked: clips played, scenes loaded, ad and review requests,
// debug log lines. Bounded, so a long run without a reader cannot grow without end.
class Events {
public:
    // Appends one event of the given kind with its details.
    static void push(const std::string& kind, nlohmann::json details = nlohmann::json::object());
    // Hands out every event recorded since the last call and forgets them.
    static nlohmann::json take();
    // Turns recording on (the driver and tests) or off (a plain game run).
    static void setRecording(bool on);

private:
    static std::deque<nlohmann::json>& queue();
    static bool& recording();
};

}  // namespace platform
