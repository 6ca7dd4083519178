/*
 * Converts audio files by running sox in a child process. start() returns without waiting for the
 * conversion, and wait() collects its result. pid_ holds one child, so call wait() before starting
 * another.
 */
#include "tools/soundbake/encoder.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tools/soundbake/buffer.hpp"
#include "tools/soundbake/wavfile.hpp"

namespace soundbake {

bool Encoder::start(const std::filesystem::path& in, const std::filesystem::path& out) {
    const std::string src = in.string();
    const std::string dst = out.string();
    // A fixed argument vector: no shell ever sees the paths.
    char* const argv[] = {const_cast<char*>("sox"),       const_cast<char*>("-R"),        const_cast<char*>("-q"),
                          const_cast<char*>(src.c_str()), const_cast<char*>(dst.c_str()), nullptr};
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp("sox", argv);
        // Reached only when execvp fails, for example with no sox installed. start() has still
        // returned true; the 127 makes wait() return false.
        _exit(127);
    }
    pid_ = pid;
    return true;
}

bool Encoder::wait() {
    if (pid_ < 0) return false;
    int status = 0;
    pid_t r;
    do {
        // A signal can interrupt the wait while the child still runs, so EINTR retries.
        r = waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    pid_ = -1;
    return r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Encoder::can_write_ogg(const std::filesystem::path& dir) {
    const std::filesystem::path wav = dir / ".probe.wav";
    const std::filesystem::path ogg = dir / ".probe.ogg";
    Buffer quiet(to_frames(0.1));
    bool ok = write_wav(wav, quiet, 2).empty();
    Encoder probe;
    ok = ok && probe.start(wav, ogg) && probe.wait();
    std::error_code ec;
    // On error file_size returns the largest value, which passes the > 0 test, so ec must be
    // checked too.
    ok = ok && std::filesystem::file_size(ogg, ec) > 0 && !ec;
    std::filesystem::remove(wav, ec);
    std::filesystem::remove(ogg, ec);
    return ok;
}

}  // namespace soundbake
