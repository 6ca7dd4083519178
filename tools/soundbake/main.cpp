// soundbake: synthesizes every sound effect and music track of the bingo game.
//
//   soundbake --out DIR [--only PREFIX] [--solo LAYER]
//
// Effects land at DIR/sfx/<name>.wav (16-bit stereo, 44.1 kHz). Music lands at
// DIR/music/track<N>.ogg when the installed sox writes Ogg Vorbis, else at .wav; the game
// tries .ogg first. `--only sfx/coin` or `--only music` bakes a part; `--solo bass` renders
// the music with one layer only, for balancing the mix. The output is deterministic: fixed
// seeds, no clock, the same samples on every run.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/soundbake/effects.hpp"
#include "tools/soundbake/encoder.hpp"
#include "tools/soundbake/song.hpp"
#include "tools/soundbake/tracks.hpp"
#include "tools/soundbake/wavfile.hpp"

namespace fs = std::filesystem;

namespace {

void usage() {
    std::fprintf(stderr, "usage: soundbake --out DIR [--only PREFIX] [--solo LAYER]\n");
}

bool wanted(const std::string& path, const std::string& only) {
    return only.empty() || path.rfind(only, 0) == 0;
}

void remove_quietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

// A music track whose WAV is written and whose compression may still be running.
struct Pending {
    std::string name;
    fs::path wav, ogg, final_wav;
    soundbake::Encoder encoder;
    bool encoding = false;
};

int bake_effects(const fs::path& root, const std::string& only) {
    if (!wanted("sfx", only) && only.rfind("sfx", 0) != 0) return 0;
    std::error_code ec;
    fs::create_directories(root / "sfx", ec);
    if (ec) {
        std::fprintf(stderr, "soundbake: cannot create folder %s: %s\n", (root / "sfx").c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const soundbake::Effect& e : soundbake::effects()) {
        const std::string path = "sfx/" + e.name;
        if (!wanted(path, only)) continue;
        const soundbake::Buffer b = soundbake::bake_effect(e);
        const std::string err = soundbake::write_wav(root / (path + ".wav"), b, 2);
        if (!err.empty()) {
            std::fprintf(stderr, "soundbake: %s\n", err.c_str());
            ++failures;
        }
    }
    return failures;
}

int bake_music(const fs::path& root, const std::string& only, const std::string& solo) {
    const fs::path dir = root / "music";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundbake: cannot create folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const bool ogg = soundbake::Encoder::can_write_ogg(dir);
    if (!ogg) std::fprintf(stderr, "soundbake: sox cannot write Ogg Vorbis here; music stays WAV\n");
    int failures = 0;
    std::vector<Pending> pending(soundbake::playlist().size());
    for (std::size_t i = 0; i < soundbake::playlist().size(); ++i) {
        Pending& job = pending[i];
        job.name = "track" + std::to_string(i + 1);
        if (!wanted("music/" + job.name, only)) continue;
        job.final_wav = dir / (job.name + ".wav");
        job.ogg = dir / (job.name + ".ogg");
        job.wav = ogg ? dir / ("." + job.name + ".tmp.wav") : job.final_wav;
        const soundbake::Buffer b = soundbake::render_track(soundbake::playlist()[i], solo);
        const std::string err = soundbake::write_wav(job.wav, b, 2);
        if (!err.empty()) {
            std::fprintf(stderr, "soundbake: %s\n", err.c_str());
            ++failures;
            continue;
        }
        if (ogg) {
            job.encoding = job.encoder.start(job.wav, job.ogg);
            if (!job.encoding) {
                std::fprintf(stderr, "soundbake: cannot start sox for %s\n", job.name.c_str());
                ++failures;
            }
        } else {
            remove_quietly(job.ogg);  // a stale .ogg would shadow the new .wav
        }
    }
    for (Pending& job : pending) {
        if (!job.encoding) continue;
        if (job.encoder.wait()) {
            remove_quietly(job.wav);
            remove_quietly(job.final_wav);  // a stale .wav of an older bake is not needed
        } else {
            std::fprintf(stderr, "soundbake: sox failed on %s; keeping it as WAV\n", job.name.c_str());
            remove_quietly(job.ogg);
            fs::rename(job.wav, job.final_wav, ec);
            if (ec) ++failures;
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only, solo;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--solo" && i + 1 < argc) {
            solo = argv[++i];
        } else {
            usage();
            return 2;
        }
    }
    if (out.empty()) {
        usage();
        return 2;
    }
    const fs::path root(out);
    int failures = bake_effects(root, only);
    if (wanted("music", only) || only.rfind("music", 0) == 0) failures += bake_music(root, only, solo);
    return failures == 0 ? 0 : 1;
}
