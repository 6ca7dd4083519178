#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game_e2e {

// Runs the game headless under the automation driver and speaks its JSON lines over two pipes.
class GameDriverClient {
public:
    // Starts exe with --headless --drive and the given extra arguments.
    GameDriverClient(const std::string& exe, const std::vector<std::string>& args);
    // Asks the game to quit and waits for it.
    ~GameDriverClient();
    // Asks the game to quit, waits for it and returns its exit status (128 + the signal when a
    // signal ended it, -1 when it did not end in time).
    int quit();
    GameDriverClient(const GameDriverClient&) = delete;
    GameDriverClient& operator=(const GameDriverClient&) = delete;

    // True while the child runs and answers.
    bool ok() const { return ok_; }
    // Sends one request and returns its answer, or {"ok":false} after a timeout or a closed pipe.
    nlohmann::json send(const nlohmann::json& request, int timeoutSeconds = 120);

    // Sends one request without waiting for its answer (a kill may follow at once).
    bool post(const nlohmann::json& request);
    // Kills the game at once (SIGKILL) and returns its exit status, as quit() does.
    int killNow();

    // Sends one raw line (which need not be valid JSON) and returns the answer.
    nlohmann::json sendLine(const std::string& line, int timeoutSeconds = 120);

    // Shortcuts for the requests the tests use.
    nlohmann::json set(const std::string& key, int value);
    nlohmann::json setString(const std::string& key, const std::string& value);
    nlohmann::json load(int scene);
    nlohmann::json advance(double seconds, double dt = 1.0 / 60.0);
    nlohmann::json press(const std::string& path);
    // A finger drawn sideways by dx canvas units from the middle of the object at path.
    nlohmann::json drag(const std::string& path, double dx);
    nlohmann::json store();
    // Every object of the loaded scenes.
    nlohmann::json tree();
    // Plays the card at cardPath as a player would: daubs every called number still in the window,
    // waits for the next ball (the caller's own interval), and claims as soon as a row or column is complete. Returns whether
    // it claimed before the balls ran out; every press goes through the real hit test.
    bool playToFirstClaim(const std::string& cardPath);
    // The object at path in a tree listing, or null.
    static const nlohmann::json* find(const nlohmann::json& tree, const std::string& path);
    // The fields of the component of that type on the object at path, or an empty object.
    static nlohmann::json component(const nlohmann::json& tree, const std::string& path, const std::string& type);
    // True when the object at path is listed and shown.
    static bool shown(const nlohmann::json& tree, const std::string& path);

private:
    int waitForExit();
    bool writeLine(const std::string& text);

    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool ok_ = false;
    std::string buffer_;
};

}  // namespace game_e2e
