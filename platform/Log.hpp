#pragma once

#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The developer's debug log: lines go to stderr (when echo is on) and to the event record.
void log(const std::string& line);
// Turns the stderr copy of debug log lines on or off (the driver keeps stdout clean either way).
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
