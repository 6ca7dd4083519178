// soundbake: plays every sound effect and music track of the bingo game on FluidSynth.
//
//   soundbake --out DIR --soundfont FILE [--voices DIR] [--only PREFIX] [--solo LAYER]
//
// Each clip is a score of General MIDI notes, played through FluidSynth's sequencer into
// its synthesizer (with its own reverb and chorus) with the SoundFont FILE, and written by
// FluidSynth's file renderer; sox then fades its ends and writes the file the game loads.
// Effects land at DIR/sfx/<name>.wav (16-bit stereo, 44.1 kHz), the effects that open with
// a spoken line take it from the voice baker's lines in --voices DIR. Music lands at
// DIR/music/track<N>.ogg (Ogg Vorbis; WAV when sox cannot write Ogg here, the game tries
// .ogg first). `--only sfx/coin` or `--only music` bakes a part; `--solo bass` plays the
// music with one layer only and unmastered, for balancing the mix. The output is
// deterministic: fixed seeds, no clock, the same files on every run.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/soundbake/effects.hpp"
#include "tools/soundbake/song.hpp"
#include "tools/soundbake/sox_job.hpp"
#include "tools/soundbake/studio.hpp"
#include "tools/soundbake/tracks.hpp"

namespace fs = std::filesystem;

namespace {

// The gain a solo is played at: its raw level, so layers compare with each other.
constexpr double kSoloGain = 0.5;
// How many tracks are played at once; each synthesizer holds the SoundFont, about 150 MB.
constexpr int kMusicWorkers = 2;
// The first milliseconds of every clip fade in, so none can start on a click.
constexpr double kFadeIn = 0.002;

struct Options {
    fs::path out, soundfont, voices;
    std::string only, solo;
};

void usage() {
    std::fprintf(stderr,
                 "usage: soundbake --out DIR --soundfont FILE [--voices DIR] [--only PREFIX] [--solo LAYER]\n");
}

bool wanted(const std::string& path, const std::string& only) {
    return only.empty() || path.rfind(only, 0) == 0 || only.rfind(path, 0) == 0;
}

void remove_quietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

std::string decimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// The gain that brings a clip measured at `levels` to `target_db`, unless its peaks would
// then pass `ceiling_db`.
double gain_for(const soundbake::Levels& levels, double target_db, double ceiling_db) {
    const double to_target = std::pow(10.0, (target_db - levels.loudness_db) / 20.0);
    const double to_ceiling = std::pow(10.0, ceiling_db / 20.0) / std::max(levels.peak, 1e-9);
    return std::min(to_target, to_ceiling);
}

// Plays a score into `raw` and reads its levels; returns an error text, empty on success.
std::string record_measured(const soundbake::Studio& studio, const soundbake::Score& score, double window,
                            const fs::path& raw, soundbake::Levels& levels) {
    std::string err = studio.record(score, raw);
    if (err.empty() && !soundbake::read_levels(raw, window, levels)) err = "cannot read back " + raw.string();
    return err;
}

// The sox input arguments that read a recorded score back at `gain`.
std::vector<std::string> raw_input(const fs::path& raw, double gain) {
    std::vector<std::string> input = {"-v", decimal(gain)};
    for (const std::string& a : soundbake::raw_format()) input.push_back(a);
    input.push_back(raw.string());
    return input;
}

// The sox output arguments: the file, then its ends faded.
std::vector<std::string> faded_output(const fs::path& file, double fade_out) {
    return {file.string(), "fade", "h", decimal(kFadeIn), "-0", decimal(fade_out)};
}

std::string bake_effect(const soundbake::Studio& studio, const soundbake::Effect& e, const Options& o) {
    const fs::path raw = o.out / "sfx" / ("." + e.name + ".raw");
    soundbake::Levels levels;
    std::string err = record_measured(studio, e.make(), soundbake::kEffectWindow, raw, levels);
    if (err.empty()) {
        std::vector<std::string> args =
            raw_input(raw, gain_for(levels, e.loudness_db, soundbake::kEffectCeilingDb));
        if (!e.voice.empty()) {
            // The spoken line opens the effect; its band comes in after it.
            const fs::path line = o.voices / (e.voice + ".wav");
            args.insert(args.begin(), "-m");
            args.insert(args.end(), {"-v", "1", line.string()});
            if (o.voices.empty() || !fs::is_regular_file(line))
                err = "the spoken line " + line.string() + " is missing (bake the voices first, pass --voices)";
        }
        args.push_back("-b");
        args.push_back("16");
        const fs::path file = o.out / "sfx" / (e.name + ".wav");
        for (const std::string& a : faded_output(file, e.fade_out)) args.push_back(a);
        if (err.empty() && !soundbake::SoxJob::run(args)) err = "sox could not write " + file.string();
    }
    remove_quietly(raw);
    return err;
}

int bake_effects(const soundbake::Studio& studio, const Options& o) {
    int failures = 0;
    for (const soundbake::Effect& e : soundbake::effects()) {
        const std::string path = "sfx/" + e.name;
        if (!wanted(path, o.only)) continue;
        const std::string err = bake_effect(studio, e, o);
        if (!err.empty()) {
            std::fprintf(stderr, "soundbake: %s: %s\n", path.c_str(), err.c_str());
            ++failures;
        }
    }
    return failures;
}

// Returns whether sox writes Ogg Vorbis here, by compressing a moment of silence.
bool sox_writes_ogg(const fs::path& dir) {
    const fs::path probe = dir / ".probe.ogg";
    const bool ok = soundbake::SoxJob::run({"-n", "-r", "44100", "-c", "2", probe.string(), "trim", "0", "0.1"});
    std::error_code ec;
    const bool written = ok && fs::file_size(probe, ec) > 0 && !ec;
    remove_quietly(probe);
    return written;
}

// Plays, masters and writes one track as `file`; returns an error text, empty on success.
std::string bake_track(const soundbake::Studio& studio, const soundbake::Plan& plan, const Options& o,
                       const fs::path& file) {
    const fs::path raw = file.parent_path() / ("." + file.stem().string() + ".raw");
    const soundbake::Score score = soundbake::score_track(plan, o.solo);
    soundbake::Levels levels;
    std::string err = record_measured(studio, score, score.length, raw, levels);
    if (err.empty()) {
        // A solo keeps its raw level, so layers compare with each other.
        const double gain = o.solo.empty()
                                ? gain_for(levels, soundbake::kMusicLoudnessDb, soundbake::kMusicCeilingDb)
                                : kSoloGain;
        std::vector<std::string> args = raw_input(raw, gain);
        if (file.extension() == ".wav") args.insert(args.end(), {"-b", "16"});
        for (const std::string& a : faded_output(file, soundbake::kMusicFadeOut)) args.push_back(a);
        if (!soundbake::SoxJob::run(args)) err = "sox could not write " + file.string();
    }
    remove_quietly(raw);
    return err;
}

// Bakes the tracks two at a time, one thread each: every track has a synthesizer of its own,
// with the whole SoundFont in memory.
int bake_music(const soundbake::Studio& studio, const Options& o) {
    const fs::path dir = o.out / "music";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundbake: cannot create folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const bool ogg = sox_writes_ogg(dir);
    if (!ogg) std::fprintf(stderr, "soundbake: sox cannot write Ogg Vorbis here; music stays WAV\n");
    const std::vector<soundbake::Plan>& plans = soundbake::playlist();
    std::vector<std::string> names(plans.size()), errors(plans.size());
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        names[i] = "track" + std::to_string(i + 1);
        if (!wanted("music/" + names[i], o.only)) continue;
        // A stale file of the other format would shadow or duplicate the new one.
        remove_quietly(dir / (names[i] + (ogg ? ".wav" : ".ogg")));
        todo.push_back(i);
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k; (k = next++) < todo.size();) {
            const std::size_t i = todo[k];
            errors[i] = bake_track(studio, plans[i], o, dir / (names[i] + (ogg ? ".ogg" : ".wav")));
        }
    };
    std::vector<std::thread> workers;
    for (int w = 0; w < kMusicWorkers; ++w) workers.emplace_back(work);
    for (std::thread& w : workers) w.join();
    int failures = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (errors[i].empty()) continue;
        std::fprintf(stderr, "soundbake: music/%s: %s\n", names[i].c_str(), errors[i].c_str());
        ++failures;
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--soundfont" && i + 1 < argc) {
            o.soundfont = argv[++i];
        } else if (a == "--voices" && i + 1 < argc) {
            o.voices = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            o.only = argv[++i];
        } else if (a == "--solo" && i + 1 < argc) {
            o.solo = argv[++i];
        } else {
            usage();
            return 2;
        }
    }
    if (o.out.empty() || o.soundfont.empty()) {
        usage();
        return 2;
    }
    if (!fs::is_regular_file(o.soundfont)) {
        std::fprintf(stderr, "soundbake: no SoundFont at %s (install fluid-soundfont-gm)\n", o.soundfont.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(o.out / "sfx", ec);
    if (ec) {
        std::fprintf(stderr, "soundbake: cannot create folder %s: %s\n", (o.out / "sfx").c_str(),
                     ec.message().c_str());
        return 1;
    }
    const soundbake::Studio studio(o.soundfont);
    int failures = 0;
    if (wanted("sfx", o.only) && o.solo.empty()) failures += bake_effects(studio, o);
    if (wanted("music", o.only)) failures += bake_music(studio, o);
    return failures == 0 ? 0 : 1;
}
