/*
 * Starts the game as a child process, with one pipe to its standard input and one from its
 * standard output, and exchanges one JSON line per request. The shortcuts build a request and pass
 * it through send() to sendLine(), which writes the line and waits for the next complete line in
 * buffer_. Answers carry no identifier here, so they are matched to requests purely by order. Once
 * a write, a read or a deadline fails, ok_ turns false for good and later requests fail at once.
 * quit() and killNow() close the pipes and reap the child, after which the object cannot be used
 * for another run.
 */
#include "e2e/GameDriverClient.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>

namespace game_e2e {

GameDriverClient::GameDriverClient(const std::string& exe, const std::vector<std::string>& args) {
    int in[2], out[2];
    // An early return leaves ok_ false and pid_ at -1, so requests fail and the destructor has no
    // child to wait for.
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    std::vector<std::string> argv = {exe, "--headless", "--drive"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        execv(exe.c_str(), cargs.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent, and the parent sees a closed pipe and later exit status 127.
        _exit(127);
    }
    close(in[0]);
    // The parent must drop its copy of the write end, or read() would not report end of file when
    // the child dies.
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    // Writing to a child that has ended would otherwise kill the test process. With the signal
    // ignored, write() returns an error and writeLine() clears ok_. The setting applies to the
    // whole process.
    signal(SIGPIPE, SIG_IGN);
    ok_ = pid_ > 0;
}

GameDriverClient::~GameDriverClient() { quit(); }

// Can be called again, also by the destructor: the second call finds no open pipe and no child and
// returns -1. If the child has already quit by itself, the request just fails and its exit status
// is still collected.
int GameDriverClient::quit() {
    if (ok_) send({{"op", "quit"}}, 20);
    ok_ = false;
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
    toChild_ = fromChild_ = -1;
    return waitForExit();
}

int GameDriverClient::waitForExit() {
    if (pid_ <= 0) return -1;
    int status = 0;
    bool ended = false;
    // Long enough for the sanitizers' leak check at exit.
    for (int i = 0; i < 600 && !ended; ++i) {
        ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (!ended) usleep(50 * 1000);
    }
    if (!ended) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
    // Forgetting the reaped process keeps a later call from signalling an unrelated one that was
    // given the same number.
    pid_ = -1;
    // Tested before the signal case, because our own SIGKILL would otherwise be reported as 128 +
    // 9 = 137.
    if (!ended) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json GameDriverClient::send(const nlohmann::json& request, int timeoutSeconds) {
    return sendLine(request.dump(), timeoutSeconds);
}

bool GameDriverClient::writeLine(const std::string& text) {
    if (!ok_) return false;
    const std::string line = text + "\n";
    size_t sent = 0;
    // write() may accept only part of a long line, so the loop continues from the first unsent
    // byte.
    while (sent < line.size()) {
        const ssize_t n = write(toChild_, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok_ = false;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

// The answer stays unread, so a send() after this would take it for its own. Follow it with
// killNow().
bool GameDriverClient::post(const nlohmann::json& request) { return writeLine(request.dump()); }

int GameDriverClient::killNow() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    ok_ = false;
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
    toChild_ = fromChild_ = -1;
    return waitForExit();
}

nlohmann::json GameDriverClient::sendLine(const std::string& text, int timeoutSeconds) {
    const nlohmann::json failed = {{"ok", false}, {"error", "no answer from the game"}};
    if (!writeLine(text)) return failed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        // Looks in the buffer before reading, since one read can bring in more than one line. Text
        // after the line break is kept for the next call.
        const size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            const std::string answer = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            auto j = nlohmann::json::parse(answer, nullptr, false);
            return j.is_discarded() ? failed : j;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // The answer may still arrive later and would then be taken for that of the next
            // request, so the connection is given up.
            ok_ = false;
            return failed;
        }
        pollfd p{fromChild_, POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        // A poll that ran out of time goes back to the top, where the deadline check ends the
        // call.
        if (r <= 0) continue;
        char chunk[65536];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok_ = false;
            return failed;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

nlohmann::json GameDriverClient::set(const std::string& key, int value) {
    return send({{"op", "set"}, {"key", key}, {"int", value}});
}

nlohmann::json GameDriverClient::setString(const std::string& key, const std::string& value) {
    return send({{"op", "set"}, {"key", key}, {"string", value}});
}

nlohmann::json GameDriverClient::load(int scene) { return send({{"op", "load"}, {"scene", scene}}); }

nlohmann::json GameDriverClient::advance(double seconds, double dt) {
    // Simulating many frames can take long, hence 600 seconds in place of the default 120.
    return send({{"op", "advance"}, {"seconds", seconds}, {"dt", dt}}, 600);
}

nlohmann::json GameDriverClient::press(const std::string& path) { return send({{"op", "press"}, {"path", path}}); }

nlohmann::json GameDriverClient::drag(const std::string& path, double dx) {
    return send({{"op", "drag"}, {"path", path}, {"dx", dx}});
}

nlohmann::json GameDriverClient::store() { return send({{"op", "store"}})["values"]; }

// A failed answer has no "objects" field, so the result is null, which find() treats as an empty
// listing.
nlohmann::json GameDriverClient::tree() { return send({{"op", "tree"}})["objects"]; }

// The result points into the given tree, so that tree must outlive it; do not pass a temporary.
const nlohmann::json* GameDriverClient::find(const nlohmann::json& tree, const std::string& path) {
    if (!tree.is_array()) return nullptr;
    for (const auto& o : tree)
        if (o.value("path", "") == path) return &o;
    return nullptr;
}

nlohmann::json GameDriverClient::component(const nlohmann::json& tree, const std::string& path,
                                           const std::string& type) {
    const nlohmann::json* o = find(tree, path);
    if (!o || !(*o)["components"].contains(type)) return nlohmann::json::object();
    return (*o)["components"][type];
}

bool GameDriverClient::shown(const nlohmann::json& tree, const std::string& path) {
    const nlohmann::json* o = find(tree, path);
    return o && (*o)["shown"].get<bool>();
}

// Each round reads the tree, presses the open cells whose number is in the window, reads the tree
// again to look for a full line, and otherwise lets time pass for the next ball. It gives up after
// 74 rounds, or as soon as an object is missing, a press hits something else or an advance is
// refused.
bool GameDriverClient::playToFirstClaim(const std::string& cardPath) {
    const std::string letters = "BINGO";
    for (int call = 0; call < 74; ++call) {
        const nlohmann::json t = tree();
        const nlohmann::json* callerObject = find(t, "TokenRow");
        const nlohmann::json* cardObject = find(t, cardPath);
        if (!callerObject || !cardObject) return false;
        const auto& caller = (*callerObject)["components"]["BingoBallsManager"];
        const auto& card = (*cardObject)["components"]["NewGametest"];
        std::set<int> window;
        for (const char* k : {"b1", "b2", "b3", "b4", "b5", "b6", "b7"}) window.insert(caller[k].get<int>());
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                if (card["myButtonTaken"][c][r].get<bool>()) continue;
                if (!window.count(card["mybuttonInt"][c][r].get<int>())) continue;
                // Cells are indexed column first and named by letter and row from 1, so c = 1 and
                // r = 2 gives "/I3".
                const std::string cell = cardPath + "/" + letters[static_cast<size_t>(c)] + std::to_string(r + 1);
                if (press(cell)["hit"] != cell) return false;
            }
        // The first listing predates the presses, so the taken flags have to be fetched anew.
        const nlohmann::json afterTree = tree();
        const nlohmann::json* after = find(afterTree, cardPath);
        if (!after) return false;
        const auto& taken = (*after)["components"]["NewGametest"]["myButtonTaken"];
        for (int i = 0; i < 5; ++i) {
            bool row = true, col = true;
            for (int j = 0; j < 5; ++j) {
                // One pass checks row i and column i together by swapping the indices. Diagonals
                // are not looked at.
                row = row && taken[j][i].get<bool>();
                col = col && taken[i][j].get<bool>();
            }
            if (row || col) return press(cardPath + "/Claim")["hit"] == cardPath + "/Claim";
        }
        if (!advance(caller.value("spawnRate", 4.0))["ok"].get<bool>()) return false;
    }
    return false;
}

}  // namespace game_e2e
