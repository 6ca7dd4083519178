/*
 * Launches sox directly from an argument list and reduces its outcome to a bool: start() stores
 * the child's pid, and wait() reaps that child and clears it.
 */
#include "tools/soundbake/sox_job.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace soundbake {

bool SoxJob::start(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"sox", "-R", "-q"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers borrow the strings' buffers, so `words` must not change before the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    if (posix_spawn_file_actions_init(&quiet) != 0) return false;
    // Only stdout is discarded; stderr stays inherited, so sox's error messages still show.
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "sox", &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    pid_ = pid;
    return true;
}

bool SoxJob::wait() {
    if (pid_ < 0) return false;
    int status = 0;
    pid_t r;
    do {
        // A signal can interrupt the wait before the child ends, hence the retry on EINTR.
        r = waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    // With the pid cleared, a second wait() returns false at once.
    pid_ = -1;
    return r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SoxJob::run(const std::vector<std::string>& args) {
    SoxJob job;
    return job.start(args) && job.wait();
}

}  // namespace soundbake
