#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace soundbake {

// Runs the installed sox in a child process that finishes a clip: mixes, fades, dithers or
// compresses it.
class SoxJob {
public:
    // Starts `sox -R -q <args>`: always repeatable dither, no chatter. The arguments go to
    // sox as they are; no shell ever sees them. Returns false when no process could start.
    bool start(const std::vector<std::string>& args);
    // Waits for the job and returns whether sox succeeded.
    bool wait();
    // Runs a job to its end and returns whether sox succeeded.
    static bool run(const std::vector<std::string>& args);

private:
    pid_t pid_ = -1;
};

}  // namespace soundbake
