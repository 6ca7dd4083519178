#pragma once

#include <sys/types.h>
#include <filesystem>

namespace soundbake {

// Converts WAV files with the installed sox in child processes, so the next track can be
// rendered while the previous one is being compressed.
class Encoder {
public:
    // Starts `sox -R -q in out` (the format comes from the extension of `out`); returns
    // false when no process could be started.
    bool start(const std::filesystem::path& in, const std::filesystem::path& out);
    // Waits for the conversion started last and returns whether it succeeded.
    bool wait();
    // Returns whether sox can write Ogg Vorbis here, by converting a short silent clip in `dir`.
    static bool can_write_ogg(const std::filesystem::path& dir);

private:
    pid_t pid_ = -1;
};

}  // namespace soundbake
